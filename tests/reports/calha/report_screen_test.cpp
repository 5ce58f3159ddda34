// The report screen's presenter as a person drives it: showing the screen, the lot list kept in
// step with line and date, the origin button, the two report buttons through the guard, the
// errors that stop an action, and two sessions that keep their origins apart.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/query.h"
#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "reports/calha/report_queries.h"
#include "tests/lookup/pesquisa_fakes.h"
#include "tests/reports/calha/report_screen_fakes.h"
#include "tests/support/failure_text.h"

namespace calha {
namespace {

using test::BasicPlant;
using test::Id;
using test::ReportQueryFixture;
using test::ScreenUnderTest;
using test::Texts;
using Numbers = std::vector<std::int64_t>;

// The key-3 rows of the session's key-list table, in the order written.
Texts key_list(Connection& connection) {
  DataSet d = Query(connection, {"SELECT CARACTER FROM TORVA.CLAUSULA_IN WHERE CHAVE = 3 "
                                 "ORDER BY ROWID"})
                  .open();
  return test::column_texts(d, "CARACTER");
}

// A person who takes the first row the dialog lists, running the caller's SELECT wrapped as the
// dialog wraps it.
Value first_row_of(Connection& connection, const std::string& sql) {
  DataSet d = Query(connection, {"SELECT * FROM (", sql, ")", "/* Clausula WHERE */",
                                 "/* Clausula ORDER BY */"})
                  .open();
  return d.empty() ? Value::null() : d.field(std::size_t{0});
}

// Company 1 (bound) with the line "Abate Bovinos" and three lots on the slaughter day; company 2
// with a line whose description sorts first and one lot; destinations UE and CN that a person may
// pick, and MI that is internal.
class ReportScreen : public ::testing::Test {
 protected:
  ReportScreen() : ui_(fx_.connection()) {
    plant_ = fx_.basic_plant();
    fx_.company({.code = 2});
    other_line_ = fx_.line({.company = 2, .descricao = "Abate A"});
    cn_ = fx_.destination("CN", "China", "SISBOV");
    fx_.destination("MI", "Mercado Interno", std::nullopt, "I");
    for (int sequencia : {1, 2, 3})
      fx_.basic_animal(plant_, {.lot = fx_.basic_lot(plant_, sequencia,
                                                     sequencia == 2 ? cn_ : plant_.destination),
                                .sequencia_abate = sequencia});
    const Id order =
        fx_.order({.company = 2, .line = other_line_, .owner = plant_.owner, .farm = plant_.farm});
    fx_.receipt(order);
    fx_.lot({.order = order, .sequencia = 1, .destination = plant_.destination});
    fx_.bind_company(1);
  }

  // Shows the screen and moves to the slaughter day as a person does: typing the date and leaving
  // the box.
  void show_on_slaughter_day() {
    screen().FormShow();
    screen().controls().data_abate = test::slaughter_day();
    screen().cxDateEditDataAbateExit();
  }

  TF_RRastreabilidade_CalhaSangria& screen() { return ui_.screen; }

  ReportQueryFixture fx_;
  BasicPlant plant_;
  Id other_line_ = 0;
  Id cn_ = 0;
  ScreenUnderTest ui_;
};

TEST_F(ReportScreen, ShowingTheScreenPutsTodayTheBoundCompanysFirstLineAllLotsAndTodas) {
  screen().FormShow();
  EXPECT_EQ(ui_.window.lines_listed, (Texts{"Abate Bovinos", "Abate A"}));
  ASSERT_TRUE(ui_.window.shown);
  const CalhaSangriaControls& shown = *ui_.window.shown;
  EXPECT_EQ(shown.data_abate, DateTime::today());
  EXPECT_EQ(shown.linha.as_int64(), plant_.line);
  EXPECT_EQ(shown.lote.as_int64(), 0);
  EXPECT_EQ(shown.situacao, 2);
  EXPECT_TRUE(shown.destinos.empty());
  EXPECT_EQ(ui_.window.lots_listed, Numbers{0});  // nothing slaughtered today
}

TEST_F(ReportScreen, TheLotListFollowsTheLinesCompanyAndTheDateAndKeepsTheChosenLot) {
  show_on_slaughter_day();
  EXPECT_EQ(ui_.window.lots_listed, (Numbers{0, 1, 2, 3}));

  screen().controls().lote = Value::int64(3);
  screen().controls().linha = Value::int64(other_line_);
  screen().DBLookupComboBoxLinhaCloseUp();
  EXPECT_EQ(ui_.window.lots_listed, (Numbers{0, 1}));
  EXPECT_EQ(screen().controls().lote.as_int64(), 3);  // not in the list, and still the key

  screen().controls().data_abate = DateTime(test::slaughter_day().days() + 1);
  screen().cxDateEditDataAbateExit();
  EXPECT_EQ(ui_.window.lots_listed, Numbers{0});

  // Leaving the line box reloads too; an empty date box lists no lot.
  screen().controls().data_abate.reset();
  screen().DBLookupComboBoxLinhaExit();
  EXPECT_EQ(ui_.window.lots_listed, Numbers{0});
}

TEST_F(ReportScreen, ADateTypedButNotLeftReloadsTheLotsBeforeTheReportRuns) {
  screen().FormShow();
  ui_.log.clear();
  ui_.window.typing_date = test::slaughter_day();
  screen().B_Imprime.Click();
  EXPECT_EQ(ui_.log, (Texts{"lots 4", "Printer"}));
  EXPECT_EQ(ui_.output.rows.size(), 3u);
}

TEST_F(ReportScreen, VisualizaPreviewsAndImprimePrintsTheSameRows) {
  show_on_slaughter_day();
  screen().B_Visualiza.Click();
  const Texts previewed = ui_.output.rows;
  screen().B_Imprime.Click();
  EXPECT_EQ(ui_.output.devices, (std::vector<DeviceType>{DeviceType::Screen, DeviceType::Printer}));
  EXPECT_EQ(ui_.output.rows, previewed);
  EXPECT_EQ(previewed.size(), 3u);
}

// The screen checks nothing itself: an empty combo-box key cannot become a number, the action
// stops with that text before anything is printed, and the next action runs.
TEST_F(ReportScreen, AnEmptyKeyStopsTheActionWithItsOwnTextAndTheNextOneRuns) {
  show_on_slaughter_day();
  for (Value CalhaSangriaControls::*key :
       {&CalhaSangriaControls::linha, &CalhaSangriaControls::lote}) {
    const Value kept = screen().controls().*key;
    screen().controls().*key = Value::null();
    EXPECT_EQ(test::failure_text([&] { screen().B_Visualiza.Click(); }),
              "Não é possível converter um valor vazio em número.");
    EXPECT_TRUE(ui_.output.devices.empty());
    screen().controls().*key = kept;
  }
  screen().B_Visualiza.Click();
  EXPECT_EQ(ui_.output.devices.size(), 1u);
}

TEST_F(ReportScreen, AFailingQueryStopsTheActionAndLeavesTheScreenReady) {
  show_on_slaughter_day();
  execute_sql(open_plant_database(fx_.plant().path).get(), R"(DROP TABLE "TORVA_PEC.DIA")");
  EXPECT_NE(test::failure_text([&] { screen().B_Imprime.Click(); }), "");
  EXPECT_TRUE(ui_.output.devices.empty());
  EXPECT_NE(test::failure_text([&] { screen().B_Imprime.Click(); }), "");  // not dropped as busy
}

TEST_F(ReportScreen, TheOriginButtonOffersPickableDestinationsNotYetChosen) {
  show_on_slaughter_day();
  ui_.window.shown.reset();
  ui_.lookup.person = [&](const std::string& sql) { return first_row_of(fx_.connection(), sql); };
  screen().b_pesquisaDestinoClick();
  screen().b_pesquisaDestinoClick();
  screen().b_pesquisaDestinoClick();  // nothing left to offer: the person gets no row
  ASSERT_EQ(ui_.lookup.calls.size(), 3u);
  const auto& call = ui_.lookup.calls.front();
  EXPECT_EQ(call.sql, Pesquisa_Destino_SQL());
  EXPECT_EQ(call.result_field, 1);
  EXPECT_EQ(call.default_field, 1);
  EXPECT_EQ(call.default_operator, 3);
  EXPECT_EQ(call.style, pgWordSearch);
  EXPECT_EQ(call.order_field, "");
  EXPECT_EQ(screen().controls().destinos, (Texts{"CN", "UE"}));
  EXPECT_EQ(ui_.window.destinos_shown, (Texts{"CN", "UE"}));
  EXPECT_FALSE(ui_.window.shown) << "picking an origin rewrites no other control";
  EXPECT_EQ(key_list(fx_.connection()), (Texts{"CN", "UE"}));

  // The list the dialog shows: code and description under their titles.
  fx_.origins({});
  DataSet offered = Query(fx_.connection(), {Pesquisa_Destino_SQL()}).open();
  EXPECT_EQ(offered.column(0).name, "Destino");
  EXPECT_EQ(offered.column(1).name, "Descrição");
  EXPECT_EQ(test::row_texts(offered, {"Destino", "Descrição"}),
            (Texts{"CN|China", "UE|União Europeia"}));
}

// The origin button over the library's own lookup dialog, as a person uses it: a letter typed and
// Enter; one code found is chosen at once and is not offered again, so the same search next time
// finds nothing and the dialog stays up until another search finds one.
TEST_F(ReportScreen, TheOriginButtonOpensTheLookupDialog) {
  test::SingleDialog lookup(fx_.connection());
  Texts log;
  test::FakeScreenWindow window;
  test::FakeReportOutput output;
  window.log = output.log = &log;
  TF_RRastreabilidade_CalhaSangria origin_screen(window, lookup.dialog, output, fx_.connection());
  window.screen = &origin_screen;
  origin_screen.FormShow();

  const auto search = [&](const std::string& text) {
    lookup.window.type(text);
    lookup.window.act([&] { lookup.dialog.Localizar1Click(); });
  };
  lookup.window.person = [&] { search("c"); };
  origin_screen.b_pesquisaDestinoClick();
  EXPECT_EQ(origin_screen.controls().destinos, Texts{"CN"});

  lookup.window.person = [&] {
    lookup.window.act([&] { lookup.dialog.Word_SearchKeyDown(PesquisaDialog::kEnter); });
    EXPECT_EQ(lookup.dialog.cdsMain().record_count(), 0u);
    search("u");
  };
  origin_screen.b_pesquisaDestinoClick();
  EXPECT_EQ(origin_screen.controls().destinos, (Texts{"CN", "UE"}));
  EXPECT_EQ(key_list(fx_.connection()), (Texts{"CN", "UE"}));
  EXPECT_TRUE(lookup.window.errors.empty());
}

TEST_F(ReportScreen, ACancelledOrFailingLookupChangesNothing) {
  show_on_slaughter_day();
  screen().controls().destinos = {"UE"};
  fx_.origins({"UE"});
  screen().b_pesquisaDestinoClick();  // cancelled
  ui_.lookup.person = [](const std::string&) -> Value {
    throw std::runtime_error("ORA-03113: end-of-file on communication channel");
  };
  EXPECT_EQ(test::failure_text([&] { screen().b_pesquisaDestinoClick(); }),
            "ORA-03113: end-of-file on communication channel");
  EXPECT_EQ(screen().controls().destinos, Texts{"UE"});
  EXPECT_EQ(key_list(fx_.connection()), Texts{"UE"});
}

// A user who may see no line gets an empty line box, only "< Todos >" and, at the action, the
// empty key's conversion error.
TEST(ReportScreenWithoutLines, ShowsEmptyBoxesAndTheActionStopsAtTheEmptyKey) {
  ReportQueryFixture fx;
  ScreenUnderTest ui(fx.connection());
  ui.screen.FormShow();
  EXPECT_TRUE(ui.window.lines_listed.empty());
  EXPECT_EQ(ui.window.lots_listed, Numbers{0});
  EXPECT_TRUE(ui.window.shown->linha.is_null());
  EXPECT_EQ(test::failure_text([&] { ui.screen.B_Visualiza.Click(); }),
            "Não é possível converter um valor vazio em número.");
}

// Two people at once on the same plant database: each session's key-3 rows are its own, so
// neither the dialog's offer nor the report of one depends on the other's origins.
TEST_F(ReportScreen, TwoSessionsKeepTheirOriginsApart) {
  Connection other_connection;
  fx_.plant().configure(other_connection);
  ScreenUnderTest other(other_connection);
  Query(other_connection, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(1); END;"}).exec();
  show_on_slaughter_day();
  other.screen.FormShow();
  other.screen.controls().data_abate = test::slaughter_day();
  other.screen.cxDateEditDataAbateExit();

  ui_.lookup.person = [&](const std::string& sql) { return first_row_of(fx_.connection(), sql); };
  other.lookup.person = [&](const std::string& sql) { return first_row_of(other_connection, sql); };
  screen().b_pesquisaDestinoClick();
  other.screen.b_pesquisaDestinoClick();
  EXPECT_EQ(screen().controls().destinos, Texts{"CN"});
  EXPECT_EQ(other.screen.controls().destinos, Texts{"CN"});

  other.screen.controls().destinos.clear();
  other.screen.B_Imprime.Click();  // clears its own key 3 only
  screen().B_Imprime.Click();
  EXPECT_EQ(other.output.rows.size(), 3u);
  EXPECT_EQ(ui_.output.rows.size(), 1u);
  EXPECT_EQ(key_list(fx_.connection()), Texts{"CN"});
  EXPECT_EQ(key_list(other_connection), Texts{});
}

}  // namespace
}  // namespace calha
