// The two queries behind the screen's combo boxes on small hand-made plant databases: the
// production lines the user may see (the bound company's first) and the lots of a company's day
// after the all-lots row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/query.h"
#include "plantdb/accounts.h"
#include "plantdb/plant_database.h"
#include "reports/calha/report_queries.h"
#include "tests/reports/calha/report_query_fixture.h"

namespace calha {
namespace {

using test::BasicPlant;
using test::Id;
using test::ReportQueryFixture;
using Texts = std::vector<std::string>;

// Three companies; slaughter lines and others, active and not.
void add_lines(ReportQueryFixture& fx) {
  fx.company({.code = 1});
  fx.company({.code = 2});
  fx.company({.code = 3});
  // Matança B goes in before Matança A, yet the expected rows list A first. Within each
  // CAMPO_ORDEM group the rows follow the description, not the order of insertion or the company
  // code, so company 3's Abate Sul sorts ahead of company 1's lines.
  fx.line({.company = 1, .descricao = "Matança B"});
  fx.line({.company = 1, .descricao = "Matança A"});
  // The boning line, the offal line and the inactive line are the three the tests expect never to
  // see: only the five active lines with no process type given are listed.
  fx.line({.company = 1, .descricao = "Desossa", .tipo_processo = "D"});
  fx.line({.company = 1, .descricao = "Miúdos", .tipo_processo = "V"});
  fx.line({.company = 1, .descricao = "Matança Antiga", .ativa = 0});
  fx.line({.company = 2, .descricao = "Abate 2"});
  fx.line({.company = 2, .descricao = "Abate 1"});
  fx.line({.company = 3, .descricao = "Abate Sul"});
}

// CAMPO_ORDEM reads 1 for a line of the bound company and 2 for any other, and the rows are
// ordered on it before the description.
const std::vector<std::string> kLineColumns = {"CODIGO_EMPRESA", "DESCRICAO", "CAMPO_ORDEM"};

TEST(LinhaProducaoQuery, ActiveSlaughterLinesTheBoundCompanysFirst) {
  ReportQueryFixture fx;
  add_lines(fx);
  // Company 9 has no lines, so binding it leaves every line in the second group, in plain
  // description order.
  const struct {
    int bound;
    Texts rows;
  } cases[] = {
      {2, {"2|Abate 1|1", "2|Abate 2|1", "3|Abate Sul|2", "1|Matança A|2", "1|Matança B|2"}},
      {1, {"1|Matança A|1", "1|Matança B|1", "2|Abate 1|2", "2|Abate 2|2", "3|Abate Sul|2"}},
      {9, {"2|Abate 1|2", "2|Abate 2|2", "3|Abate Sul|2", "1|Matança A|2", "1|Matança B|2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bound);
    // The same fixture is rebound on each pass, so each case depends only on the company bound
    // last.
    fx.bind_company(c.bound);
    DataSet d = fx.linhas();
    EXPECT_EQ(test::row_texts(d, kLineColumns), c.rows);
  }
}

TEST(LinhaProducaoQuery, ASessionNotYetBoundPutsEveryLineInTheSecondGroup) {
  ReportQueryFixture fx;
  add_lines(fx);
  DataSet d = fx.linhas();
  EXPECT_EQ(test::column_texts(d, "CAMPO_ORDEM"), Texts(5, "2"));
}

TEST(LinhaProducaoQuery, LinesOfCompaniesTheUserMayNotSeeAreLeftOut) {
  ReportQueryFixture fx;
  add_lines(fx);
  {
    // The block ends the raw connection that created the users and their grants before the
    // per-user connections below open.
    SqliteConnection db = open_plant_database(fx.plant().path);
    create_user(db.get(), "RESTRITO", "restrito-pw", false);
    grant_company(db.get(), "RESTRITO", 1);
    grant_company(db.get(), "RESTRITO", 3);
    // NENHUMA gets no grant, so it sees no line at all, not even those of company 3, which its
    // session binds.
    create_user(db.get(), "NENHUMA", "nenhuma-pw", false);
  }
  const struct {
    const char* user;
    const char* password;
    Texts rows;
  } cases[] = {
      {"RESTRITO", "restrito-pw", {"3|Abate Sul|1", "1|Matança A|2", "1|Matança B|2"}},
      {"NENHUMA", "nenhuma-pw", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    // Each user gets a connection of its own: the plant's settings with the user name and password
    // set over them, then company 3 bound through the package call. For RESTRITO that puts Abate
    // Sul in the first group and drops company 2's lines.
    Connection connection;
    fx.plant().configure(connection);
    connection.set_param("User_Name", c.user);
    connection.set_param("Password", c.password);
    Query bind(connection, {"BEGIN TORVA.PKG_TORVA.SET_EMPRESA(:empresa); END;"});
    bind.param("empresa") = Value::float64(3);
    bind.exec();
    DataSet d = Query(connection, Q_LinhaProducao_SQL()).open();
    EXPECT_EQ(test::row_texts(d, kLineColumns), c.rows);
  }
}

TEST(LoteAbateQuery, TheCompanysLotsOfTheDayAfterTheAllLotsRow) {
  ReportQueryFixture fx;
  const BasicPlant plant = fx.basic_plant();  // rancher "João da Silva", owner "Agropecuária ..."
  fx.company({.code = 2});
  const Id other_line = fx.line({.descricao = "Abate Novilhas"});
  // Each call creates a new purchase order from the row and one lot of it on the basic plant's
  // destination; without a date, data stays empty.
  const auto lot = [&](const test::OrderRow& order, int sequencia,
                       std::optional<DateTime> data = {}) {
    fx.lot({.order = fx.order(order),
            .sequencia = sequencia,
            .destination = plant.destination,
            .data = data});
  };
  const test::OrderRow full{
      .line = plant.line, .owner = plant.owner, .rancher = plant.rancher, .farm = plant.farm};
  // Lots 10 and 2 go in out of order. The expected rows put 10 last, so SEQUENCIA sorts as a
  // number, after the all-lots row 0.
  lot(full, 10);
  lot(full, 2);
  // Without a rancher, the label names the owner instead.
  lot({.line = plant.line, .owner = plant.owner, .farm = plant.farm}, 3);  // no rancher
  // A lot of another line of the same company is still listed: the list goes by company and day,
  // not by line.
  lot({.line = other_line, .owner = plant.owner, .rancher = plant.rancher, .farm = plant.farm}, 1);
  // Not listed: no farm, no owner, another day, another company.
  lot({.line = plant.line, .owner = plant.owner, .rancher = plant.rancher}, 4);
  lot({.line = plant.line, .rancher = plant.rancher, .farm = plant.farm}, 5);
  lot(full, 6, DateTime(test::slaughter_day().days() + 1));
  lot({.company = 2, .owner = plant.owner, .rancher = plant.rancher, .farm = plant.farm}, 7);
  // A lot without a destination or receipt is still a lot of the day.
  fx.lot({.order = fx.order(full), .sequencia = 8});

  // Each label reads "( sequence )", then the rancher or owner, " - " and the farm.
  DataSet d = fx.lotes(plant.company);
  EXPECT_EQ(test::row_texts(d, {"SEQUENCIA", "PROPRIEDADE_RURAL"}),
            (Texts{"0|< Todos >", "1|( 1 )João da Silva - Fazenda Boa Vista",
                   "2|( 2 )João da Silva - Fazenda Boa Vista",
                   "3|( 3 )Agropecuária Boa Vista Ltda - Fazenda Boa Vista",
                   "8|( 8 )João da Silva - Fazenda Boa Vista",
                   "10|( 10 )João da Silva - Fazenda Boa Vista"}));

  // Company 2 lists lot 7, whose order names company 2 and no line, and nothing of company 1.
  DataSet other_company = fx.lotes(2);
  EXPECT_EQ(test::column_texts(other_company, "SEQUENCIA"), (Texts{"0", "7"}));
}

}  // namespace
}  // namespace calha
