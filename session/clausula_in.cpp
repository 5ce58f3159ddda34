// LimpaClausulaIn and InsereClausulaIn as the plain statements the screens issue: the insert's
// value column is chosen by the value's kind as a line of the SQL, so the bound parameter keeps
// its type, and a kind with no column is refused without a round trip to the database.
#include "session/clausula_in.h"

#include <stdexcept>

#include "data/query.h"

namespace calha {
namespace {

// The value column's line of the insert for this kind of value, or null when refused.
const char* value_column_line(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Int16:
    case Value::Kind::Int32:
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency:
    case Value::Kind::UInt8:
      return "NUMERO ) ";
    case Value::Kind::DateTime:
      return "DATA )";
    case Value::Kind::AnsiText:
    case Value::Kind::WideText:
      return "CARACTER ) ";
    default:
      return nullptr;
  }
}

}  // namespace

void LimpaClausulaIn(std::int32_t Chave, Connection& connection) {
  Query statement(connection, {"DELETE TORVA.CLAUSULA_IN WHERE CHAVE = :Chave"});
  statement.param("Chave") = Value::int32(Chave);
  statement.exec();
}

void InsereClausulaIn(std::int32_t Chave, const Value& Dados, Connection& connection) {
  const char* column = value_column_line(Dados.kind());
  if (!column) throw std::invalid_argument(kTipoDeDadoInvalido);
  Query statement(connection, {"INSERT INTO TORVA.CLAUSULA_IN ( CHAVE , ", column,
                               "VALUES ( :CHAVE , :DADOS )"});
  statement.param("CHAVE") = Value::int32(Chave);
  statement.param("DADOS") = Dados;
  statement.exec();
}

}  // namespace calha
