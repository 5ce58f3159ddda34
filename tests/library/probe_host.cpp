// Stands in for the host application on 64-bit Windows: loads the probe plug-in, finds the four
// exports by name, calls them in the host's order and guards each call with a frame-based
// structured exception handler, as a Windows host does, to check what a failure carries.
//
// GCC has no __try/__except. mingw-w64's __try1/__except1 (excpt.h) register a filter with the
// system's __C_specific_handler for one code range; a filter that accepts makes the system unwind
// the export's frames and resume after the range, the very path a host's own handler takes. The
// range's labels are fixed names, so call_guarded is the only guarded function of this file.
#include <excpt.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "library/exports.h"

namespace {

struct Failure {
  DWORD code = 0;
  DWORD flags = 0;
  DWORD parameter_count = 0;
  std::u16string message;
};

Failure last_failure;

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

struct Exports {
  decltype(&DBSyncXE) db_sync_xe = nullptr;
  decltype(&SetEmpresa) set_empresa = nullptr;
  decltype(&LibExit) lib_exit = nullptr;
  decltype(&Ex_F_RRastreabilidade_CalhaSangria) open_report = nullptr;
};

Exports exports;
int failures = 0;

void check(bool ok, const char* what) {
  if (ok) return;
  ++failures;
  std::printf("FAIL: %s\n", what);
}

template <class Function>
Function find_export(HMODULE library, const char* name) {
  const FARPROC address = GetProcAddress(library, name);
  check(address != nullptr, name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

void expect_returns(const char* what, void (*call)()) { check(call_guarded(call), what); }

void expect_failure(const char* what, void (*call)(), const std::u16string& message) {
  last_failure = {};
  const bool returned = call_guarded(call);
  check(!returned, what);
  if (returned) return;
  check(last_failure.code == calha::library::kExportFailureCode, "failure code");
  check((last_failure.flags & EXCEPTION_NONCONTINUABLE) != 0, "failure is non-continuable");
  check(last_failure.parameter_count == 1, "failure carries one parameter");
  check(last_failure.message == message, "failure message");
}

std::wstring directory_of_this_program() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

}  // namespace

int main() {
  const std::wstring probe = directory_of_this_program() + L"calha_exports_probe.dll";
  const HMODULE library = LoadLibraryW(probe.c_str());
  if (library == nullptr) {
    std::printf("FAIL: cannot load calha_exports_probe.dll (error %lu)\n", GetLastError());
    return 1;
  }
  exports.db_sync_xe = find_export<decltype(&DBSyncXE)>(library, "DBSyncXE");
  exports.set_empresa = find_export<decltype(&SetEmpresa)>(library, "SetEmpresa");
  exports.lib_exit = find_export<decltype(&LibExit)>(library, "LibExit");
  exports.open_report = find_export<decltype(&Ex_F_RRastreabilidade_CalhaSangria)>(
      library, "Ex_F_RRastreabilidade_CalhaSangria");
  if (failures != 0) return 1;

  expect_failure(
      "DBSyncXE with an unreachable server returned normally",
      [] { exports.db_sync_xe(0x11, 0x22, "SERVER NAME=unreachable\r\nUSER NAME=op\r\n"); },
      u"Conexão recusada pelo servidor \"unreachable\"");
  expect_returns("DBSyncXE", [] {
    exports.db_sync_xe(0x11, 0x22, "SERVER NAME=plant\r\nDEFAULT COMPANY=3\r\n");
  });
  expect_returns("SetEmpresa(12)", [] { exports.set_empresa(12.0); });
  expect_failure(
      "SetEmpresa(-7.5) returned normally", [] { exports.set_empresa(-7.5); },
      u"Empresa -7.5 não encontrada");
  expect_returns("modal report", [] { exports.open_report(0, 0x01); });
  expect_returns("modeless report", [] { exports.open_report(0, 0xFFFFFF00); });
  expect_returns("LibExit", [] { exports.lib_exit(); });
  check(FreeLibrary(library) != 0, "FreeLibrary");

  if (failures != 0) {
    std::printf("%d checks failed\n", failures);
    return 1;
  }
  std::printf("probe host: all checks passed\n");
  return 0;
}
