// GCC has no __try/__except. mingw-w64's __try1/__except1 (excpt.h) register a filter with the
// system's __C_specific_handler for one code range; a filter that accepts makes the system unwind
// the export's frames and resume after the range, the very path a host's own handler takes. The
// range's labels are fixed names, so call_guarded is the only guarded function of this file.
#include "tests/library/host_harness.h"

#include <excpt.h>

#include <cstdio>

namespace {

calha::test::Failure last_failure;
int failures = 0;

}  // namespace

// The filter named in the handler range, so it has a plain C name.
extern "C" LONG host_failure_filter(EXCEPTION_POINTERS* pointers, void*) {
  const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
  if (record.ExceptionCode != calha::library::kExportFailureCode) return EXCEPTION_CONTINUE_SEARCH;
  last_failure.code = record.ExceptionCode;
  last_failure.flags = record.ExceptionFlags;
  last_failure.parameter_count = record.NumberParameters;
  last_failure.message = record.NumberParameters >= 1
                             ? reinterpret_cast<const char16_t*>(record.ExceptionInformation[0])
                             : u"(no message)";
  return EXCEPTION_EXECUTE_HANDLER;
}

namespace calha::test {
namespace {

// True when `call` returned normally, false when a failure of ours left it (see last_failure).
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

std::wstring directory_of_this_program() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

template <class Function>
Function find_export(HMODULE module, const char* name) {
  const FARPROC address = GetProcAddress(module, name);
  check(address != nullptr, name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

Plugin load_plugin(const wchar_t* file_name) {
  Plugin plugin;
  const std::wstring path = directory_of_this_program() + file_name;
  const HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    std::printf("FAIL: cannot load %ls (error %lu)\n", file_name, GetLastError());
    ++failures;
    return plugin;
  }
  plugin.db_sync_xe = find_export<decltype(&DBSyncXE)>(module, "DBSyncXE");
  plugin.set_empresa = find_export<decltype(&SetEmpresa)>(module, "SetEmpresa");
  plugin.lib_exit = find_export<decltype(&LibExit)>(module, "LibExit");
  plugin.open_report = find_export<decltype(&Ex_F_RRastreabilidade_CalhaSangria)>(
      module, "Ex_F_RRastreabilidade_CalhaSangria");
  if (plugin.db_sync_xe && plugin.set_empresa && plugin.lib_exit && plugin.open_report)
    plugin.module = module;
  return plugin;
}

void check(bool ok, const char* what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what);
}

int failed_checks() { return failures; }

void expect_returns(const char* what, void (*call)()) { check(call_guarded(call), what); }

std::u16string expect_failure(const char* what, void (*call)(),
                              const std::u16string& message_start) {
  last_failure = {};
  const bool returned = call_guarded(call);
  check(!returned, what);
  if (returned) return {};
  check(last_failure.code == calha::library::kExportFailureCode, "failure code");
  check((last_failure.flags & EXCEPTION_NONCONTINUABLE) != 0, "failure is non-continuable");
  check(last_failure.parameter_count == 1, "failure carries one parameter");
  const bool expected = last_failure.message.rfind(message_start, 0) == 0;
  check(expected, "failure message");
  if (!expected)
    std::printf("  the message: %ls\n",
                reinterpret_cast<const wchar_t*>(last_failure.message.c_str()));
  return last_failure.message;
}

int finish(const char* host_name) {
  if (failures != 0) {
    std::printf("%s: %d checks failed\n", host_name, failures);
    return 1;
  }
  std::printf("%s: all checks passed\n", host_name);
  return 0;
}

}  // namespace calha::test
