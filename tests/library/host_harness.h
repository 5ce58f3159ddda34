// What a Windows host does with the plug-in, for the test hosts: load it, find the four exports by
// name, and guard each call with a frame-based structured exception handler that accepts the
// library's own failure code and records what the failure carried.
#pragma once

#include <windows.h>

#include <string>

#include "library/exports.h"

namespace calha::test {

struct Failure {
  DWORD code = 0;
  DWORD flags = 0;
  DWORD parameter_count = 0;
  std::u16string message;
};

struct Plugin {
  HMODULE module = nullptr;
  decltype(&DBSyncXE) db_sync_xe = nullptr;
  decltype(&SetEmpresa) set_empresa = nullptr;
  decltype(&LibExit) lib_exit = nullptr;
  decltype(&Ex_F_RRastreabilidade_CalhaSangria) open_report = nullptr;
};

// The plug-in loaded from the test host's own folder; module is null when it or an export is
// missing.
Plugin load_plugin(const wchar_t* file_name);

// Counts a failed check and prints it.
void check(bool ok, const char* what);
int failed_checks();

// The call must return normally.
void expect_returns(const char* what, void (*call)());
// The call must leave with the library's failure, non-continuable, carrying one parameter: the
// UTF-16 message, which must start with `message_start`. Answers the message.
std::u16string expect_failure(const char* what, void (*call)(),
                              const std::u16string& message_start);

// Prints the verdict and answers the process exit status.
int finish(const char* host_name);

}  // namespace calha::test
