// The 64-bit host's guard. GCC has no __try/__except. mingw-w64's __try1/__except1 (excpt.h)
// register a filter with the system's __C_specific_handler for one code range; a filter that
// accepts makes the system unwind the export's frames and resume after the range, the very path a
// host's own handler takes. The range's labels are fixed names, so call_guarded is the only
// guarded function of this file.
#include <excpt.h>

#include "tests/library/host_guard.h"
#include "tests/library/host_harness.h"

// The filter named in the handler range, so it has a plain C name.
extern "C" LONG host_failure_filter(EXCEPTION_POINTERS* pointers, void*) {
  return calha::test::record_failure(*pointers->ExceptionRecord) ? EXCEPTION_EXECUTE_HANDLER
                                                                 : EXCEPTION_CONTINUE_SEARCH;
}

namespace calha::test {

__attribute__((noinline, noclone)) bool call_guarded(void (*call)()) {
  volatile bool returned = false;
  // clang-format off
  __try1(host_failure_filter)
    call();
    returned = true;
  __except1
  return returned;
  // clang-format on
}

namespace {

// One calling convention on 64-bit Windows: the exports are called as C functions.
template <class Function>
Function as(FARPROC address) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

void Plugin::db_sync_xe(std::int32_t first, std::int32_t second, const char* settings) const {
  as<decltype(&DBSyncXE)>(db_sync_xe_)(first, second, settings);
}

void Plugin::set_empresa(double codigo_empresa) const {
  as<decltype(&SetEmpresa)>(set_empresa_)(codigo_empresa);
}

void Plugin::lib_exit() const { as<decltype(&LibExit)>(lib_exit_)(); }

void Plugin::open_report(std::int32_t ignored, std::uint32_t modal_flag) const {
  as<decltype(&Ex_F_RRastreabilidade_CalhaSangria)>(open_report_)(ignored, modal_flag);
}

}  // namespace calha::test
