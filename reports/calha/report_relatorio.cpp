// The layout element by element, in the order each band draws them (a filled box before the texts
// on it). Where the design leaves a measure open: heading texts sit 0.794 mm (3 pixels) inside
// their cells, reason lines 0.794 mm below their band's top; every outline and rule is 0.75 point;
// a label without a width is as wide as its text from its left edge; the inspection line (SIF),
// auto-sized and right-aligned, keeps the right edge the designer gave it: its left plus the width
// of its field's name, "SIF", in its font, and grows left at most to the end of the origin box.
// A text cut to its box ends with "…"; the inspection line and the lot's destination keep their
// start although right-aligned, since what they are ("Serviço de Inspeção Federal - 2500", the
// destination's traceability class "(SISBOV)") is in their first words.
#include "reports/calha/report_relatorio.h"

#include <string>

#include "report/colour.h"
#include "report/data_field.h"
#include "report/line.h"
#include "report/shape.h"
#include "report/system_variable.h"

namespace calha {
namespace {

constexpr double kFullWidth = 284.163;
constexpr double kPen = 0.75;
constexpr Colour kLightGrey = Colour::from_designer(15724527);
constexpr Colour kGrey = Colour::from_designer(14869218);

TextFont arial(double size, bool bold = false, bool italic = false) {
  return {"Arial", size, bold, italic};
}

Shape outline(std::string name, Bounds bounds) {
  return Shape(std::move(name), bounds, std::nullopt, kPen);
}

}  // namespace

ReportRelatorio::ReportRelatorio(DataPipeline& ppBDEPipeline1, DataPipeline& ppBDEPipeline2)
    : report(ppBDEPipeline1),
      ppHeaderBand1(report.page_header),
      ppDetailBand1(report.detail),
      ppGroupFooterBand1(report.add_group("ID_LOTE_ABATE").footer) {
  report.name = "Relatório de Calha de Sangria";
  report.thumbnails = true;
  report.page_setup = {210.079, 296.863, PageSetup::Orientation::Landscape, 6.35, 6.35,
                       6.35,    19.05};
  Group& ppGroup1 = report.groups.front();
  ppGroup1.new_page = true;
  // A lot that runs on to another page shows its lot, farm and column headings there again: an
  // inspector reading a single page must know which lot its rows belong to.
  ppGroup1.reprint_header = true;
  add_page_header();
  add_group_header(ppGroup1.header);
  add_detail();
  add_group_footer(ppBDEPipeline2);
  add_summary();
  add_no_data();
  add_page_footer();
}

void ReportRelatorio::add_page_header() {
  Band& band = ppHeaderBand1;
  band.height = 35.983;
  ppImage1 = &band.add(ImageElement("ppImage1", {0, 1.058, 48.948, 16.669}));
  band.add(Label("ppLabel2", "Relatório de Calha de Sangria", {209.286, 11.906, 73.554, 0},
                 arial(14, true), Alignment::Right));
  band.add(outline("ppShape30", {0, 18.519, kFullWidth, 17.463}));
  band.add(Label("ppLabel1", "Linha Produção:", {9.525, 19.579, 24.871, 0}, arial(8, true),
                 Alignment::Right));
  ppDBText1 = &band.add(
      DataField("ppDBText1", "DESCRICAO_LINHA_PRODUCAO", {35.190, 19.315, 124.354, 0}, arial(8)));
  band.add(Label("ppLabel12", "Data do Abate:", {11.906, 23.813, 22.490, 0}, arial(8, true),
                 Alignment::Right));
  ppDBText9 = &band.add(DataField("ppDBText9", "P_DATA_ABATE", {35.190, 23.813, 34.660, 0},
                                  arial(8), Alignment::Left, DisplayFormat::Date));
  band.add(
      Label("ppLabel16", "Lote:", {24.871, 27.781, 9.525, 0}, arial(8, true), Alignment::Right));
  ppDBText5 =
      &band.add(DataField("ppDBText5", "FILTROLOTE", {35.190, 27.781, 34.660, 0}, arial(8)));
  band.add(Label("ppLabel25", "Procedência:", {13.758, 31.750, 20.638, 0}, arial(8, true),
                 Alignment::Right));
  constexpr Bounds kOrigins{35.190, 31.750, 140.229, 0};
  ppLblProcedencia = &band.add(Label("ppLblProcedencia", "", kOrigins, arial(8)));
  constexpr Bounds kSif{266.171, 30.956, 4.390, 0};
  DataField& sif =
      band.add(DataField("ppDBText21", "SIF", kSif, arial(8, false, true), Alignment::Right));
  sif.auto_size = true;
  sif.max_width = kSif.left + kSif.width - (kOrigins.left + kOrigins.width);
  sif.cut_keeps_start = true;
  band.add(Shape("ppShape7", {275.167, 28.840, 8.731, 6.615}, kSilver, 0));
  band.add(
      Label("ppLabel10", "R03", {275.696, 30.163, 7.144, 0}, arial(11, true), Alignment::Right));
}

void ReportRelatorio::add_group_header(Band& band) {
  band.height = 20.373;
  band.add(Shape("ppShape2", {0, 0, kFullWidth, 15.346}, kLightGrey, kPen));
  band.add(Label("ppLabel4", "Lote:", {27.231, 1.323, 6.900, 0}, arial(8, true, true),
                 Alignment::Right));
  band.add(DataField("ppDBText2", "SEQUENCIA", {35.190, 1.323, 10.054, 0}, arial(8, false, true)));
  DataField& destino = band.add(DataField("ppDBText3", "DESTINO", {166.688, 1.323, 114.300, 0},
                                          arial(8, false, true), Alignment::Right));
  destino.cut_keeps_start = true;
  // On a page the lot runs on to, the lot line says so.
  band.add(Label("ppLblContinuacao", "(continuação)", {45.244, 1.323, 0, 0}, arial(8, true, true)))
      .header_print = HeaderPrint::WhenContinued;
  band.add(Label("ppLabel3", "Pecuarista:", {15.875, 5.821, 18.256, 0}, arial(8, true, true),
                 Alignment::Right));
  band.add(
      DataField("ppDBText8", "PECUARISTA", {35.190, 5.821, 113.506, 0}, arial(8, false, true)));
  band.add(Label("ppLabel5", "Propriedade Rural:", {3.969, 10.054, 30.163, 0}, arial(8, true, true),
                 Alignment::Right));
  band.add(DataField("ppDBText10", "PROPRIEDADE_RURAL", {35.190, 10.054, 114.036, 0},
                     arial(8, false, true)));

  struct Heading {
    double left, width;
    const char* text;
    Alignment alignment;
    bool italic;
  };
  static const Heading kHeadings[] = {
      {0, 11.906, "Seq.", Alignment::Right, false},
      {11.642, 31.221, "Número do Brinco", Alignment::Left, false},
      {42.598, 34.925, "SISBOV", Alignment::Left, true},
      {77.258, 33.073, "Idade", Alignment::Left, false},
      {110.066, 28.840, "Sexo", Alignment::Centre, false},
      {138.642, 27.517, "Raça", Alignment::Left, false},
      {165.894, 118.269, "Motivo", Alignment::Centre, false},
  };
  constexpr double kTop = 15.081, kHeight = 5.292, kInset = 0.794;
  // The headings head rows: a page that carries only the lot's totals or reasons has none.
  for (const Heading& heading : kHeadings) {
    const std::string name = std::string("ppCabecalho ") + heading.text;
    band.add(outline(name, {heading.left, kTop, heading.width, kHeight})).header_print =
        HeaderPrint::OverRows;
    band.add(Label(name, heading.text,
                   {heading.left + kInset, kTop + kInset, heading.width - 2 * kInset, 0},
                   arial(9, true, heading.italic), heading.alignment))
        .header_print = HeaderPrint::OverRows;
  }
}

void ReportRelatorio::add_detail() {
  Band& band = ppDetailBand1;
  band.height = 3.969;
  band.dynamic = true;
  struct Column {
    const char* field;
    double left, top, width;
    Alignment alignment;
  };
  static const Column kColumns[] = {
      {"SEQUENCIA_COLUNA", 1.323, 0, 8.996, Alignment::Right},
      {"BRINCO", 13.758, 0, 26.723, Alignment::Centre},
      {"DIA", 43.656, 0, 32.015, Alignment::Centre},
      {"SITUACAO_IDADE", 77.523, 0.529, 32.279, Alignment::Centre},
      {"SITUACAO_SEXO", 111.654, 0, 26.194, Alignment::Centre},
      {"SITUACAO_RACA", 139.965, 0, 25.135, Alignment::Centre},
      {"ANOMALIAS", 168.805, 0, 113.506, Alignment::Left},
  };
  for (const Column& column : kColumns) {
    band.add(DataField(std::string("ppDetalhe ") + column.field, column.field,
                       {column.left, column.top, column.width, 2.879}, arial(7), column.alignment));
  }
  for (double x : {0.0, 11.642, 42.598, 77.258, 110.067, 138.642, 165.894, 283.898}) {
    band.add(Line::band_high("ppRegua", x, kPen));
  }
}

void ReportRelatorio::add_group_footer(DataPipeline& ppBDEPipeline2) {
  Band& band = ppGroupFooterBand1;
  band.height = 14.817;
  band.dynamic = true;
  band.add(outline("ppShape9", {0, 0, kFullWidth, 6.350}));
  band.add(Label("ppLabel9", "Total Conforme:", {2.117, 1.058, 25.135, 0}, arial(8, true),
                 Alignment::Right));
  band.add(
      DataField("ppDBText12", "TOTAL_CONFORME", {28.575, 1.058, 26.194, 0}, arial(8, false, true)));
  band.add(Label("ppLabel11", "Total Não Conforme:", {74.083, 1.058, 30.692, 0}, arial(8, true),
                 Alignment::Right));
  band.add(DataField("ppDBText14", "TOTAL_NAO_CONFORME", {105.834, 1.058, 26.194, 0},
                     arial(8, false, true)));

  SubReport& sub =
      band.add(SubReport("ppSubReport1", {0, 8.467, kFullWidth, 6.350}, ppBDEPipeline2));
  ppSubReport1 = &sub;
  sub.keep_together = true;
  sub.title.height = 7.673;
  sub.title.add(Shape("ppTituloFundo", {0, 0, 188.384, 7.673}, kLightGrey, kPen));
  sub.title.add(Label("ppTituloMotivo", "Motivo Desclassificação", {2.646, 2.117, 0, 0}, arial(8)));
  sub.title.add(Label("ppTituloTotal", "Total", {177.800, 2.117, 0, 0}, arial(8)));
  sub.title.add(Line::band_high("ppTituloRegua", 173.302, kPen));
  sub.detail.height = 4.763;
  sub.detail.add(DataField("ppDBTextMotivo", "MOTIVO", {2.117, 0.794, 167.746, 0}, arial(8)));
  sub.detail.add(
      DataField("ppDBTextQtde", "QTDE", {176.213, 0.794, 7.938, 0}, arial(8), Alignment::Right));
  for (double x : {0.0, 173.302, 188.119})
    sub.detail.add(Line::band_high("ppMotivoRegua", x, kPen));
  sub.summary.height = 2.117;
  sub.summary.add(Line("ppMotivoFecho", {0, 0, 188.384, 0}, kPen));
}

void ReportRelatorio::add_summary() {
  Band& band = report.summary;
  band.height = 23.813;
  constexpr double kTop = 6.615, kHeight = 15.081, kWidth = 80.169;
  band.add(Shape("ppResumoFundo", {0, kTop, 35.719, kHeight}, kGrey, 0));
  band.add(outline("ppResumoCaixa", {0, kTop, kWidth, kHeight}));
  band.add(Line("ppResumoRegua", {35.454, kTop, 0, kHeight}, kPen));
  band.add(Line("ppResumoLinha1", {0, 11.377, kWidth, 0}, kPen));
  band.add(Line("ppResumoLinha2", {0, 15.875, kWidth, 0}, kPen));
  struct Total {
    const char* label;
    double left;
    const char* field;
    double top;
  };
  static const Total kTotals[] = {
      {"Conforme", 13.494, "TOTAL_GERAL_CONFORME", 7.673},
      {"Não Conforme", 8.202, "TOTAL_GERAL_NAO_CONFORME", 12.171},
      {"Total", 20.108, "TOTAL_GERAL", 16.669},
  };
  for (const Total& total : kTotals) {
    band.add(Label(std::string("ppResumo ") + total.label, total.label,
                   {total.left, total.top, 0, 0}, arial(8, true), Alignment::Right));
    band.add(DataField(std::string("ppResumo ") + total.field, total.field,
                       {47.361, total.top, 26.194, 0}, arial(8), Alignment::Right));
  }
}

// Where the rows would be on the page of a run without animals, so the paper says that the
// choices in its header found none.
void ReportRelatorio::add_no_data() {
  Band& band = report.no_data;
  band.height = 7.938;
  band.add(Label("ppLblNenhumAnimal", "Nenhum animal abatido para os filtros escolhidos.",
                 {1.323, 2.117, 0, 0}, arial(9, true)));
}

void ReportRelatorio::add_page_footer() {
  Band& band = report.page_footer;
  band.height = 6.879;
  band.add(Line("ppRodapeRegua", {0, 0, kFullWidth, 0}, kPen));
  band.add(
      Label("ppLabel17", "BRIMVALE - Software", {0, 0.529, 0, 0}, {"Verdana", 9, false, false}));
  band.add(Label("ppLabel22", "Usuário:", {95.250, 0.529, 0, 0}, arial(10)));
  ppDBText18 = &band.add(DataField("ppDBText18", "USUARIO", {109.273, 0.529, 0, 0}, arial(10)));
  band.add(Label("ppLabel18", "Emissão:", {210.873, 0.529, 0, 0}, arial(10)));
  band.add(SystemVariable("ppSystemVariable2", SystemVariable::Kind::PrintDateTime,
                          {226.219, 0.529, 0, 0}, arial(10)));
  band.add(Label("ppLabel23", "Página:", {260.880, 0.265, 0, 0}, arial(10)));
  // The page number ends at the right margin.
  band.add(SystemVariable("ppSystemVariable3", SystemVariable::Kind::PageNumber,
                          {273.580, 0.265, kFullWidth - 273.580, 0}, arial(10), Alignment::Right));
}

}  // namespace calha
