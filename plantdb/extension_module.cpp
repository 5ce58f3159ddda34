// Entry points of the plant database's functions as a loadable SQLite extension, for the SQLite
// ODBC driver (and the sqlite3 shell): SQLite looks for sqlite3_extension_init, or for
// sqlite3_calhaplantdbext_init derived from the file name libcalha_plantdb_ext.so.
#include "plantdb/extension.h"
#include "plantdb/sqlite_api.h"

SQLITE_EXTENSION_INIT1

namespace {

int initialise(sqlite3* db, char** error, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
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
