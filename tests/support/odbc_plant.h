// A plant database file reached through ODBC, as the tests do it: the SQLite ODBC driver
// registered for them (CALHA_ODBC_TEST_DRIVER, see tests/CMakeLists.txt) loads the stand-in's
// extension (CALHA_PLANTDB_EXT_PATH) and never creates a file that is not there.
#pragma once

#include <string>

#include "data/connection.h"
#include "tests/support/plant_fixture.h"

namespace calha::test {

inline std::string odbc_connection_string(const std::string& database_path) {
  return std::string("DRIVER={") + CALHA_ODBC_TEST_DRIVER + "};Database=" + database_path +
         ";LoadExt=" + CALHA_PLANTDB_EXT_PATH + ";NoCreat=1";
}

// The fixture's database, user and password, through ODBC.
inline void configure_odbc(const PlantFixture& plant, Connection& connection) {
  plant.configure(connection);
  connection.set_param("Database", odbc_connection_string(plant.path));
}

}  // namespace calha::test
