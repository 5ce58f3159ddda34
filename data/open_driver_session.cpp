// Chooses the driver from the Database setting: an embedded SQLite file where this build has the
// embedded driver; everything else belongs to the ODBC driver, which this build does not have yet.
#include "data/database_error.h"
#include "data/driver.h"

#ifdef CALHA_WITH_SQLITE
#include "data/sqlite/sqlite_session.h"
#endif

namespace calha {

std::unique_ptr<DriverSession> open_driver_session([[maybe_unused]] const ParameterList& params) {
#ifdef CALHA_WITH_SQLITE
  if (const std::string path = embedded_database_path(params.value("Database")); !path.empty())
    return std::make_unique<SqliteSession>(path, params.value("User_Name"),
                                           params.value("Password"));
#endif
  // The setting's value is not repeated: a connect string may carry a password.
  throw DatabaseError(
      "no database driver for the Database setting: this build reaches only embedded SQLite "
      "files (sqlite:PATH, *.db, *.sqlite)");
}

}  // namespace calha
