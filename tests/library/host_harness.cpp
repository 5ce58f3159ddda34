// The test hosts' common part: loading the plug-in, the checks and the verdict. How a call is
// guarded depends on the architecture (host_guard_x86_64.cpp, host_guard_i386.cpp).
#include "tests/library/host_harness.h"

#include <cstdio>

#include "tests/library/host_guard.h"

namespace {

// Fields of the last failure that record_failure accepted. expect_failure resets it before each
// guarded call, so a stale record cannot satisfy a later check.
calha::test::Failure last_failure;
// Failed checks over the whole run, load failures included. finish turns any nonzero count into
// exit status 1.
int failures = 0;

}  // namespace

namespace calha::test {

// Accepts only kExportFailureCode. The first parameter is taken as a pointer to UTF-16 message
// text, and with no parameters a placeholder stands in. The count is kept so that expect_failure
// can require exactly one.
bool record_failure(const EXCEPTION_RECORD& record) {
  if (record.ExceptionCode != calha::library::kExportFailureCode) return false;
  last_failure.code = record.ExceptionCode;
  last_failure.flags = record.ExceptionFlags;
  last_failure.parameter_count = record.NumberParameters;
  last_failure.message = record.NumberParameters >= 1
                             ? reinterpret_cast<const char16_t*>(record.ExceptionInformation[0])
                             : u"(no message)";
  return true;
}

namespace {

// Keeps the running program's path up to and including its last backslash or slash, so
// "C:\t\host.exe" gives "C:\t\". With no separator, npos + 1 wraps to 0 and the result is empty.
std::wstring directory_of_this_program() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1);
}

FARPROC find_export(HMODULE module, const char* name) {
  const FARPROC address = GetProcAddress(module, name);
  check(address != nullptr, name);
  return address;
}

}  // namespace

// A load failure counts once and returns the default Plugin. module is set only when all four
// exports are found, and each missing export is counted by find_export.
Plugin load_plugin(const wchar_t* file_name) {
  Plugin plugin;
  const std::wstring path = directory_of_this_program() + file_name;
  const HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) {
    std::printf("FAIL: cannot load %ls (error %lu)\n", file_name, GetLastError());
    ++failures;
    return plugin;
  }
  plugin.db_sync_xe_ = find_export(module, "DBSyncXE");
  plugin.set_empresa_ = find_export(module, "SetEmpresa");
  plugin.lib_exit_ = find_export(module, "LibExit");
  plugin.open_report_ = find_export(module, "Ex_F_RRastreabilidade_CalhaSangria");
  if (plugin.db_sync_xe_ && plugin.set_empresa_ && plugin.lib_exit_ && plugin.open_report_)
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

// A normal return counts one failure and yields an empty string. Otherwise the code, the
// non-continuable flag, the single parameter and the message prefix are each checked, and the full
// message is returned.
std::u16string expect_failure(const char* what, void (*call)(),
                              const std::u16string& message_start) {
  last_failure = {};
  const bool returned = call_guarded(call);
  check(!returned, what);
  if (returned) return {};
  check(last_failure.code == calha::library::kExportFailureCode, "failure code");
  check((last_failure.flags & EXCEPTION_NONCONTINUABLE) != 0, "failure is non-continuable");
  check(last_failure.parameter_count == 1, "failure carries one parameter");
  // rfind starting at 0 only matches at position 0, so this is a prefix test. For example,
  // "Empresa -7.5 não encontrada" passes for u"Empresa ".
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
