// The field map entry: construction and the setters, which store the new value and nothing else
// (no validation: a blank or unusual column name is the converter's business).
#include "integration/de_dados_para_json.h"

#include <utility>

namespace calha {

TDeDadosParaJSON::TDeDadosParaJSON(std::string nome_coluna_data_set, std::string nome_coluna_api,
                                   TJSONTipoCampo tipo_do_campo_json)
    : nome_coluna_data_set_(std::move(nome_coluna_data_set)),
      nome_coluna_api_(std::move(nome_coluna_api)),
      tipo_do_campo_json_(tipo_do_campo_json) {}

void TDeDadosParaJSON::SetNomeColunaDataSet(std::string value) {
  nome_coluna_data_set_ = std::move(value);
}

void TDeDadosParaJSON::SetNomeColunaAPI(std::string value) { nome_coluna_api_ = std::move(value); }

void TDeDadosParaJSON::SetTipoDoCampoJSON(TJSONTipoCampo value) { tipo_do_campo_json_ = value; }

}  // namespace calha
