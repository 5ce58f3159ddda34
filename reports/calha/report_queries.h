// The four queries of the bleeding-trough report: production lines, lots of a day, the report
// rows and the disqualification reasons of one lot. Each is a list of Oracle SQL lines.
#pragma once

#include <string>
#include <vector>

namespace calha {

const std::vector<std::string>& Q_LinhaProducao_SQL();
const std::vector<std::string>& Q_LoteAbate_SQL();
const std::vector<std::string>& Q_Relatorio_SQL();
const std::vector<std::string>& Q_Legenda_SQL();

}  // namespace calha
