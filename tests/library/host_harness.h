// What a Windows host does with the plug-in, for the test hosts: load it, find the four exports by
// name, call them as the host does, and guard each call with a frame-based structured exception
// handler that accepts the library's own failure code and records what the failure carried.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "library/exports.h"

namespace calha::test {

struct Failure {
  DWORD code = 0;
  DWORD flags = 0;
  DWORD parameter_count = 0;
  std::u16string message;
};

// The exports are called as the host calls them: on 32-bit Windows from i386 code with the
// register convention, on a stack only 4-byte aligned, the host's own exception frame on the
// FS:[0] chain, and EBX, ESI, EDI, EBP and ESP checked after each call (host_guard_i386.cpp).
struct Plugin {
  HMODULE module = nullptr;
  FARPROC db_sync_xe_ = nullptr;
  FARPROC set_empresa_ = nullptr;
  FARPROC lib_exit_ = nullptr;
  FARPROC open_report_ = nullptr;

  void db_sync_xe(std::int32_t ignored_first, std::int32_t ignored_second,
                  const char* settings_ansi) const;
  void set_empresa(double codigo_empresa) const;
  void lib_exit() const;
  void open_report(std::int32_t ignored, std::uint32_t modal_flag) const;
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
