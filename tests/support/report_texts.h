// What several test folders need of the report's query texts: a line list joined into one text
// (optionally with a marker substituted in each line, as the screen does), and the result
// columns of the report query in the order the report reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/substitui_texto.h"

namespace calha::test {

inline std::string joined(const std::vector<std::string>& lines, std::string_view find = {},
                          std::string_view replacement = {}) {
  std::string sql;
  for (const std::string& line : lines) {
    if (!sql.empty()) sql += "\n";
    sql += find.empty() ? line : SubstituiTexto(line, find, replacement);
  }
  return sql;
}

inline const std::vector<std::string> kRelatorioColumns = {
    "PROPRIEDADE_RURAL",
    "PECUARISTA",
    "ANOMALIAS",
    "ID_LOTE_ABATE",
    "SEQUENCIA_COLUNA",
    "ID_ORDEM_COMPRA_GADO",
    "SEQUENCIA",
    "NUMERO_LOTE",
    "ID_DIA",
    "SITUACAO_IDADE",
    "SITUACAO_SEXO",
    "SITUACAO_RACA",
    "CLAS",
    "BRINCO",
    "DIA",
    "RESULTADO_CLASSIFICACAO",
    "MOTIVO_DESCLASSIFICACAO",
    "DESCRICAO",
    "SIGLA_ETIQUETA",
    "SEQUENCIA_ABATE",
    "ID_LINHA_PRODUCAO",
    "DESCRICAO_LINHA_PRODUCAO",
    "P_DATA_ABATE",
    "DESCRICAO_MOTIVO_DIA",
    "SIGLA_ETIQUETA_DIA",
    "DESTINO",
    "SIF",
    "SITUACAO",
    "CONFORME",
    "NAO_CONFORME",
    "DIF",
    "GERAL_CONFORME",
    "GERAL_NAO_CONFORME",
    "GERAL_DIF",
    "SITUACAO_FILTRO",
    "USUARIO",
    "TOTAL_CONFORME",
    "TOTAL_NAO_CONFORME",
    "TOTAL_GERAL_CONFORME",
    "TOTAL_GERAL_NAO_CONFORME",
    "TOTAL_GERAL",
    "FILTROLOTE",
};

}  // namespace calha::test
