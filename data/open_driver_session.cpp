// Chooses the driver from the Database setting: an embedded SQLite file where this build has the
// embedded driver; everything else belongs to the ODBC driver, which this build does not have yet.
#include "data/database_error.h"
#include "data/driver.h"

#ifdef CALHA_WITH_SQLITE
#include "data/sqlite/sqlite_session.h"
#endif

namespace calha {

std::unique_ptr<DriverSession> open_driver_session(const ParameterList& params) {
  const std::string database = params.value("Database");
#ifdef CALHA_WITH_SQLITE
  if (const std::string path = embedded_database_path(database); !path.empty())
    return std::make_unique<SqliteSession>(path, params.value("User_Name"),
                                           params.value("Password"));
#endif
  throw DatabaseError(
      "no database driver for Database '" + database +
      "': this build reaches only embedded SQLite files (sqlite:PATH, *.db, *.sqlite)");
}

}  // namespace calha
