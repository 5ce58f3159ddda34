// Builds the benchmarks' slaughter day in a fresh temporary folder and reads it once through the
// report's own queries on the embedded driver, with the session role set as the library sets it,
// so that the benchmarks time the report engine over rows the real query produced.
#include "bench/report_day.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "data/connection.h"
#include "data/query.h"
#include "data/sqlite/sqlite_session.h"
#include "plantdb/extension.h"
#include "plantdb/plant_database.h"
#include "reports/calha/report_queries.h"
#include "session/global_library.h"
#include "session/logotipo_empresa.h"

namespace calha::bench {
namespace {

// Used both when the database is created and when the benchmark logs on, so the two must stay
// equal.
constexpr const char* kPassword = "bench-user-password";

// Opens the statement and returns the first column of its first row; a statement that yields
// nothing throws runtime_error carrying the SQL, so a day without the expected rows fails the load
// rather than reading an empty set.
Value first_value(Connection& connection, const std::string& sql) {
  Query query(connection, {sql});
  DataSet rows = query.open();
  if (rows.empty()) throw std::runtime_error("no rows: " + sql);
  rows.first();
  return rows.field(std::size_t{0});
}

}  // namespace

ReportDay load_report_day(int animals) {
  const DateTime day = DateTime::from_date(2026, 12, 14);
  // The animal count and a steady-clock tick make up the name, so loads of different sizes, or
  // repeated loads, get distinct folders.
  const auto folder = std::filesystem::temp_directory_path() /
                      ("calha_bench_" + std::to_string(animals) + "_" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  ::setenv("CALHA_ROLE_PASSWORD", "BENCHROLEPW", 1);
  // The embedded driver's sessions get the plant database's functions (logon, lot texts, ...).
  set_embedded_database_functions([](sqlite3* db) { register_plantdb_functions(db); });
  PlantDatabaseOptions options;
  options.path = (folder / "day.db").string();
  options.user_password = kPassword;
  options.role_password = "BENCHROLEPW";
  options.day = SampleDayOptions{day, animals, 5};
  // Writes the database at options.path with the generated day before any connection opens it.
  create_plant_database(options);

  ReportDay result;
  result.animals = animals;
  {
    // The inner scope ends this connection before remove_all deletes the folder that holds its
    // file.
    Connection connection;
    connection.set_param("Database", "sqlite:" + options.path);
    connection.set_param("User_Name", options.user);
    connection.set_param("Password", kPassword);
    connection.set_after_connect(set_database_role);  // the session's role, as the library's
    // ORDER BY COUNT(*) DESC puts the production line with the most slaughter records first, and
    // first_value keeps only that row.
    const Value line = first_value(
        connection,
        "SELECT O.ID_LINHA_PRODUCAO FROM TORVA_PEC.REGISTRO_ABATE R, TORVA_PEC.LOTE_ABATE L, "
        "TORVA_PEC.ORDEM_COMPRA_GADO O WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND "
        "L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO GROUP BY O.ID_LINHA_PRODUCAO "
        "ORDER BY COUNT(*) DESC");
    const Value company = first_value(connection,
                                      "SELECT CODIGO_EMPRESA FROM TORVA_PCP.LINHA_PRODUCAO "
                                      "WHERE ID_LINHA_PRODUCAO = " +
                                          line.as_text());
    // Sets the line's company on the session before the logo and report queries run on it.
    Query bind(connection, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:EMPRESA); END;"});
    bind.param("EMPRESA") = company;
    bind.exec();
    // When no logo comes back, result.logo stays null.
    if (auto logo = LogotipoEmpresa(connection)) {
      result.logo = std::make_shared<const Image>(std::move(*logo));
    }

    Query relatorio(connection, Q_Relatorio_SQL());
    relatorio.param("ID_LINHA_PRODUCAO") = Value::float64(line.as_double());
    relatorio.param("DATA_ABATE") = Value::date_time(day);
    relatorio.param("SITUACAO") = Value::int32(2);
    relatorio.param("SEQUENCIA") = Value::float64(0);
    relatorio.param("filtrarProcedencia") = Value::int16(0);
    // The clock brackets open() alone; the setup statements above have already run.
    const auto start = std::chrono::steady_clock::now();
    result.relatorio = relatorio.open();
    result.query_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    Query legenda(connection, Q_Legenda_SQL());
    legenda.param("DATA_ABATE") = Value::date_time(day);
    legenda.param("SITUACAO") = Value::float64(2);
    DataSet& rows = result.relatorio;
    // Walks the report rows once; empty() is checked first, so an empty result runs no iteration,
    // and the walk leaves the cursor at the end.
    for (rows.first(); !rows.empty() && !rows.eof(); rows.next()) {
      const std::int64_t lot = rows.field("ID_LOTE_ABATE").as_int64();
      // A lot already read is skipped, so each lot's reasons are queried only once, however many
      // of its rows follow.
      if (result.legendas.count(lot)) continue;
      legenda.param("ID_LOTE_ABATE") = Value::float64(static_cast<double>(lot));
      result.legendas.emplace(lot, legenda.open());
    }
  }
  // Removes the temporary database once everything has been read from it.
  std::filesystem::remove_all(folder);
  return result;
}

}  // namespace calha::bench
