// The 32-bit host's guard and calls, as a host built by another compiler makes them: each export
// is called from i386 code (host_calls_win32.S) with the register convention, on a stack only
// 4-byte aligned, under the host's own exception frame on the FS:[0] chain. The frame's handler
// takes the library's failure, lets RtlUnwind run the export's frames' handlers and resumes after
// the call; after a normal return EBX, ESI, EDI, EBP and ESP must be as the host left them.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/library/host_guard.h"
#include "tests/library/host_harness.h"

extern "C" {

// Layout shared with host_calls_win32.S (offsets there).
struct HostCall {
  std::uint32_t target;
  std::uint32_t eax, edx, ecx;
  std::uint32_t stack_low, stack_high;
  std::uint32_t sentinel_ebx, sentinel_esi, sentinel_edi, sentinel_ebp;
  std::uint32_t after_ebx, after_esi, after_edi, after_ebp;
  std::uint32_t esp_before, esp_after;
  std::uint32_t saved_esp;
  std::uint32_t frame;
};
HostCall host_call;

void host_call_registers();
void host_call_stack_double();
[[noreturn]] void host_resume_after_failure();

EXCEPTION_DISPOSITION host_exception_handler(EXCEPTION_RECORD* record, void* frame, CONTEXT*,
                                             void*);

}  // extern "C"

static_assert(offsetof(HostCall, sentinel_ebp) == 36 && offsetof(HostCall, frame) == 68);

namespace {

// Set by the handler when the library's failure left the call.
bool call_failed = false;

EXCEPTION_DISPOSITION handle(EXCEPTION_RECORD* record, void* frame) {
  if ((record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) != 0 ||
      !calha::test::record_failure(*record))
    return ExceptionContinueSearch;
  call_failed = true;
  RtlUnwind(frame, nullptr, record, nullptr);
  host_resume_after_failure();
}

std::uint32_t address_of(FARPROC function) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(function));
}

// What the host may leave in registers that carry nothing for the export being called.
constexpr std::uint32_t kGarbage = 0xA5A5A5A5;

void prepare(FARPROC target, std::uint32_t eax, std::uint32_t edx, std::uint32_t ecx) {
  host_call = {};
  host_call.target = address_of(target);
  host_call.eax = eax;
  host_call.edx = edx;
  host_call.ecx = ecx;
  host_call.sentinel_ebx = 0xB0B0B0B1;
  host_call.sentinel_esi = 0x51515152;
  host_call.sentinel_edi = 0xD1D1D1D3;
  host_call.sentinel_ebp = 0xEBEBEB04;
}

// After a normal return the host finds its registers and its stack as it left them: the
// register-convention exports pop nothing, SetEmpresa its 8 bytes (recorded before the push).
void check_return(const char* export_name) {
  if (call_failed) return;
  const HostCall& call = host_call;
  const bool kept = call.after_ebx == call.sentinel_ebx && call.after_esi == call.sentinel_esi &&
                    call.after_edi == call.sentinel_edi && call.after_ebp == call.sentinel_ebp &&
                    call.esp_after == call.esp_before;
  calha::test::check(kept,
                     (std::string(export_name) + " kept the host's registers and stack").c_str());
  if (!kept)
    std::printf(
        "  EBX %08lx ESI %08lx EDI %08lx EBP %08lx after the call, ESP moved by %ld\n",
        static_cast<unsigned long>(call.after_ebx), static_cast<unsigned long>(call.after_esi),
        static_cast<unsigned long>(call.after_edi), static_cast<unsigned long>(call.after_ebp),
        static_cast<long>(call.esp_after - call.esp_before));
}

}  // namespace

extern "C" EXCEPTION_DISPOSITION host_exception_handler(EXCEPTION_RECORD* record, void* frame,
                                                        CONTEXT*, void*) {
  return handle(record, frame);
}

namespace calha::test {

bool call_guarded(void (*call)()) {
  call_failed = false;
  call();
  return !call_failed;
}

void Plugin::db_sync_xe(std::int32_t first, std::int32_t second, const char* settings) const {
  prepare(db_sync_xe_, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(second),
          static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(settings)));
  host_call_registers();
  check_return("DBSyncXE");
}

void Plugin::set_empresa(double codigo_empresa) const {
  prepare(set_empresa_, kGarbage, kGarbage, kGarbage);
  const auto bits = std::bit_cast<std::uint64_t>(codigo_empresa);
  host_call.stack_low = static_cast<std::uint32_t>(bits);
  host_call.stack_high = static_cast<std::uint32_t>(bits >> 32);
  host_call_stack_double();
  check_return("SetEmpresa");
}

void Plugin::lib_exit() const {
  prepare(lib_exit_, kGarbage, kGarbage, kGarbage);
  host_call_registers();
  check_return("LibExit");
}

void Plugin::open_report(std::int32_t ignored, std::uint32_t modal_flag) const {
  prepare(open_report_, static_cast<std::uint32_t>(ignored), modal_flag, kGarbage);
  host_call_registers();
  check_return("Ex_F_RRastreabilidade_CalhaSangria");
}

}  // namespace calha::test
