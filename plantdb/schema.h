// The plant database's tables on SQLite, named as the Oracle dialect writes them ("SCHEMA.TABLE").
// Declared types are Oracle's, because the data layer maps them: NUMBER(p) to integers of the
// width p needs, NUMBER(p,s) to doubles, DATE to date-times (REAL day counts since 1899-12-30),
// VARCHAR2 to text, BLOB to bytes. Surrogate keys are INTEGER PRIMARY KEY and are generated when an
// insert leaves them out; columns the library does not need, and those that may be empty in the
// plant (an animal's breed or document, a line's SIF), are nullable. Foreign keys are declared and
// checked on connections that turn PRAGMA foreign_keys on.
#pragma once

#include <sqlite3.h>

namespace calha {

// Creates every table and index in one transaction; throws std::runtime_error.
void create_plantdb_schema(sqlite3* db);

}  // namespace calha
