// The window of the screen TF_RRastreabilidade_CalhaSangria, "Relatório de Calha de Sangria" (494 x
// 316), on the report screen base: the line and lot lookup combo boxes, the date editor, the origin
// box with its search button, the "Situação" group. It owns the screen's presenter
// (reports/calha/rrastreabilidade_calha_sangria.h), which decides everything, and the report's
// output, whose pages go to the preview window or the printer (WindowsReportDestination).
// Each control forwards what a person does to the presenter's controls() and event handlers; what
// the presenter puts into its controls comes back through the View.
#pragma once

#include "data/connection.h"
#include "lookup/lookup_dialog.h"
#include "reports/calha/relatorio_output.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"
#include "session/global_library.h"
#include "win32/date_edit.h"
#include "win32/db_lookup_combo_box.h"
#include "win32/edit.h"
#include "win32/label.h"
#include "win32/radio_group.h"
#include "win32/screens/print_form7_window.h"
#include "win32/screens/report_destination.h"
#include "win32/speed_button_window.h"

namespace calha::win32 {

class RRastreabilidadeCalhaSangriaWindow : public PrintForm7Window {
 public:
  // The origin button opens `TF_PesquisaGlobal7` (the library's instance); every query runs on
  // the connection.
  explicit RRastreabilidadeCalhaSangriaWindow(LookupDialog& TF_PesquisaGlobal7,
                                              Connection& connection = main_connection());

  Label Label1;
  DBLookupComboBox DBLookupComboBoxLinha;
  Label Label2;
  DateEdit cxDateEditDataAbate;
  Label Label3;
  DBLookupComboBox DBLookupComboBoxLote;
  Label lblDestino;
  Edit edtDestinos;
  SpeedButtonWindow b_pesquisaDestino;
  Label lblDestinos;
  RadioGroup rgSituacao;

  calha::TF_RRastreabilidade_CalhaSangria& presenter() { return presenter_; }
  // Where "Visualiza" and "Imprime" send the report (the tests' printer is set here).
  WindowsReportDestination& destination() { return destination_; }

 private:
  // The presenter's view of this window.
  class View : public CalhaSangriaView {
   public:
    explicit View(RRastreabilidadeCalhaSangriaWindow& window) : window_(window) {}
    void leave_active_control() override { window_.leave_active_control(); }
    void show_line_list(const DataSet& cds_LinhaProducao) override;
    void show_lot_list(const DataSet& CDS_LoteAbate) override;
    void show_controls(const CalhaSangriaControls& controls) override;
    void show_destinos(const std::vector<std::string>& destinos) override;

   private:
    RRastreabilidadeCalhaSangriaWindow& window_;
  };

  View view_{*this};
  WindowsReportDestination destination_;
  RelatorioOutput ReportRelatorio_;
  calha::TF_RRastreabilidade_CalhaSangria presenter_;
};

}  // namespace calha::win32
