// The four queries of the bleeding-trough report: production lines, lots of a day, the report
// rows and the disqualification reasons of one lot. Each is a list of Oracle SQL lines. And the
// SELECT the screen's origin button hands to the lookup dialog.
#pragma once

#include <string>
#include <vector>

namespace calha {

const std::vector<std::string>& Q_LinhaProducao_SQL();
const std::vector<std::string>& Q_LoteAbate_SQL();
const std::vector<std::string>& Q_Relatorio_SQL();
const std::vector<std::string>& Q_Legenda_SQL();

// The destinations a person may pick as origins (type "P") that are not yet under key 3 of the
// key-list table, by code: columns "Destino" (the code) and "Descrição". One text: the dialog
// wraps it as a derived table.
const std::string& Pesquisa_Destino_SQL();

}  // namespace calha
