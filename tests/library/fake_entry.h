// A stand-in for the library's operations behind the exports (library_entry.h): it records what
// arrived and fails on request, so a test sees exactly what crossed the export boundary. Linked
// into the native tests, the i386 convention probe and the probe DLL the Windows host loads.
#pragma once

#include <string>
#include <vector>

namespace calha::library::fake {

struct Arrival {
  std::string operation;  // "db_sync", "set_empresa", "lib_exit" or "open_report"
  const char* settings_pointer = nullptr;
  std::string settings;  // the bytes behind settings_pointer, when it is not null
  double codigo_empresa = 0;
  bool modal = false;
  bool stack_aligned = false;  // the operation ran on a 16-byte aligned stack
};

// Every operation call since the last clear, in order.
std::vector<Arrival>& arrivals();

// db_sync fails when the settings text contains this line, with kRefusedMessage.
inline constexpr char kUnreachableSettings[] = "SERVER NAME=unreachable";
inline constexpr char kRefusedMessage[] = "Conexão recusada pelo servidor \"unreachable\"";

// set_empresa fails for a negative code, with this message ("Empresa -7.5 não encontrada").
std::string unknown_company_message(double codigo_empresa);

}  // namespace calha::library::fake
