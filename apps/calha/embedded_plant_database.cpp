// The one place where the commands tie the data layer's embedded driver to the plant database
// stand-in: kept apart so that the data layer never includes plantdb and the layers stay in order.
#include "apps/calha/embedded_plant_database.h"

#include "data/sqlite/sqlite_session.h"
#include "plantdb/extension.h"

namespace calha {

void use_embedded_plant_database() {
  set_embedded_database_functions([](sqlite3* db) { register_plantdb_functions(db); });
}

}  // namespace calha
