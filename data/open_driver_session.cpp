// Chooses the driver from the Database setting: an embedded SQLite file where this build has the
// embedded driver; anything else goes to the ODBC driver, as a connection string or as an Oracle
// net service name for the Oracle ODBC driver that the installation names.
#include <cstdlib>
#include <optional>

#include "core/text.h"
#include "data/driver.h"
#include "data/odbc/odbc_session.h"

#ifdef CALHA_WITH_SQLITE
#include "data/sqlite/sqlite_session.h"
#endif

namespace calha {
namespace {

std::optional<std::string> installation_setting(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return ansi_to_utf8(value);
}

}  // namespace

std::unique_ptr<DriverSession> open_driver_session(const ParameterList& params) {
  const std::string database = params.value("Database");
  const std::string user = params.value("User_Name");
  const std::string password = params.value("Password");
#ifdef CALHA_WITH_SQLITE
  if (const std::string path = embedded_database_path(database); !path.empty())
    return std::make_unique<SqliteSession>(path, user, password);
#endif
  return std::make_unique<OdbcSession>(
      odbc_connect_string(database, user, password, installation_setting(kOdbcDriverSetting)), user,
      password);
}

}  // namespace calha
