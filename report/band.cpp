#include "report/band.h"

#include "report/report_error.h"
#include "report/sub_report.h"

namespace calha {

void Band::set_sub_report(SubReport& sub_report) {
  if (sub_report_) throw ReportError("Uma faixa do relatório aceita um só sub-relatório.");
  sub_report_ = &sub_report;
}

}  // namespace calha
