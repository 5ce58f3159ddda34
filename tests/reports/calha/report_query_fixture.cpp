// Rows go in through the data layer as Oracle INSERTs with bound values, on the same connection
// the queries run on. Surrogate keys come from one counter shared by every table, so that a join
// on the wrong key cannot match by coincidence.
#include "tests/reports/calha/report_query_fixture.h"

#include "data/query.h"
#include "reports/calha/report_queries.h"
#include "reports/calha/rrastreabilidade_calha_sangria.h"
#include "session/clausula_in.h"

namespace calha::test {
namespace {

// A missing text is bound as SQL NULL, not as an empty string.
Value text_or_null(const OptionalText& text) {
  return text ? Value::wide_text(*text) : Value::null();
}

Value id_or_null(const std::optional<Id>& id) { return id ? Value::int64(*id) : Value::null(); }

// The screen's controls as a run of the report reads them.
CalhaSangriaControls controls_for(std::optional<DateTime> data, int situacao) {
  CalhaSangriaControls controls;
  controls.data_abate = data.value_or(slaughter_day());
  controls.situacao = situacao;
  return controls;
}

}  // namespace

// Rows inserted without a date and queries run without one both land on this day, so they meet by
// default.
DateTime slaughter_day() { return DateTime::from_date(2026, 12, 14); }

// The plant is configured on the connection before any insert or query can use it.
ReportQueryFixture::ReportQueryFixture(const std::string& tag, std::optional<SampleDayOptions> day)
    : plant_(day, tag) {
  plant_.configure(connection_);
}

// Runs one statement, binding each pair by its marker name, and reads no result.
void ReportQueryFixture::run(const std::string& sql,
                             const std::vector<std::pair<std::string, Value>>& params) {
  Query statement(connection_, {sql});
  for (const auto& [name, value] : params) statement.param(name) = value;
  statement.exec();
}

// Builds the column list and a matching ":name" marker for each column in order. For example,
// columns {A, B} give "INSERT INTO T (A, B) VALUES (:A, :B)". The returned id is the first
// column's value, so callers that want a key put it first. The list must not be empty, because
// front() is read.
Id ReportQueryFixture::insert(const std::string& table,
                              const std::vector<std::pair<std::string, Value>>& columns) {
  std::string names, markers;
  for (const auto& [name, value] : columns) {
    // The separator is left out before the first name only, so the list has no leading comma.
    names += (names.empty() ? "" : ", ") + name;
    markers += (markers.empty() ? ":" : ", :") + name;
  }
  run("INSERT INTO " + table + " (" + names + ") VALUES (" + markers + ")", columns);
  return columns.front().second.as_int64();
}

// Takes no key from the counter; the row is keyed by its code. The company name is derived from
// the code, so code 1 becomes "Empresa 1".
void ReportQueryFixture::company(const CompanyRow& row) {
  insert("TORVA_FIS.EMPRESA",
         {{"CODIGO_EMPRESA", Value::int32(row.code)},
          {"RAZAO_SOCIAL", Value::wide_text("Empresa " + std::to_string(row.code))},
          {"SIF", text_or_null(row.sif)},
          {"CIDADE", text_or_null(row.cidade)},
          {"UF", text_or_null(row.uf)}});
}

// This and the other id-returning inserts draw their key from next_id_. As a result, no two rows
// in any tables share a key.
Id ReportQueryFixture::line(const LineRow& row) {
  return insert("TORVA_PCP.LINHA_PRODUCAO", {{"ID_LINHA_PRODUCAO", Value::int64(next_id_++)},
                                             {"CODIGO_EMPRESA", Value::int32(row.company)},
                                             {"DESCRICAO", Value::wide_text(row.descricao)},
                                             {"TIPO_PROCESSO", Value::wide_text(row.tipo_processo)},
                                             {"ATIVA", Value::int32(row.ativa)},
                                             {"SIF", text_or_null(row.sif)},
                                             {"LOCAL_PRODUCAO", text_or_null(row.local_producao)}});
}

Id ReportQueryFixture::town(const std::string& nome, const std::string& uf) {
  return insert("TORVA_VEN.CIDADE", {{"ID_CIDADE", Value::int64(next_id_++)},
                                     {"NOME", Value::wide_text(nome)},
                                     {"UF", Value::wide_text(uf)}});
}

Id ReportQueryFixture::entity(const std::string& nome) {
  return insert("TORVA_VEN.ENTIDADE",
                {{"ID_ENTIDADE", Value::int64(next_id_++)}, {"NOME", Value::wide_text(nome)}});
}

Id ReportQueryFixture::farm(const std::string& descricao, std::optional<Id> owner,
                            std::optional<Id> town) {
  return insert("TORVA_PEC.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", Value::int64(next_id_++)},
                                                {"DESCRICAO", Value::wide_text(descricao)},
                                                {"ID_ENTIDADE", id_or_null(owner)},
                                                {"ID_CIDADE", id_or_null(town)}});
}

Id ReportQueryFixture::age(const std::string& descricao) {
  return insert("TORVA_PEC.IDADE", {{"ID_IDADE", Value::int64(next_id_++)},
                                    {"DESCRICAO", Value::wide_text(descricao)}});
}

Id ReportQueryFixture::breed(const std::string& descricao) {
  return insert("TORVA_PEC.RACA", {{"ID_RACA", Value::int64(next_id_++)},
                                   {"DESCRICAO", Value::wide_text(descricao)}});
}

// Written as a plain statement with no surrogate key. The sigla is what destination_reason, dia,
// animal and anomaly refer to.
void ReportQueryFixture::reason(const ReasonRow& row) {
  run("INSERT INTO TORVA_PEC.MOTIVO_DESCLASSIFICACAO "
      "(SIGLA, CODIGO, DESCRICAO, SIGLA_ETIQUETA, VISIBILIDADE, VISIB_CALHA) "
      "VALUES (:SIGLA, :CODIGO, :DESCRICAO, :SIGLA_ETIQUETA, :VISIBILIDADE, :VISIB_CALHA)",
      {{"SIGLA", Value::wide_text(row.sigla)},
       {"CODIGO", Value::int32(row.codigo)},
       {"DESCRICAO", Value::wide_text(row.descricao)},
       {"SIGLA_ETIQUETA", text_or_null(row.sigla_etiqueta)},
       {"VISIBILIDADE", Value::wide_text(row.visibilidade)},
       {"VISIB_CALHA", Value::int32(row.visib_calha)}});
}

Id ReportQueryFixture::destination(const std::string& sigla, const std::string& descricao,
                                   OptionalText classificacao, OptionalText tipo_destino) {
  return insert("TORVA_PEC.DESTINO_ABATE",
                {{"ID_DESTINO_ABATE", Value::int64(next_id_++)},
                 {"SIGLA", Value::wide_text(sigla)},
                 {"DESCRICAO", Value::wide_text(descricao)},
                 {"CLASSIFICACAO_RASTREABILIDADE", text_or_null(classificacao)},
                 {"TIPO_DESTINO", text_or_null(tipo_destino)}});
}

// A link row whose first column is the destination's key. The id insert returns is dropped.
void ReportQueryFixture::destination_reason(Id destination, const std::string& reason,
                                            int desclassifica) {
  insert("TORVA_PEC.DESTINO_ABATE_MOTIVO", {{"ID_DESTINO_ABATE", Value::int64(destination)},
                                            {"MOTIVO_DESCLASSIFICACAO", Value::wide_text(reason)},
                                            {"DESCLASSIFICA", Value::int32(desclassifica)}});
}

Id ReportQueryFixture::order(const OrderRow& row) {
  return insert("TORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", Value::int64(next_id_++)},
                                                {"CODIGO_EMPRESA", Value::int32(row.company)},
                                                {"ID_LINHA_PRODUCAO", id_or_null(row.line)},
                                                {"ID_ENTIDADE_PROPRIETARIO", id_or_null(row.owner)},
                                                {"ID_ENTIDADE_PECUARISTA", id_or_null(row.rancher)},
                                                {"ID_PROPRIEDADE_RURAL", id_or_null(row.farm)}});
}

Id ReportQueryFixture::receipt(Id order) {
  return insert("TORVA_PEC.RECEBIMENTO_GADO", {{"ID_RECEBIMENTO_GADO", Value::int64(next_id_++)},
                                               {"ID_ORDEM_COMPRA_GADO", Value::int64(order)}});
}

// The key is taken before the insert so that the GTA number is the key's text, e.g. id 12 gives
// "12".
Id ReportQueryFixture::gta(Id receipt) {
  const Id id = next_id_++;
  return insert("TORVA_PEC.GTA", {{"ID_GTA", Value::int64(id)},
                                  {"ID_RECEBIMENTO_GADO", Value::int64(receipt)},
                                  {"NUMERO_GTA", Value::wide_text(std::to_string(id))}});
}

Id ReportQueryFixture::lot(const LotRow& row) {
  return insert("TORVA_PEC.LOTE_ABATE",
                {{"ID_LOTE_ABATE", Value::int64(next_id_++)},
                 {"ID_ORDEM_COMPRA_GADO", Value::int64(row.order)},
                 {"DATA", Value::date_time(row.data.value_or(slaughter_day()))},
                 {"SEQUENCIA", Value::int32(row.sequencia)},
                 {"NUMERO_LOTE", row.numero_lote ? Value::int32(*row.numero_lote) : Value::null()},
                 {"ID_DESTINO_ABATE", id_or_null(row.destination)}});
}

Id ReportQueryFixture::dia(const DiaRow& row) {
  return insert("TORVA_PEC.DIA", {{"ID_DIA", Value::int64(next_id_++)},
                                  {"NUMERO_DIA", Value::wide_text(row.numero)},
                                  {"MOTIVO_DESCLASSIFICACAO", text_or_null(row.motivo)},
                                  {"DESCLASSIFICADO", Value::int32(row.desclassificado)}});
}

// The key is reserved first so that a missing ear tag can default to "BR" plus the key, e.g. id 15
// gives "BR15".
Id ReportQueryFixture::animal(const AnimalRow& row) {
  const Id id = next_id_++;
  return insert(
      "TORVA_PEC.REGISTRO_ABATE",
      {{"ID_REGISTRO_ABATE", Value::int64(id)},
       {"ID_LOTE_ABATE", Value::int64(row.lot)},
       {"DATA_ABATE", Value::date_time(row.data.value_or(slaughter_day()))},
       {"SEQUENCIA_ABATE", Value::int32(row.sequencia_abate)},
       {"NUMERO_BRINCO", Value::wide_text(row.brinco.value_or("BR" + std::to_string(id)))},
       {"SEXO", text_or_null(row.sexo)},
       {"ID_IDADE", id_or_null(row.idade)},
       {"ID_RACA", id_or_null(row.raca)},
       {"ID_DIA", id_or_null(row.dia)},
       {"RESULTADO_CLASSIFICACAO", text_or_null(row.resultado)},
       {"MOTIVO_DESCLASSIFICACAO", text_or_null(row.motivo)}});
}

// DATA_HORA is slaughter_day plus id/1440.0 of a day, so anomalies inserted later get later times.
// For example, id 720 lands half a day after the slaughter day's start.
void ReportQueryFixture::anomaly(Id animal, const std::string& reason) {
  const Id id = next_id_++;
  insert("TORVA_PEC.HISTORICO_ANOMALIA",
         {{"ID_HISTORICO_ANOMALIA", Value::int64(id)},
          {"ID_REGISTRO_ABATE", Value::int64(animal)},
          {"MOTIVO_DESCLASSIFICACAO", Value::wide_text(reason)},
          {"DATA_HORA", Value::date_time(DateTime(slaughter_day().days() + id / 1440.0))}});
}

// Inserts one of each row a lot needs. The farm's town is inserted just before the farm itself,
// because it is an argument evaluated first. Each call draws its key from the counter in this
// order.
BasicPlant ReportQueryFixture::basic_plant() {
  BasicPlant plant;
  company({});
  plant.line = line({});
  plant.age = age("12 a 24 meses");
  plant.breed = breed("Nelore");
  plant.destination = destination("UE", "União Europeia", "UE");
  plant.owner = entity("Agropecuária Boa Vista Ltda");
  plant.rancher = entity("João da Silva");
  plant.farm = farm("Fazenda Boa Vista", plant.owner, town("Araçatuba", "SP"));
  return plant;
}

// Each lot gets its own purchase order and receipt. The destination defaults to the plant's, and
// the lot number is 1000 plus the sequence, so sequence 2 gives 1002.
Id ReportQueryFixture::basic_lot(const BasicPlant& plant, int sequencia,
                                 std::optional<Id> destination) {
  const Id purchase = order({.company = plant.company,
                             .line = plant.line,
                             .owner = plant.owner,
                             .rancher = plant.rancher,
                             .farm = plant.farm});
  receipt(purchase);
  return lot({.order = purchase,
              .sequencia = sequencia,
              .destination = destination.value_or(plant.destination),
              .numero_lote = 1000 + sequencia});
}

// Only an unset age or breed is filled from the plant; values the caller gave are kept.
Id ReportQueryFixture::basic_animal(const BasicPlant& plant, AnimalRow row) {
  if (!row.idade) row.idade = plant.age;
  if (!row.raca) row.raca = plant.breed;
  return animal(row);
}

void ReportQueryFixture::bind_company(int code) { test::bind_company(connection_, code); }

void ReportQueryFixture::origins(const std::vector<std::string>& siglas) {
  test::origins(connection_, siglas);
}

DataSet ReportQueryFixture::linhas() { return test::linhas(connection_); }

DataSet ReportQueryFixture::lotes(int company, std::optional<DateTime> data) {
  return test::lotes(connection_, company, data);
}

DataSet ReportQueryFixture::relatorio(const RelatorioParams& params) {
  return test::relatorio(connection_, params);
}

DataSet ReportQueryFixture::legenda(Id lot, int situacao, std::optional<DateTime> data) {
  return test::legenda(connection_, lot, situacao, data);
}

// Calls the package procedure SET_EMPRESA with the code on the given connection, so it applies to
// whatever later runs there.
void bind_company(Connection& connection, int code) {
  Query statement(connection, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"});
  statement.param("empresa") = Value::float64(code);
  statement.exec();
}

// Clears IN-clause list 3 before filling it, so earlier siglas never linger. An empty vector
// leaves the list cleared.
void origins(Connection& connection, const std::vector<std::string>& siglas) {
  LimpaClausulaIn(3, connection);
  for (const auto& sigla : siglas) InsereClausulaIn(3, Value::wide_text(sigla), connection);
}

DataSet linhas(Connection& connection) { return Query(connection, Q_LinhaProducao_SQL()).open(); }

DataSet lotes(Connection& connection, int company, std::optional<DateTime> data) {
  Query query(connection, Q_LoteAbate_SQL());
  query.param("codigo_empresa") = Value::float64(company);
  query.param("data_abate") = Value::date_time(data.value_or(slaughter_day()));
  return query.open();
}

// Goes through prepare_relatorio, the same preparation the screen's run uses, rather than binding
// parameters itself. The line and lot controls come from the params, and the origin flag is
// narrowed to 16 bits.
DataSet relatorio(Connection& connection, const RelatorioParams& params) {
  CalhaSangriaControls controls = controls_for(params.data, params.situacao);
  controls.linha = Value::int64(params.linha);
  controls.lote = Value::int32(params.sequencia);
  Query query(connection);
  prepare_relatorio(query, Q_Relatorio_SQL(), controls,
                    static_cast<std::int16_t>(params.filtrar_procedencia));
  return query.open();
}

// Prepared through prepare_legenda, taking the lot's key and the same default date and situation
// as the report.
DataSet legenda(Connection& connection, Id lot, int situacao, std::optional<DateTime> data) {
  Query query(connection, Q_Legenda_SQL());
  prepare_legenda(query, Value::int64(lot), controls_for(data, situacao));
  return query.open();
}

// Renders NULL as "(null)" so that it stays distinct from an empty text in assertions.
std::string text_of(const Value& value) { return value.is_null() ? "(null)" : value.as_text(); }

std::vector<std::string> column_texts(DataSet& data, const std::string& column) {
  std::vector<std::string> texts;
  // Rewinds first, so the set's earlier position does not matter. The empty check stops before eof
  // is read on a set with no rows.
  for (data.first(); !data.empty() && !data.eof(); data.next())
    texts.push_back(text_of(data.field(column)));
  return texts;
}

std::vector<std::int64_t> column_numbers(DataSet& data, const std::string& column) {
  std::vector<std::int64_t> numbers;
  for (data.first(); !data.empty() && !data.eof(); data.next())
    numbers.push_back(data.field(column).as_int64());
  return numbers;
}

// Joins each row's chosen columns with "|". For example, columns {A, B} holding "x" and NULL give
// "x|(null)".
std::vector<std::string> row_texts(DataSet& data, const std::vector<std::string>& columns) {
  std::vector<std::string> rows;
  for (data.first(); !data.empty() && !data.eof(); data.next()) {
    std::string row;
    for (std::size_t i = 0; i < columns.size(); ++i)
      row += (i == 0 ? "" : "|") + text_of(data.field(columns[i]));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace calha::test
