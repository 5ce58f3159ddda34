// Where the report action sends the bleeding-trough report once its rows are read: the preview
// window ("Screen") or the printer ("Printer"). The report's layout implements it over the report
// engine; `calha report` writes the rows as CSV instead.
//
// While it prints, the layout reads the screen: cds_Relatorio() for the rows (one group per
// ID_LOTE_ABATE), listaProcedenciaFiltro() for the "Procedência:" line
// (ReportRelatorioBeforePrint), and, in each lot footer (ppGroupFooterBand1BeforePrint),
// refresh_legenda(ID_LOTE_ABATE of that lot) for the reason sub-report, shown only when it has
// rows.
#pragma once

namespace calha {

class TF_RRastreabilidade_CalhaSangria;

enum class DeviceType { Screen, Printer };

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Screen: a preview window owned by the screen shows the report and is released when it
  // returns, also when it fails. Printer: straight to the default printer, without a dialog.
  virtual void print(DeviceType device, TF_RRastreabilidade_CalhaSangria& screen) = 0;
};

}  // namespace calha
