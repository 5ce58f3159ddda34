// Small hand-made plant databases for the report queries: a builder that inserts one row per call,
// in foreign-key order, with the defaults a case does not care about, and runners for the four
// queries that set their parameters the way the report screen and the layout do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/date_time.h"
#include "core/value.h"
#include "data/connection.h"
#include "data/data_set.h"
#include "tests/support/plant_fixture.h"

namespace calha::test {

using Id = std::int64_t;
using OptionalText = std::optional<std::string>;

DateTime slaughter_day();  // the day every case slaughters on unless it says otherwise

struct CompanyRow {
  int code = 1;
  OptionalText sif = "1234";
  OptionalText cidade = "Barretos";
  OptionalText uf = "SP";
};

struct LineRow {
  int company = 1;
  std::string descricao = "Abate Bovinos";
  std::string tipo_processo = "M";
  int ativa = 1;
  OptionalText sif = "2500";
  OptionalText local_producao = "Unidade Barretos";
};

struct ReasonRow {
  std::string sigla{};
  int codigo = 0;
  std::string descricao{};
  OptionalText sigla_etiqueta{};
  std::string visibilidade = "P";
  int visib_calha = 1;
};

struct OrderRow {
  int company = 1;
  std::optional<Id> line{};
  std::optional<Id> owner{};    // ID_ENTIDADE_PROPRIETARIO
  std::optional<Id> rancher{};  // ID_ENTIDADE_PECUARISTA
  std::optional<Id> farm{};
};

struct LotRow {
  Id order = 0;
  int sequencia = 1;
  std::optional<Id> destination{};
  std::optional<DateTime> data{};  // the slaughter day when not given
  std::optional<int> numero_lote{};
};

struct DiaRow {
  std::string numero{};
  OptionalText motivo{};
  int desclassificado = 0;
};

struct AnimalRow {
  Id lot = 0;
  int sequencia_abate = 1;
  std::optional<Id> idade{};
  std::optional<Id> raca{};
  OptionalText sexo = "M";
  OptionalText resultado = "EX";
  OptionalText motivo{};
  std::optional<Id> dia{};
  OptionalText brinco{};
  std::optional<DateTime> data{};  // the slaughter day when not given
};

// The records most cases share: company 1 with one active slaughter line, an age class, a breed,
// a traced destination "UE", an owner, a rancher and a farm in a town.
struct BasicPlant {
  int company = 1;
  Id line = 0;
  Id age = 0;
  Id breed = 0;
  Id destination = 0;
  Id owner = 0;
  Id rancher = 0;
  Id farm = 0;
};

struct RelatorioParams {
  Id linha = 0;
  int situacao = 2;  // 0 "Conforme", 1 "Não Conforme", 2 "Todas"
  int sequencia = 0;
  int filtrar_procedencia = 0;
  std::optional<DateTime> data{};  // the slaughter day when not given
};

class ReportQueryFixture {
 public:
  // tag: tells apart the database files of cases that run inside one test. day: a generated day
  // to query instead of an empty database (the builder's rows would then clash with its keys).
  explicit ReportQueryFixture(const std::string& tag = "",
                              std::optional<SampleDayOptions> day = std::nullopt);

  Connection& connection() { return connection_; }
  const PlantFixture& plant() const { return plant_; }

  void company(const CompanyRow& row);
  Id line(const LineRow& row);
  Id town(const std::string& nome, const std::string& uf);
  Id entity(const std::string& nome);
  Id farm(const std::string& descricao, std::optional<Id> owner, std::optional<Id> town);
  Id age(const std::string& descricao);
  Id breed(const std::string& descricao);
  void reason(const ReasonRow& row);
  // tipo_destino "P": a person may pick it as an origin.
  Id destination(const std::string& sigla, const std::string& descricao, OptionalText classificacao,
                 OptionalText tipo_destino = "P");
  void destination_reason(Id destination, const std::string& reason, int desclassifica = 1);
  Id order(const OrderRow& row);
  Id receipt(Id order);
  Id gta(Id receipt);
  Id lot(const LotRow& row);
  Id dia(const DiaRow& row);
  Id animal(const AnimalRow& row);
  // Anomalies are recorded at times that follow the order of the calls.
  void anomaly(Id animal, const std::string& reason);

  BasicPlant basic_plant();
  // A purchase order of the basic plant's line with one cattle receipt, and its lot.
  Id basic_lot(const BasicPlant& plant, int sequencia,
               std::optional<Id> destination = std::nullopt);
  // An animal with the basic plant's age class and breed unless the row names others.
  Id basic_animal(const BasicPlant& plant, AnimalRow row);

  void bind_company(int code);
  void origins(const std::vector<std::string>& siglas);  // the key-3 rows of CLAUSULA_IN

  DataSet linhas();
  DataSet lotes(int company, std::optional<DateTime> data = std::nullopt);
  DataSet relatorio(const RelatorioParams& params);
  DataSet legenda(Id lot, int situacao, std::optional<DateTime> data = std::nullopt);

  // A statement with its parameters bound by name.
  void run(const std::string& sql, const std::vector<std::pair<std::string, Value>>& params = {});

 private:
  Id insert(const std::string& table, const std::vector<std::pair<std::string, Value>>& columns);

  PlantFixture plant_;
  Connection connection_;
  Id next_id_ = 1;
};

// The same, on any connection to a plant database: the fixture's runners use its own.
void bind_company(Connection& connection, int code);
void origins(Connection& connection, const std::vector<std::string>& siglas);
DataSet linhas(Connection& connection);
DataSet lotes(Connection& connection, int company, std::optional<DateTime> data = std::nullopt);
DataSet relatorio(Connection& connection, const RelatorioParams& params);
DataSet legenda(Connection& connection, Id lot, int situacao,
                std::optional<DateTime> data = std::nullopt);

// A column of every row, as text; NULL reads "(null)" so that it stands apart from a text.
std::vector<std::string> column_texts(DataSet& data, const std::string& column);
std::vector<std::int64_t> column_numbers(DataSet& data, const std::string& column);
// Every row as its columns' texts joined by "|", in the order of the result.
std::vector<std::string> row_texts(DataSet& data, const std::vector<std::string>& columns);
std::string text_of(const Value& value);

}  // namespace calha::test
