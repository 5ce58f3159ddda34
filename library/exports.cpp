// The four exported entry points. Each only reads its arguments the way the host passes them
// (exports.h) and hands them to the library's operation (library_entry.h) inside the failure
// boundary; nothing runs at load time, the operations start the library lazily.
#include "library/exports.h"

#include "library/export_boundary.h"
#include "library/library_entry.h"

using calha::library::at_export_boundary;

void DBSyncXE(std::int32_t, std::int32_t, const char* settings_ansi) {
  at_export_boundary([settings_ansi] { calha::library::db_sync(settings_ansi); });
}

void SetEmpresa(double codigo_empresa) {
  at_export_boundary([codigo_empresa] { calha::library::set_empresa(codigo_empresa); });
}

void LibExit() {
  at_export_boundary([] { calha::library::lib_exit(); });
}

void Ex_F_RRastreabilidade_CalhaSangria(std::int32_t, std::uint32_t modal_flag) {
  // The flag is one byte (DL on the 32-bit host); the rest of the register is not ours to read.
  const bool modal = (modal_flag & 0xFFu) != 0;
  at_export_boundary([modal] { calha::library::open_report(modal); });
}
