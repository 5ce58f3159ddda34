// The key-list table TORVA.CLAUSULA_IN as Oracle keeps it: each session has its own rows. Here it
// is a TEMP table of the connection, made when the stored functions are registered (linked or
// loaded as an extension, whoever opens the file), which SQLite finds before any table of the file
// under the same name; two connections, in one process or in two, never see each other's rows. A
// logon starts a new session, so it empties the table.
#pragma once

#include "plantdb/sqlite_api.h"

namespace calha {

// An SQLite result code; on failure a message in *error allocated with sqlite3_malloc (when error
// is not null).
int create_clausula_in_table(sqlite3* db, char** error);

// Throws std::runtime_error with SQLite's message.
void clear_clausula_in_table(sqlite3* db);

}  // namespace calha
