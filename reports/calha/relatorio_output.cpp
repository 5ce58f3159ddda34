// The report's layout and the screen's four handlers, bound once for the screen it first serves:
// a new screen gets a new layout, and each run makes a fresh page generator over the kept layout,
// so the run's date and pages are new while the logo read once stays.
#include "reports/calha/relatorio_output.h"

#include "report/display_format.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"
#include "session/logotipo_empresa.h"

namespace calha {
namespace {

// The line's description in the screen's line list, as the report query reads it.
Value descricao_linha(TF_RRastreabilidade_CalhaSangria& screen) {
  DataSet lines = screen.cds_LinhaProducao();
  if (!lines.locate("ID_LINHA_PRODUCAO", screen.controls().linha)) return Value::null();
  return lines.field("DESCRICAO");
}

// FILTROLOTE as the report query writes it: "< Todos >" for every lot, else the lot's number.
Value filtro_lote(const Value& lote) {
  if (!lote.is_null() && lote.as_double() == 0) return Value::wide_text("< Todos >");
  return lote;
}

std::string display_text(const Value& value, DisplayFormat format) {
  std::string text;
  append_display_text(text, value, format);
  return text;
}

}  // namespace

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

// Besides the origins: the header's fields for a run without animals, and the file's title and
// author, all from the screen's choices (the user from the rows when there are any).
void RelatorioOutput::ReportRelatorioBeforePrint() {
  calha::ReportRelatorio& layout = layout_->ReportRelatorio;
  layout.ppLblProcedencia->caption = screen_->listaProcedenciaFiltro();
  const Value linha = descricao_linha(*screen_);
  const CalhaSangriaControls& controls = screen_->controls();
  const Value data = controls.data_abate ? Value::date_time(*controls.data_abate) : Value::null();
  const DataSet& rows = screen_->cds_Relatorio();
  const Value usuario = rows.empty() ? Value::wide_text(screen_->usuario()) : rows.field("USUARIO");
  layout.ppDBText1->without_record = linha;
  layout.ppDBText9->without_record = data;
  layout.ppDBText5->without_record = filtro_lote(controls.lote);
  layout.ppDBText18->without_record = usuario;
  layout.report.title = layout.report.name + " — " + display_text(linha, DisplayFormat::General) +
                        " — " + display_text(data, DisplayFormat::Date);
  layout.report.author = display_text(usuario, DisplayFormat::General);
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
