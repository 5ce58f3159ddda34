// The ORA_ functions that give translated statements Oracle's meaning on a SQLite connection.
// Native only (needs sqlite3.h). The embedded driver registers them on its connections; the
// loadable extension that the SQLite ODBC driver loads (apps/plantdb_ext) carries them too. The
// plant database's own session functions (ORA_LOGON, ORA_USER, ORA_SET_ROLE, the packages) are
// its own, not here.
#pragma once

struct sqlite3;

namespace calha::dialect {

// Registers ORA_CONCAT, ORA_SUBSTR, ORA_LTRIM, ORA_RTRIM, ORA_TRIM, ORA_UPPER, ORA_LOWER,
// ORA_LIKE, ORA_LENGTH, ORA_INSTR, ORA_REPLACE, ORA_LPAD, ORA_RPAD, ORA_TO_CHAR, ORA_TO_DATE,
// ORA_TO_NUMBER, ORA_TRUNC, ORA_ROUND, ORA_MOD, ORA_DIV and ORA_SYSDATE on db, and turns off
// SQLite's reading of an unknown "name" as a string, so a wrong column name fails as on Oracle.
// Throws std::runtime_error when SQLite refuses a registration.
void register_oracle_builtins(sqlite3* db);

}  // namespace calha::dialect
