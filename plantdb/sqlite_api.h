// The SQLite interface of the stored functions. Linked into a program they call libsqlite3
// directly; built as a loadable extension (CALHA_SQLITE_LOADABLE) the same calls go through the
// routine table that the loading SQLite hands over, so one set of sources serves both.
#pragma once

#ifdef CALHA_SQLITE_LOADABLE
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif
