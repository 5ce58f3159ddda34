// ReportRelatorio, the printed bleeding-trough report: A4 landscape, one lot per group from a new
// page, a line per animal in slaughter order under heading cells, the lot's totals and its
// disqualification reasons (the sub-report over cds_Legenda, kept together), the overall totals
// after the last lot, and the page header and footer on every page. Positions are millimetres from
// each band's top-left corner, as the layout was designed.
//
// The screen supplies the four handlers and binds them to the events: ReportRelatorioBeforePrint
// to report.before_print, ppHeaderBand1BeforePrint to ppHeaderBand1.before_print, and likewise
// ppDetailBand1 and ppGroupFooterBand1. They reach the elements they change through the members.
#pragma once

#include "report/data_field.h"
#include "report/data_pipeline.h"
#include "report/image_element.h"
#include "report/label.h"
#include "report/report.h"
#include "report/sub_report.h"

namespace calha {

class ReportRelatorio {
 public:
  // ppBDEPipeline1 reads cds_Relatorio, ppBDEPipeline2 cds_Legenda; both stay the caller's.
  ReportRelatorio(DataPipeline& ppBDEPipeline1, DataPipeline& ppBDEPipeline2);
  ReportRelatorio(const ReportRelatorio&) = delete;
  ReportRelatorio& operator=(const ReportRelatorio&) = delete;

  Report report;
  Band& ppHeaderBand1;
  Band& ppDetailBand1;
  Band& ppGroupFooterBand1;
  ImageElement* ppImage1 = nullptr;
  Label* ppLblProcedencia = nullptr;
  // The header's line, date and lot and the footer's user: a run without animals fills them from
  // the screen's choices (DataField::without_record).
  DataField* ppDBText1 = nullptr;
  DataField* ppDBText9 = nullptr;
  DataField* ppDBText5 = nullptr;
  DataField* ppDBText18 = nullptr;
  SubReport* ppSubReport1 = nullptr;

 private:
  void add_page_header();
  void add_group_header(Band& band);
  void add_detail();
  void add_group_footer(DataPipeline& ppBDEPipeline2);
  void add_summary();
  void add_no_data();
  void add_page_footer();
};

}  // namespace calha
