// The plant database stand-in as one loadable SQLite extension, for the SQLite ODBC driver
// (LoadExt=) and the sqlite3 shell: it carries everything a translated statement calls, the
// Oracle dialect's built-ins and the plant's stored functions, both built from their own sources
// against the routine table the loading SQLite hands over. SQLite looks for
// sqlite3_extension_init, or for sqlite3_calhaplantdbext_init derived from the file name
// libcalha_plantdb_ext.so.
#include <exception>

#include "data/dialect/sqlite_builtins.h"
#include "plantdb/extension.h"
#include "plantdb/sqlite_api.h"

SQLITE_EXTENSION_INIT1

namespace {

int initialise(sqlite3* db, char** error, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  try {
    calha::dialect::register_oracle_builtins(db);
  } catch (const std::exception& e) {
    if (error) *error = sqlite3_mprintf("%s", e.what());
    return SQLITE_ERROR;
  }
  return calha::register_plantdb_functions(db, error);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
  return initialise(db, error, api);
}

extern "C" __attribute__((visibility("default"))) int sqlite3_calhaplantdbext_init(
    sqlite3* db, char** error, const sqlite3_api_routines* api) {
  return initialise(db, error, api);
}
