// One entry of the column-to-JSON field map: a result-set column, the key of the same value in
// the traceability service's JSON record, and how the value is typed there. A plain value type:
// the setters only store, so a converter may build and adjust entries of its own.
#pragma once

#include <string>

#include "integration/json_tipo_campo.h"

namespace calha {

class TDeDadosParaJSON {
 public:
  // The column is a single blank when the service key has no source column.
  TDeDadosParaJSON(std::string nome_coluna_data_set, std::string nome_coluna_api,
                   TJSONTipoCampo tipo_do_campo_json);

  const std::string& NomeColunaDataSet() const { return nome_coluna_data_set_; }
  void SetNomeColunaDataSet(std::string value);

  const std::string& NomeColunaAPI() const { return nome_coluna_api_; }
  void SetNomeColunaAPI(std::string value);

  TJSONTipoCampo TipoDoCampoJSON() const { return tipo_do_campo_json_; }
  void SetTipoDoCampoJSON(TJSONTipoCampo value);

 private:
  std::string nome_coluna_data_set_;
  std::string nome_coluna_api_;
  TJSONTipoCampo tipo_do_campo_json_;
};

}  // namespace calha
