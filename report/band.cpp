// The band's one rule that needs code: a second sub-report is refused when the layout is built,
// since the band's height is computed from a single one and a second would print over the first.
#include "report/band.h"

#include "report/report_error.h"
#include "report/sub_report.h"

namespace calha {

void Band::set_sub_report(SubReport& sub_report) {
  if (sub_report_) throw ReportError("Uma faixa do relatório aceita um só sub-relatório.");
  sub_report_ = &sub_report;
}

}  // namespace calha
