// The value is bound, never written into the text, so a quote or a comment marker in it is just a
// character to look for. The LIKE operators bind the whole pattern: an empty text gives "%", which
// every value but a null matches; the comparison operators bind the empty text, which the
// database reads as a null, so that nothing compares true.
#include "lookup/predicado.h"

#include <stdexcept>

#include "core/text.h"
#include "lookup/lookup_sql.h"

namespace calha {
namespace {

// Trim's rule: blanks and control characters are every byte up to the space.
std::string_view stripped(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::string parameter() { return ":" + std::string(kParametroPesquisa); }

}  // namespace

Comparacao Predicado(std::string_view operador, std::string_view valor) {
  const std::string value(stripped(valor));
  const auto like = [](std::string pattern) {
    return Comparacao{"LIKE " + parameter(), Value::wide_text(pattern)};
  };
  if (operador == "Contendo") return like("%" + value + "%");
  if (operador == "Iniciado") return like(value + "%");
  if (operador == "Finalizado") return like("%" + value);
  for (std::string_view comparison : {"=", "<", "<=", ">", ">=", "<>"})
    if (operador == comparison)
      return {std::string(comparison) + " " + parameter(), Value::wide_text(value)};
  throw std::invalid_argument("Escolha o operador da pesquisa.");
}

Comparacao linha_de_pesquisa(std::string_view coluna, std::string_view operador,
                             std::string_view texto, Caixa caixa) {
  if (coluna.empty()) throw std::invalid_argument("Escolha a coluna da pesquisa.");
  const std::string column = lookup_sql::quoted(coluna);
  std::string expression, value;
  switch (caixa) {
    case Caixa::Maiusculas:
      expression = "Upper(" + column + ")";
      value = to_upper_latin(texto);
      break;
    case Caixa::Minusculas:
      expression = "Lower(" + column + ")";
      value = to_lower_latin(texto);
      break;
    case Caixa::Identico:
      expression = column;
      value = texto;
      break;
  }
  Comparacao comparacao = Predicado(operador, value);
  comparacao.sql = "WHERE " + expression + " " + comparacao.sql;
  return comparacao;
}

}  // namespace calha
