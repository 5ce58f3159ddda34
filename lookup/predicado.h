// The search condition of both lookup dialogs: the operator list, the comparison Predicado builds
// for an operator, and the whole search line for a column, an operator, the typed text and the
// case choice. What the person typed never becomes SQL: the line names the parameter PESQUISA
// and the text (the pattern, for the LIKE operators) travels as that parameter's value.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/value.h"

namespace calha {

// ComboBox2's items, in this order; DefaultOperator counts them from 1 (3 is "Contendo").
inline constexpr std::array<std::string_view, 9> kOperadores = {
    "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"};

// The parameter the search line names.
inline constexpr std::string_view kParametroPesquisa = "PESQUISA";

// The three radio buttons: RadioMaiuscula "&Maiúsculas", RadioMinuscula "Mi&núsculas",
// RadioIdentico "&Idêntico".
enum class Caixa { Maiusculas, Minusculas, Identico };

// A comparison: its SQL text, which ends with the parameter, and the parameter's value.
struct Comparacao {
  std::string sql;
  Value valor;
};

// The comparison for an operator of kOperadores and a value, which is first stripped of leading
// and trailing blanks and control characters. "Contendo", "Iniciado" and "Finalizado" are LIKE a
// pattern with a percent sign around, after or before the value (the value's own % and _ keep
// their meaning); the other six compare with the value as text. Throws for another operator.
Comparacao Predicado(std::string_view operador, std::string_view valor);

// A search line, "WHERE <column expression> <comparison>", and its parameter's value. The case
// choice maps the text and wraps the quoted column alike: Upper(...) and upper case, Lower(...)
// and lower case (accented letters too, as the database's UPPER and LOWER map them), or neither.
// Throws when no column is chosen.
Comparacao linha_de_pesquisa(std::string_view coluna, std::string_view operador,
                             std::string_view texto, Caixa caixa);

}  // namespace calha
