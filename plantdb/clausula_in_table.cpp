// Creates the key-list table as a temporary table of each connection, with an index on the key
// that the IN clauses look up; clearing it is a plain DELETE of this connection's rows alone.
#include "plantdb/clausula_in_table.h"

#include "plantdb/sqlite_statement.h"

namespace calha {

int create_clausula_in_table(sqlite3* db, char** error) {
  return sqlite3_exec(db, R"SQL(
CREATE TEMP TABLE IF NOT EXISTS "TORVA.CLAUSULA_IN" (
  CHAVE           NUMBER(9)     NOT NULL,
  NUMERO          NUMBER(24,6),
  DATA            DATE,
  CARACTER        VARCHAR2(4000)
);
CREATE INDEX IF NOT EXISTS temp."TORVA.CLAUSULA_IN_CHAVE" ON "TORVA.CLAUSULA_IN" (CHAVE);
)SQL",
                      nullptr, nullptr, error);
}

void clear_clausula_in_table(sqlite3* db) {
  execute_sql(db, R"(DELETE FROM temp."TORVA.CLAUSULA_IN")");
}

}  // namespace calha
