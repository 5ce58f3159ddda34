// Stands in for the host application on 64-bit Windows with the real plug-in: loads
// CalhaSangria.dll, hands it settings that cannot connect (an Oracle service name on a workstation
// whose installation names no Oracle ODBC driver) and catches the failure as a host's own
// structured exception handler would, then ends the library (its window classes and hidden window
// go with it) and unloads it cleanly.
#include "tests/library/host_harness.h"

using namespace calha::test;

namespace {
Plugin plugin;
}  // namespace

int main() {
  plugin = load_plugin(L"CalhaSangria.dll");
  if (!plugin.module) return 1;

  expect_failure(
      "DBSyncXE with settings that cannot connect returned normally",
      [] { plugin.db_sync_xe(0, 0, "SERVER NAME=PLANTA_PROD\r\nUSER NAME=op\r\nPASSWORD=x\r\n"); },
      u"Para conectar ao Oracle pelo nome de serviço do SERVER NAME, defina a configuração "
      u"CALHA_ODBC_DRIVER");
  expect_failure(
      "DBSyncXE with a null settings pointer returned normally",
      [] { plugin.db_sync_xe(0, 0, nullptr); },
      u"Para conectar ao Oracle pelo nome de serviço do SERVER NAME, defina a configuração "
      u"CALHA_ODBC_DRIVER");
  // The report reads the server's clock whether modal or not: without a session both fail, and
  // leave no screen behind.
  const std::u16string no_session =
      u"Para conectar ao Oracle pelo nome de serviço do SERVER NAME, defina a configuração "
      u"CALHA_ODBC_DRIVER";
  expect_failure(
      "a modal report opened without a session", [] { plugin.open_report(0, 1); }, no_session);
  expect_failure(
      "a modeless report opened without a session", [] { plugin.open_report(0, 0); }, no_session);
  check(FindWindowW(L"CalhaForm", L"Relatório de Calha de Sangria") == nullptr,
        "no report screen left");
  // The application object registered its window classes under the plug-in's own module and has
  // its hidden window; LibExit takes both away before the host unloads the plug-in.
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  check(GetClassInfoExW(plugin.module, L"CalhaForm", &found) != 0, "the form class registered");
  check(FindWindowW(L"CalhaApplication", nullptr) != nullptr, "the application's window exists");
  expect_returns("LibExit", [] { plugin.lib_exit(); });
  check(GetClassInfoExW(plugin.module, L"CalhaForm", &found) == 0, "the form class unregistered");
  check(FindWindowW(L"CalhaApplication", nullptr) == nullptr, "the application's window is gone");
  expect_returns("LibExit again", [] { plugin.lib_exit(); });
  check(FreeLibrary(plugin.module) != 0, "FreeLibrary");
  return finish("plugin host");
}
