// The native plug-in reaches the embedded plant database stand-in (the demo's database) through
// the data layer's embedded driver, which knows no back end of its own: it is handed the
// stand-in's stored functions here, when the plug-in loads. Only a function pointer is stored;
// nothing starts at load.
#include "data/sqlite/sqlite_session.h"
#include "plantdb/extension.h"

namespace {

[[maybe_unused]] const bool registered = [] {
  calha::set_embedded_database_functions(
      [](sqlite3* db) { calha::register_plantdb_functions(db); });
  return true;
}();

}  // namespace
