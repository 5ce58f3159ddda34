// The report screen's handlers. Every run of the report starts from the saved text of Q_Relatorio,
// so the situation condition substituted into its marker line never accumulates; the origin codes
// are written to the key-list table under key 3 (this screen's key) at every run, from the lines of
// edtDestinos, so a line deleted from the box stops filtering at the next run.
#include "reports/calha/rrastreabilidade_calha_sangria.h"

#include <stdexcept>

#include "core/text.h"
#include "reports/calha/report_queries.h"
#include "session/clausula_in.h"
#include "session/substitui_sql.h"

namespace calha {
namespace {

constexpr std::int32_t kChaveDestinos = 3;
constexpr const char* kTodas = "< Todas >";
constexpr const char* kSeparadorProcedencia = ", ";

// The report query's stored text, saved when a screen is shown and kept for the life of the
// library: every run puts it back before the situation's substitution.
std::vector<std::string>& saved_relatorio_sql() {
  static std::vector<std::string> text;
  return text;
}

// The condition that takes the place of the /*AND*/ marker for a situation; none for "Todas".
const char* situation_condition(int situacao) {
  switch (situacao) {
    case 0:
      return " AND R.RESULTADO_CLASSIFICACAO <> 'NE'";
    case 1:
      return " AND R.RESULTADO_CLASSIFICACAO = 'NE'";
    default:
      return nullptr;
  }
}

// A combo box's key as a float parameter: an empty box has no number to give.
Value key_as_float(const Value& key) {
  if (key.is_null())
    throw std::invalid_argument("Não é possível converter um valor vazio em número.");
  return Value::float64(key.as_double());
}

Value date_or_null(const std::optional<DateTime>& date) {
  return date ? Value::date_time(*date) : Value::null();
}

// Blank as the edit box's lines count it: nothing but blanks and control characters.
bool blank(const std::string& line) {
  for (unsigned char c : line)
    if (c > ' ') return false;
  return true;
}

}  // namespace

TF_RRastreabilidade_CalhaSangria::TF_RRastreabilidade_CalhaSangria(CalhaSangriaView& view,
                                                                   LookupDialog& TF_PesquisaGlobal7,
                                                                   ReportOutput& ReportRelatorio,
                                                                   Connection& connection)
    : TCF_Print_Form7(view),
      view_(view),
      lookup_(TF_PesquisaGlobal7),
      output_(ReportRelatorio),
      connection_(connection),
      Q_LinhaProducao_(connection, Q_LinhaProducao_SQL()),
      Q_LoteAbate_(connection, Q_LoteAbate_SQL()),
      Q_Relatorio_(connection, Q_Relatorio_SQL()),
      Q_Legenda_(connection, Q_Legenda_SQL()) {
  const auto action = [this](SpeedButton& Sender) { B_VisualizaClick(Sender); };
  B_Visualiza.OnClick = action;
  B_Imprime.OnClick = action;
  FormCreate();
}

void TF_RRastreabilidade_CalhaSangria::FormShow() {
  controls_.data_abate = DateTime::today();
  cds_LinhaProducao_ = Q_LinhaProducao_.open();
  controls_.linha =
      cds_LinhaProducao_.empty() ? Value::null() : cds_LinhaProducao_.field("ID_LINHA_PRODUCAO");
  view_.show_line_list(cds_LinhaProducao_);
  reload_lotes();
  controls_.lote = CDS_LoteAbate_.empty() ? Value::null() : CDS_LoteAbate_.field("SEQUENCIA");
  saved_relatorio_sql() = Q_Relatorio_SQL();
  controls_.situacao = 2;
  view_.show_controls(controls_);
}

void TF_RRastreabilidade_CalhaSangria::DBLookupComboBoxLinhaCloseUp() {
  cds_LinhaProducao_.locate("ID_LINHA_PRODUCAO", controls_.linha);
  reload_lotes();
}

void TF_RRastreabilidade_CalhaSangria::DBLookupComboBoxLinhaExit() { reload_lotes(); }

void TF_RRastreabilidade_CalhaSangria::cxDateEditDataAbateExit() { reload_lotes(); }

void TF_RRastreabilidade_CalhaSangria::reload_lotes() {
  CDS_LoteAbate_.close();
  Q_LoteAbateBeforeOpen();
  CDS_LoteAbate_ = Q_LoteAbate_.open();
  view_.show_lot_list(CDS_LoteAbate_);
}

// The lots of the current line's company: with no line at all, of no company.
void TF_RRastreabilidade_CalhaSangria::Q_LoteAbateBeforeOpen() {
  Q_LoteAbate_.param("codigo_empresa") =
      cds_LinhaProducao_.empty()
          ? Value::null()
          : Value::float64(cds_LinhaProducao_.field("CODIGO_EMPRESA").as_double());
  Q_LoteAbate_.param("data_abate") = date_or_null(controls_.data_abate);
}

void TF_RRastreabilidade_CalhaSangria::b_pesquisaDestinoClick() {
  const Value chosen = lookup_.Open(Pesquisa_Destino_SQL(), 1, 1, 3, pgWordSearch, "");
  if (chosen.is_null()) return;
  const std::string code = chosen.as_text();
  controls_.destinos.push_back(code);
  view_.show_destinos(controls_.destinos);
  InsereClausulaIn(kChaveDestinos, Value::wide_text(code), connection_);
}

void TF_RRastreabilidade_CalhaSangria::collect_destinos() {
  LimpaClausulaIn(kChaveDestinos, connection_);
  filtrarProcedencia_ = 0;
  listaProcedenciaFiltro_.clear();
  for (const std::string& line : controls_.destinos) {
    if (blank(line)) continue;
    InsereClausulaIn(kChaveDestinos, Value::wide_text(line), connection_);
    filtrarProcedencia_ = 1;
    if (!listaProcedenciaFiltro_.empty()) listaProcedenciaFiltro_ += kSeparadorProcedencia;
    listaProcedenciaFiltro_ += line;
  }
  if (blank(listaProcedenciaFiltro_)) listaProcedenciaFiltro_ = kTodas;
}

void TF_RRastreabilidade_CalhaSangria::B_VisualizaClick(SpeedButton& Sender) {
  collect_destinos();
  cds_Relatorio_.close();
  prepare_relatorio(Q_Relatorio_, saved_relatorio_sql(), controls_, filtrarProcedencia_);
  cds_Relatorio_ = Q_Relatorio_.open();
  output_.print(&Sender == &B_Visualiza ? DeviceType::Screen : DeviceType::Printer, *this);
}

std::string TF_RRastreabilidade_CalhaSangria::usuario() const {
  const std::string name = connection_.param("User_Name");
  const auto first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return to_upper_ascii(name.substr(first, name.find_last_not_of(' ') - first + 1));
}

DataSet& TF_RRastreabilidade_CalhaSangria::refresh_legenda(const Value& id_lote_abate) {
  cds_Legenda_.close();
  prepare_legenda(Q_Legenda_, id_lote_abate, controls_);
  cds_Legenda_ = Q_Legenda_.open();
  return cds_Legenda_;
}

void prepare_relatorio(Query& Q_Relatorio, const std::vector<std::string>& sql,
                       const CalhaSangriaControls& controls, std::int16_t filtrarProcedencia) {
  Q_Relatorio.set_sql(sql);
  if (const char* condition = situation_condition(controls.situacao))
    SubstituiSQL(Q_Relatorio, "/*AND*/", condition);
  Q_Relatorio.param("ID_LINHA_PRODUCAO") = key_as_float(controls.linha);
  Q_Relatorio.param("DATA_ABATE") = date_or_null(controls.data_abate);
  Q_Relatorio.param("SITUACAO") = Value::int32(controls.situacao);
  Q_Relatorio.param("SEQUENCIA") = key_as_float(controls.lote);
  Q_Relatorio.param("filtrarProcedencia") = Value::int32(filtrarProcedencia);
}

void prepare_legenda(Query& Q_Legenda, const Value& id_lote_abate,
                     const CalhaSangriaControls& controls) {
  Q_Legenda.param("DATA_ABATE") = date_or_null(controls.data_abate);
  Q_Legenda.param("ID_LOTE_ABATE") = key_as_float(id_lote_abate);
  Q_Legenda.param("SITUACAO") = Value::float64(controls.situacao);
}

}  // namespace calha
