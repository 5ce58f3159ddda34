// Stands in for the host application on 64-bit Windows: loads the probe plug-in (the entry points
// over a recording fake), calls the four exports in the host's order and checks what a failure
// carries across the boundary.
#include "tests/library/host_harness.h"

using namespace calha::test;

namespace {
Plugin plugin;
}  // namespace

int main() {
  plugin = load_plugin(L"calha_exports_probe.dll");
  if (!plugin.module) return 1;

  expect_failure(
      "DBSyncXE with an unreachable server returned normally",
      [] { plugin.db_sync_xe(0x11, 0x22, "SERVER NAME=unreachable\r\nUSER NAME=op\r\n"); },
      u"Conexão recusada pelo servidor \"unreachable\"");
  expect_returns("DBSyncXE", [] {
    plugin.db_sync_xe(0x11, 0x22, "SERVER NAME=plant\r\nDEFAULT COMPANY=3\r\n");
  });
  expect_returns("SetEmpresa(12)", [] { plugin.set_empresa(12.0); });
  expect_failure(
      "SetEmpresa(-7.5) returned normally", [] { plugin.set_empresa(-7.5); },
      u"Empresa -7.5 não encontrada");
  expect_returns("modal report", [] { plugin.open_report(0, 0x01); });
  expect_returns("modeless report", [] { plugin.open_report(0, 0xFFFFFF00); });
  expect_returns("LibExit", [] { plugin.lib_exit(); });
  check(FreeLibrary(plugin.module) != 0, "FreeLibrary");
  return finish("probe host");
}
