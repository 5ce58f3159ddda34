// Proves the host's calling convention on the real entry points. Built for i386 Linux with the
// attributes the 32-bit DLL uses and run under qemu-i386, it calls each export the way the host
// does (host_calls_i386.S) and checks what the operations received, ESP after the call, the
// registers the host keeps its state in, and that a failure leaves as an exception.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "library/exports.h"
#include "tests/library/export_cases.h"
#include "tests/library/fake_entry.h"

extern "C" {

// Layout shared with host_calls_i386.S (offsets there).
struct HostCall {
  std::uint32_t target;
  std::uint32_t eax, edx, ecx;
  std::uint32_t stack_low, stack_high;
  std::uint32_t sentinel_ebx, sentinel_esi, sentinel_edi, sentinel_ebp;
  std::uint32_t after_ebx, after_esi, after_edi, after_ebp;
  std::uint32_t esp_before, esp_after;
  std::uint32_t saved_esp;
};
HostCall host_call;

void call_with_registers();
void call_with_stack_double();

}  // extern "C"

static_assert(offsetof(HostCall, sentinel_ebx) == 24 && offsetof(HostCall, saved_esp) == 64);

namespace {

using calha::library::fake::Arrival;
using calha::library::fake::arrivals;
namespace fake = calha::library::fake;
namespace cases = calha::library::cases;

int failures = 0;

void check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what.c_str());
}

template <class Function>
std::uint32_t address_of(Function* function) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(function));
}

std::uint32_t address_of(const char* text) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text));
}

// What the host may leave in registers that carry nothing for the export being called.
constexpr std::uint32_t kGarbage = 0xA5A5A5A5;

void prepare(std::uint32_t target, std::uint32_t eax, std::uint32_t edx, std::uint32_t ecx) {
  host_call = {};
  host_call.target = target;
  host_call.eax = eax;
  host_call.edx = edx;
  host_call.ecx = ecx;
  host_call.sentinel_ebx = 0xB0B0B0B1;
  host_call.sentinel_esi = 0x51515152;
  host_call.sentinel_edi = 0xD1D1D1D3;
  host_call.sentinel_ebp = 0xEBEBEB04;
  arrivals().clear();
}

void prepare_double(std::uint32_t target, double value) {
  prepare(target, kGarbage, kGarbage, kGarbage);
  const auto bits = std::bit_cast<std::uint64_t>(value);
  host_call.stack_low = static_cast<std::uint32_t>(bits);
  host_call.stack_high = static_cast<std::uint32_t>(bits >> 32);
}

// What every call that returned must leave behind; returns the single arrival, if there was one.
const Arrival* returned(const std::string& name, const char* operation, std::uint32_t pushed) {
  // The host keeps ESP only 4-byte aligned; the test is only meaningful on such a stack.
  check((host_call.esp_before - pushed) % 16 != 0,
        name + ": the call was made on an aligned stack");
  check(host_call.esp_after == host_call.esp_before,
        name + ": ESP moved by " +
            std::to_string(static_cast<std::int32_t>(host_call.esp_after - host_call.esp_before)));
  check(host_call.after_ebx == host_call.sentinel_ebx, name + ": EBX not preserved");
  check(host_call.after_esi == host_call.sentinel_esi, name + ": ESI not preserved");
  check(host_call.after_edi == host_call.sentinel_edi, name + ": EDI not preserved");
  check(host_call.after_ebp == host_call.sentinel_ebp, name + ": EBP not preserved");
  if (arrivals().size() != 1 || arrivals().front().operation != operation) {
    check(false, name + ": " + operation + " did not arrive exactly once");
    return nullptr;
  }
  check(arrivals().front().stack_aligned, name + ": the operation ran on a misaligned stack");
  return &arrivals().front();
}

void settings_arrive_by_pointer() {
  struct Case {
    const char* name;
    const char* settings;
  };
  for (const Case& c :
       {Case{"DBSyncXE settings", cases::kSettings}, Case{"DBSyncXE null", nullptr}}) {
    prepare(address_of(&DBSyncXE), 0xDEADBEEF, 0xFEEDFACE, address_of(c.settings));
    call_with_registers();
    if (const Arrival* arrival = returned(c.name, "db_sync", 0)) {
      check(arrival->settings_pointer == c.settings, std::string(c.name) + ": pointer");
      check(arrival->settings == (c.settings ? c.settings : ""), std::string(c.name) + ": bytes");
    }
  }
}

void modal_flag_is_the_low_byte() {
  for (const cases::ModalCase& c : cases::kModalCases) {
    char name[64];
    std::snprintf(name, sizeof name, "Ex_F_... EDX=%08X", c.register_value);
    prepare(address_of(&Ex_F_RRastreabilidade_CalhaSangria), kGarbage, c.register_value, kGarbage);
    call_with_registers();
    if (const Arrival* arrival = returned(name, "open_report", 0))
      check(arrival->modal == c.modal, std::string(name) + ": modal flag");
  }
}

void company_code_arrives_from_the_stack() {
  for (double code : cases::kCompanyCodes) {
    char name[64];
    std::snprintf(name, sizeof name, "SetEmpresa(%.17g)", code);
    prepare_double(address_of(&SetEmpresa), code);
    call_with_stack_double();
    if (const Arrival* arrival = returned(name, "set_empresa", 8))
      check(std::bit_cast<std::uint64_t>(arrival->codigo_empresa) ==
                std::bit_cast<std::uint64_t>(code),
            std::string(name) + ": value");
  }
}

void lib_exit_takes_nothing() {
  prepare(address_of(&LibExit), kGarbage, kGarbage, kGarbage);
  call_with_registers();
  returned("LibExit", "lib_exit", 0);
}

// A failing operation leaves the export as the C++ exception itself (the Linux host is C++),
// unwinding through the export and the host's frame; the library answers normally afterwards.
void failure_leaves_as_exception() {
  static const char unreachable[] = "SERVER NAME=unreachable\r\nUSER NAME=op\r\n";
  struct Case {
    const char* name;
    void (*prepare)();
    void (*call)();
    std::string message;
  };
  const Case failing[] = {
      {"DBSyncXE refused",
       [] { prepare(address_of(&DBSyncXE), kGarbage, kGarbage, address_of(unreachable)); },
       call_with_registers, fake::kRefusedMessage},
      {"SetEmpresa unknown", [] { prepare_double(address_of(&SetEmpresa), -7.5); },
       call_with_stack_double, fake::unknown_company_message(-7.5)},
  };
  for (const Case& c : failing) {
    c.prepare();
    try {
      c.call();
      check(false, std::string(c.name) + ": returned normally");
    } catch (const std::runtime_error& failure) {
      check(failure.what() == c.message, std::string(c.name) + ": message " + failure.what());
    }
    lib_exit_takes_nothing();
  }
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // a wrong convention may crash: keep what was found
  settings_arrive_by_pointer();
  modal_flag_is_the_low_byte();
  company_code_arrives_from_the_stack();
  lib_exit_takes_nothing();
  failure_leaves_as_exception();
  if (failures != 0) {
    std::printf("%d checks failed\n", failures);
    return 1;
  }
  std::printf("register convention: all checks passed\n");
  return 0;
}
