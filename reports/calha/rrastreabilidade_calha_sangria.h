// TF_RRastreabilidade_CalhaSangria, the "Relatório de Calha de Sangria" screen, as a presenter:
// the controls' contents, the four queries with their cached data sets, and every handler of the
// screen. The window forwards events and draws (CalhaSangriaView); the origin button opens the
// library's lookup dialog (LookupDialog); the report goes to a ReportOutput.
//
// The screen validates nothing itself: a database error, or an empty line or lot key that cannot
// become a number, stops the action and reaches the error display with its own text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/connection.h"
#include "data/data_set.h"
#include "data/query.h"
#include "forms/print_form7.h"
#include "lookup/lookup_dialog.h"
#include "reports/calha/calha_sangria_view.h"
#include "reports/calha/report_output.h"
#include "session/global_library.h"

namespace calha {

class TF_RRastreabilidade_CalhaSangria : public TCF_Print_Form7 {
 public:
  // Binds both report buttons to B_VisualizaClick and runs the base's FormCreate. Every query runs
  // on the connection (the session data module's main connection in the library).
  TF_RRastreabilidade_CalhaSangria(CalhaSangriaView& view, LookupDialog& TF_PesquisaGlobal7,
                                   ReportOutput& ReportRelatorio,
                                   Connection& connection = main_connection());

  // What the controls hold; the window writes the person's edits here.
  CalhaSangriaControls& controls() { return controls_; }

  // Event handlers, named after the control and the event.
  void FormShow();
  void DBLookupComboBoxLinhaCloseUp();
  void DBLookupComboBoxLinhaExit();
  void cxDateEditDataAbateExit();
  void b_pesquisaDestinoClick();
  // Both report buttons: B_Visualiza previews, B_Imprime prints. Reached through the base's guard.
  void B_VisualizaClick(SpeedButton& Sender);

  // What the report reads while it prints. The report moves the data sets' cursors.
  DataSet& cds_LinhaProducao() { return cds_LinhaProducao_; }
  DataSet& CDS_LoteAbate() { return CDS_LoteAbate_; }
  DataSet& cds_Relatorio() { return cds_Relatorio_; }
  std::int16_t filtrarProcedencia() const { return filtrarProcedencia_; }
  // The origin codes of the last run, for the report header; "< Todas >" when there were none.
  const std::string& listaProcedenciaFiltro() const { return listaProcedenciaFiltro_; }
  // The session's user as the database names it (the report query's USUARIO): the connection's
  // user name in capitals, as Oracle keeps a name written without quotes.
  std::string usuario() const;
  // Reopens cds_Legenda for one lot's footer: the disqualification reasons of that lot on the
  // screen's date and situation.
  DataSet& refresh_legenda(const Value& id_lote_abate);
  DataSet& cds_Legenda() { return cds_Legenda_; }

 private:
  void reload_lotes();
  void Q_LoteAbateBeforeOpen();
  void collect_destinos();

  CalhaSangriaView& view_;
  LookupDialog& lookup_;
  ReportOutput& output_;
  Connection& connection_;
  CalhaSangriaControls controls_;
  std::int16_t filtrarProcedencia_ = 0;
  std::string listaProcedenciaFiltro_;
  Query Q_LinhaProducao_;
  Query Q_LoteAbate_;
  Query Q_Relatorio_;
  Query Q_Legenda_;
  DataSet cds_LinhaProducao_;
  DataSet CDS_LoteAbate_;
  DataSet cds_Relatorio_;
  DataSet cds_Legenda_;
};

// Q_Relatorio made ready for a run as the screen makes it: `sql` (the saved text) put back, the
// situation's condition in place of its /*AND*/ marker line, and its five parameters bound from
// the controls. Q_Legenda's three parameters for one lot's footer, likewise. The query tests run
// the queries through these, so that they follow the screen.
void prepare_relatorio(Query& Q_Relatorio, const std::vector<std::string>& sql,
                       const CalhaSangriaControls& controls, std::int16_t filtrarProcedencia);
void prepare_legenda(Query& Q_Legenda, const Value& id_lote_abate,
                     const CalhaSangriaControls& controls);

}  // namespace calha
