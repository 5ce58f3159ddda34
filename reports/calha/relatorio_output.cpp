// The report's layout and the screen's four handlers, bound once for the screen it first serves:
// a new screen gets a new layout, and each run makes a fresh page generator over the kept layout,
// so the run's date and pages are new while the logo read once stays.
#include "reports/calha/relatorio_output.h"

#include "reports/calha/rrastreabilidade_calha_sangria.h"
#include "session/logotipo_empresa.h"

namespace calha {

RelatorioOutput::Layout::Layout(TF_RRastreabilidade_CalhaSangria& screen)
    : ppBDEPipeline1(screen.cds_Relatorio()),
      ppBDEPipeline2(screen.cds_Legenda()),
      ReportRelatorio(ppBDEPipeline1, ppBDEPipeline2) {}

RelatorioOutput::RelatorioOutput(const TextMeasurer& measurer, ReportDestination& destination,
                                 LogoSource logo)
    : measurer_(measurer), destination_(destination), logo_(std::move(logo)) {
  if (!logo_) logo_ = [](PixelSize fit) { return LogotipoEmpresa(fit); };
}

void RelatorioOutput::print(DeviceType device, TF_RRastreabilidade_CalhaSangria& screen) {
  if (!layout_ || screen_ != &screen) {
    screen_ = &screen;
    layout_ = std::make_unique<Layout>(screen);
    calha::ReportRelatorio& report = layout_->ReportRelatorio;
    report.report.before_print = [this] { ReportRelatorioBeforePrint(); };
    report.ppHeaderBand1.before_print = [this] { ppHeaderBand1BeforePrint(); };
    report.ppDetailBand1.before_print = [this] { ppDetailBand1BeforePrint(); };
    report.ppGroupFooterBand1.before_print = [this] { ppGroupFooterBand1BeforePrint(); };
  }
  PageGenerator pages(layout_->ReportRelatorio.report, measurer_, DateTime::now());
  destination_.send(device, pages);
}

void RelatorioOutput::ReportRelatorioBeforePrint() {
  layout_->ReportRelatorio.ppLblProcedencia->caption = screen_->listaProcedenciaFiltro();
}

// The logo is read once for the life of the screen, at the size its box needs on a printer. A
// company without a readable logo prints without it; a database error fails the run as the
// reasons' query would, and the next run reads the logo again.
void RelatorioOutput::ppHeaderBand1BeforePrint() {
  ImageElement& ppImage1 = *layout_->ReportRelatorio.ppImage1;
  if (!ppImage1.visible || ppImage1.tag != 0) return;
  if (std::optional<Image> logo = logo_(ppImage1.pixels_needed(kLogoDpi))) {
    ppImage1.picture = std::make_shared<const Image>(std::move(*logo));
  }
  ppImage1.tag = 1;
}

// Nothing: every animal's line prints as it stands.
void RelatorioOutput::ppDetailBand1BeforePrint() {}

// The lot's reasons, from the row of the lot whose footer prints; no reasons, no sub-report.
void RelatorioOutput::ppGroupFooterBand1BeforePrint() {
  const DataSet& legenda =
      screen_->refresh_legenda(screen_->cds_Relatorio().field("ID_LOTE_ABATE"));
  layout_->ReportRelatorio.ppSubReport1->visible = !legenda.empty();
}

}  // namespace calha
