// The ODBC driver's reading of its back end as plain functions over ODBC's type codes and names,
// so that the mapping is tested on every build without a driver manager or a database at hand.
#include "data/odbc/odbc_column_kind.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "core/text.h"
#include "data/column_kind.h"
#include "data/database_error.h"

namespace calha {

OdbcBackend odbc_backend(std::string_view dbms_name) {
  if (iequals_ascii(dbms_name, "Oracle")) return OdbcBackend::Oracle;
  if (iequals_ascii(dbms_name.substr(0, 6), "SQLite")) return OdbcBackend::Sqlite;
  throw DatabaseError("O banco de dados \"" + std::string(dbms_name) +
                      "\" não é suportado: a biblioteca trabalha com o Oracle do banco da planta.");
}

Value::Kind odbc_column_kind(int sql_type, std::uint64_t precision, int scale) {
  switch (sql_type) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return number_kind(precision, scale);
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
      return Value::Kind::DateTime;
    case SQL_TINYINT:
      return Value::Kind::Int8;
    case SQL_SMALLINT:
      return Value::Kind::Int16;
    case SQL_INTEGER:
      return Value::Kind::Int32;
    case SQL_BIGINT:
      return Value::Kind::Int64;
    case SQL_REAL:
      return Value::Kind::Single;
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return Value::Kind::Double;
    case SQL_BIT:
      return Value::Kind::Boolean;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Value::Kind::Blob;
    default:
      return Value::Kind::WideText;
  }
}

std::string sqlite_odbc_declared_type(std::string_view type_name, std::uint64_t column_size,
                                      std::int64_t precision) {
  const std::string type = to_upper_ascii(type_name);
  const bool number = type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL";
  // Oracle's precision goes up to 38; a larger size is the driver's default for a text.
  if (!number || column_size == 0 || column_size > 38) return std::string(type_name);
  const std::string p = std::to_string(column_size);
  if (precision <= 0 || static_cast<std::uint64_t>(precision) == column_size)
    return std::string(type_name) + "(" + p + ")";
  return std::string(type_name) + "(" + p + "," + std::to_string(precision) + ")";
}

}  // namespace calha
