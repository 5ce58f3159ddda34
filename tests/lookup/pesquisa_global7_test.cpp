// The single-selection dialog's presenter as a person uses it, on a small plant database: the
// query lines after Open, searches and sorts; what a search finds for every operator and case
// choice, typed SQL and patterns included; one row confirms, several stop the action, none leave
// the dialog up; ROWID, the presets, cancelling, reusing the dialog, and failures.
#include <gtest/gtest.h>

#include "plantdb/plant_database.h"
#include "plantdb/sqlite_statement.h"
#include "reports/calha/report_queries.h"
#include "tests/lookup/pesquisa_fakes.h"
#include "tests/support/failure_text.h"

namespace calha {
namespace {

using test::ReportQueryFixture;
using test::Texts;

constexpr int kDestino = 0, kDescricao = 1;  // the origin query's search columns

// The origin query's column with another, nullable one and the numeric key beside it.
const std::string kClasses =
    "SELECT DA.SIGLA \"Destino\", DA.CLASSIFICACAO_RASTREABILIDADE \"Classe\", "
    "DA.ID_DESTINO_ABATE \"Id\" FROM TORVA_PEC.DESTINO_ABATE DA ORDER BY DA.SIGLA";

// Destinations a person may pick as origins (the origin query's rows, by code: CL, CN, EXP,
// HILTON, UE, ZZ) and one internal one that it never lists.
class SingleSelection : public ::testing::Test {
 protected:
  SingleSelection() : ui_(fx_.connection()) {
    fx_.destination("UE", "União Europeia", "UE");
    fx_.destination("HILTON", "Cota Hilton", "HILTON");
    fx_.destination("CN", "China", "SISBOV");
    fx_.destination("CL", "Chile", std::nullopt);
    fx_.destination("EXP", "Exportação - Demais Mercados", std::nullopt);
    fx_.destination("MI", "Mercado Interno", std::nullopt, "I");
    fx_.destination("ZZ", "Lote ' OR 1=1 --", std::nullopt);
  }

  TF_PesquisaGlobal7& dialog() { return ui_.dialog; }
  test::FakeSingleWindow& window() { return ui_.window; }

  // Opens the dialog as the report screen's origin button does, unless told otherwise.
  Value open(const std::string& sql = Pesquisa_Destino_SQL(), int result_field = 1,
             int default_field = 1, int default_operator = 3, pgStyle style = pgWordSearch,
             const std::string& order_field = "") {
    return dialog().Open(sql, result_field, default_field, default_operator, style, order_field);
  }

  // The person chooses column, operator and case, types the text and presses Enter in the search
  // box (the search box's menu item: the search, then the focus on the grid).
  void search(int coluna, const char* operador, Caixa caixa, const std::string& texto) {
    dialog().controls().coluna = coluna;
    dialog().controls().operador = operator_index(operador);
    dialog().controls().caixa = caixa;
    window().type(texto);
    window().act([&] { dialog().Localizar1Click(); });
  }

  static int operator_index(std::string_view operador) {
    for (std::size_t i = 0; i < kOperadores.size(); ++i)
      if (kOperadores[i] == operador) return static_cast<int>(i);
    return -1;
  }

  // The list's column, without moving its current row.
  Texts listed(const std::string& column = "Destino") {
    DataSet copy = dialog().cdsMain();
    return test::column_texts(copy, column);
  }

  // The query's lines after the caller's SELECT.
  Texts tail() {
    const auto& sql = dialog().sql();
    return Texts(sql.begin() + 3, sql.end());
  }

  ReportQueryFixture fx_;
  test::SingleDialog ui_;
};

TEST_F(SingleSelection, QueryLinesAfterOpenSearchAndSort) {
  const Texts where = {"/* Clausula WHERE */"};
  std::vector<Texts> seen;
  window().person = [&] {
    seen.push_back(dialog().sql());
    search(kDescricao, "Contendo", Caixa::Maiusculas, "c");  // several rows: the dialog stays
    seen.push_back(tail());
    window().act([&] { dialog().DBGrid1TitleClick(kDescricao); });  // sort after a search
    seen.push_back(tail());
    search(kDestino, "<>", Caixa::Identico, "UE");  // search after a sort
    seen.push_back(tail());
    window().act([&] { dialog().DBGrid1TitleClick(kDestino); });
    seen.push_back(tail());
  };
  open();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], (Texts{"SELECT * FROM (", Pesquisa_Destino_SQL(), ")", "/* Clausula WHERE */",
                            "/* Clausula ORDER BY */"}));
  const Texts expected[] = {
      {"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE :PESQUISA",
       "/* Clausula ORDER BY */"},
      {"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE :PESQUISA",
       "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""},
      {"/* Clausula WHERE */", "WHERE \"Destino\" <> :PESQUISA", "/* Clausula ORDER BY */",
       "ORDER BY \"Descrição\""},
      {"/* Clausula WHERE */", "WHERE \"Destino\" <> :PESQUISA", "/* Clausula ORDER BY */",
       "ORDER BY \"Destino\""},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(seen[i + 1], expected[i]) << i;

  // An order column at opening, blanks around it removed; the next Open starts afresh.
  window().person = nullptr;
  open(Pesquisa_Destino_SQL(), 1, 1, 3, pgWordSearch, "  Descrição ");
  EXPECT_EQ(tail(),
            (Texts{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
}

// What a search lists (several rows: the dialog stays up) or returns (one row: at once).
TEST_F(SingleSelection, WhatASearchFindsForEveryOperatorAndCaseChoice) {
  const struct {
    int coluna;
    const char* operador;
    Caixa caixa;
    const char* texto;
    Texts listed;
  } cases[] = {
      // Accented letters are mapped as the database maps them.
      {kDescricao, "Contendo", Caixa::Maiusculas, "exportação", {"EXP"}},
      {kDescricao, "Contendo", Caixa::Minusculas, "EXPORTAÇÃO", {"EXP"}},
      {kDescricao, "Contendo", Caixa::Identico, "exportação", {}},
      {kDescricao, "Contendo", Caixa::Identico, "Exportação", {"EXP"}},
      {kDescricao, "Contendo", Caixa::Maiusculas, "  ch ", {"CL", "CN"}},
      {kDescricao, "Iniciado", Caixa::Minusculas, "c", {"CL", "CN", "HILTON"}},
      {kDescricao, "Finalizado", Caixa::Maiusculas, "A", {"CN", "UE"}},
      // Typed SQL is a text to look for.
      {kDescricao, "Contendo", Caixa::Maiusculas, "' OR 1=1 --", {"ZZ"}},
      {kDescricao, "=", Caixa::Identico, "' OR '1'='1", {}},
      // Percent and underscore keep their pattern meaning.
      {kDescricao, "Contendo", Caixa::Maiusculas, "c%na", {"CN"}},
      {kDestino, "Iniciado", Caixa::Identico, "C_", {"CL", "CN"}},
      {kDestino, "Contendo", Caixa::Identico, "_", {"CL", "CN", "EXP", "HILTON", "UE", "ZZ"}},
      // The comparison operators compare texts.
      {kDestino, "=", Caixa::Minusculas, "cn", {"CN"}},
      {kDestino, "<", Caixa::Identico, "CN", {"CL"}},
      {kDestino, "<=", Caixa::Identico, "CN", {"CL", "CN"}},
      {kDestino, ">", Caixa::Identico, "HILTON", {"UE", "ZZ"}},
      {kDestino, ">=", Caixa::Identico, "UE", {"UE", "ZZ"}},
      {kDestino, "<>", Caixa::Maiusculas, "ue", {"CL", "CN", "EXP", "HILTON", "ZZ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operador) + " " + c.texto);
    Texts found;
    window().person = [&] {
      search(c.coluna, c.operador, c.caixa, c.texto);
      found = listed();
    };
    const Value chosen = open();
    EXPECT_EQ(found, c.listed);
    EXPECT_TRUE(window().errors.empty());
    if (c.listed.size() == 1) {
      EXPECT_FALSE(window().stayed_open);
      EXPECT_EQ(chosen, Value::wide_text(c.listed.front()));
    } else {
      EXPECT_TRUE(window().stayed_open);
      EXPECT_TRUE(chosen.is_null());
    }
  }
}

TEST_F(SingleSelection, SeveralRowsLeaveTheFirstCurrentAndStopTheEnterKeysAction) {
  window().person = [&] {
    search(kDescricao, "Contendo", Caixa::Maiusculas, "ch");
    EXPECT_EQ(dialog().cdsMain().rec_no(), 0u);
    window().act([&] { dialog().cdsMain().next(); });  // the person moves to the second row
    window().act([&] { dialog().OK1Click(); });        // and presses Enter on the grid
  };
  EXPECT_EQ(open(), Value::wide_text("CN"));
  EXPECT_EQ(window().logged("silent abort").size(), 1u);
  EXPECT_TRUE(window().logged("focus grid").empty());  // the focus stayed in the search box
  EXPECT_TRUE(window().errors.empty());
}

TEST_F(SingleSelection, NoRowFoundLeavesTheDialogUpAndConfirmingAnEmptyListGivesNull) {
  window().person = [&] {
    search(kDescricao, "Contendo", Caixa::Maiusculas, "argentina");
    EXPECT_EQ(window().log.back(), "focus grid");
    EXPECT_FALSE(window().ended);
    window().act([&] { dialog().DBGrid1DblClick(); });
  };
  EXPECT_TRUE(open().is_null());
  EXPECT_FALSE(window().stayed_open);
  EXPECT_EQ(dialog().modal_result(), ModalResult::Ok);
}

// An empty text is an empty pattern under LIKE, so a null never matches it, and a null value
// under a comparison, which nothing equals. Numbers are compared with the text converted.
TEST_F(SingleSelection, EmptyTextKeepsValuedRowsUnderLikeAndNoneUnderComparisons) {
  const struct {
    int coluna;
    const char* operador;
    const char* texto;
    Texts listed;
  } cases[] = {
      {1, "Contendo", "", {"CN", "HILTON", "UE"}},
      {1, "Iniciado", "", {"CN", "HILTON", "UE"}},
      {1, "Finalizado", "", {"CN", "HILTON", "UE"}},
      {1, "=", "", {}},
      {1, "<>", "", {}},
      {2, "=", " 3 ", {"CN"}},
      {2, ">=", "6", {"MI", "ZZ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operador) + " '" + c.texto + "'");
    Texts found;
    window().person = [&] {
      search(c.coluna, c.operador, Caixa::Identico, c.texto);
      found = listed();
    };
    open(kClasses);
    EXPECT_EQ(found, c.listed);
  }
}

TEST_F(SingleSelection, ARowidColumnIsHiddenAndNotOfferedButCountsInThePositions) {
  const std::string sql =
      "SELECT DA.ROWID, DA.SIGLA \"Destino\", DA.DESCRICAO FROM TORVA_PEC.DESTINO_ABATE DA "
      "WHERE DA.TIPO_DESTINO = 'P' ORDER BY DA.SIGLA";
  window().person = [&] {
    EXPECT_EQ(dialog().controls().colunas, (Texts{"Destino", "DESCRICAO"}));
    EXPECT_EQ(dialog().controls().coluna, 0);  // DefaultField 2: the second column
    EXPECT_EQ(window().grid_columns, (std::vector<bool>{false, true, true}));
    window().act([&] { dialog().OK1Click(); });
  };
  EXPECT_EQ(open(sql, 2, 2), Value::wide_text("CL"));
  EXPECT_EQ(open(sql, 1, 2).kind(), Value::Kind::Int64);  // the row address itself

  window().person = [&] {
    EXPECT_EQ(dialog().controls().coluna, -1);  // the preset was the ROWID column
    EXPECT_EQ(dialog().controls().operador, 3);
  };
  open(sql, 2, 1, 4);
}

TEST_F(SingleSelection, ThePresetsOfSearchColumnAndOperator) {
  const struct {
    int default_field, default_operator;
    int coluna, operador;
  } cases[] = {{1, 3, 0, 2}, {2, 1, 1, 0}, {0, 9, -1, 8}, {3, 10, -1, -1}, {-1, 0, -1, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.default_field);
    PesquisaControls seen;
    window().person = [&] { seen = dialog().controls(); };
    open(Pesquisa_Destino_SQL(), 1, c.default_field, c.default_operator);
    EXPECT_EQ(seen.colunas, (Texts{"Destino", "Descrição"}));
    EXPECT_EQ(seen.coluna, c.coluna);
    EXPECT_EQ(seen.operador, c.operador);
    EXPECT_EQ(window().shown_controls->coluna, c.coluna);
  }
}

TEST_F(SingleSelection, CancelEscAndTheCloseBoxGiveNull) {
  const std::function<void()> ways[] = {
      [&] { dialog().B_Cancela.Click(); },
      [&] { dialog().Cancela1Click(); },
      [&] { dialog().CloseClick(); },
  };
  for (const auto& way : ways) {
    window().person = [&] {
      window().act([&] { dialog().cdsMain().last(); });
      window().act(way);
    };
    EXPECT_TRUE(open().is_null());
    EXPECT_FALSE(window().stayed_open);
    EXPECT_EQ(dialog().modal_result(), ModalResult::Cancel);
  }
  EXPECT_FALSE(dialog().cdsMain().active());  // an idle dialog holds no rows
}

TEST_F(SingleSelection, ReopeningShowsThePreviousTextSelectedAndNoFilter) {
  window().person = [&] { search(kDescricao, "Contendo", Caixa::Minusculas, "CHIN"); };
  EXPECT_EQ(open(), Value::wide_text("CN"));

  window().log.clear();
  Texts all;
  window().person = [&] { all = listed(); };
  open();
  EXPECT_EQ(all, (Texts{"CL", "CN", "EXP", "HILTON", "UE", "ZZ"}));
  EXPECT_EQ(tail(), (Texts{"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
  EXPECT_EQ(dialog().controls().texto, "CHIN");
  EXPECT_EQ(dialog().controls().caixa, Caixa::Minusculas);
  EXPECT_TRUE(dialog().controls().localizar_habilitado);
  EXPECT_EQ(window().logged("focus"), Texts{"focus search box"});
}

// pgSingle: the list only. The search column list keeps what the last word search put there, the
// focus goes to the grid, and a title click still sorts.
TEST_F(SingleSelection, TheListOnlyStyleHidesTheSearchPanelAndStillSorts) {
  open();
  window().log.clear();
  Texts sorted;
  window().person = [&] {
    window().act([&] { dialog().DBGrid1TitleClick(1); });
    sorted = listed("DESCRICAO");
    window().act([&] { dialog().OK1Click(); });
  };
  const Value chosen =
      open("SELECT DA.SIGLA, DA.DESCRICAO FROM TORVA_PEC.DESTINO_ABATE DA WHERE DA.SIGLA < 'D'", 2,
           1, 3, pgSingle);
  EXPECT_EQ(chosen, Value::wide_text("Chile"));
  EXPECT_EQ(sorted, (Texts{"Chile", "China"}));
  EXPECT_EQ(window().logged("no search panel").size(), 1u);
  EXPECT_EQ(window().logged("focus"), Texts{"focus grid"});
  EXPECT_EQ(dialog().controls().colunas, (Texts{"Destino", "Descrição"}));
}

TEST_F(SingleSelection, ATitleClickSortsAscendingKeepsTheSearchAndMakesTheFirstRowCurrent) {
  Texts by_description, again;
  window().person = [&] {
    search(kDestino, "<>", Caixa::Identico, "ZZ");
    window().act([&] { dialog().cdsMain().last(); });
    window().act([&] { dialog().DBGrid1TitleClick(kDescricao); });
    EXPECT_EQ(dialog().cdsMain().rec_no(), 0u);
    by_description = listed();
    window().act([&] { dialog().DBGrid1TitleClick(kDescricao); });
    again = listed();
  };
  open();
  EXPECT_EQ(by_description, (Texts{"CL", "CN", "HILTON", "EXP", "UE"}));
  EXPECT_EQ(again, by_description);
  EXPECT_EQ(window().logged("hourglass").size(), window().logged("default cursor").size());
}

TEST_F(SingleSelection, TheSearchButtonFollowsTheTextButTheKeysSearchAnyway) {
  window().person = [&] {
    window().type("");
    EXPECT_FALSE(window().shown_controls->localizar_habilitado);
    window().type("x");
    EXPECT_TRUE(window().shown_controls->localizar_habilitado);
    window().type("");
    window().act([&] { dialog().Pesquisar1Click(); });  // F3 with an empty box: every row
    EXPECT_EQ(listed().size(), 6u);
    window().act([&] { dialog().Word_SearchKeyDown(PesquisaDialog::kEnter); });
  };
  open();
  EXPECT_EQ(window().logged("silent abort").size(), 2u);
  EXPECT_TRUE(window().logged("focus grid").empty());
}

TEST_F(SingleSelection, AFailingCallerSelectReachesTheCallerAndShowsNothing) {
  EXPECT_NE(test::failure_text([&] { open("SELECT NADA FROM TORVA_PEC.NENHUMA"); }), "");
  EXPECT_EQ(window().uses, 0);
  EXPECT_FALSE(dialog().cdsMain().active());
  window().person = [&] { window().act([&] { dialog().OK1Click(); }); };
  EXPECT_EQ(test::failure_text([&] { open(Pesquisa_Destino_SQL(), 3); }),
            "A pesquisa não tem a coluna de resultado 3.");
  EXPECT_FALSE(dialog().cdsMain().active());
}

// A search that cannot run is shown, with the cursor back; one that the database refuses also
// leaves the list closed. The next search replaces the faulty line.
TEST_F(SingleSelection, AFailedSearchIsShownAndTheNextOneReplacesIt) {
  window().person = [&] {
    search(-1, "Contendo", Caixa::Maiusculas, "ch");
    EXPECT_EQ(window().errors, Texts{"Escolha a coluna da pesquisa."});
    EXPECT_EQ(listed().size(), 6u);
    search(kDescricao, "Contendo", Caixa::Maiusculas, "ch");
    EXPECT_EQ(listed(), (Texts{"CL", "CN"}));

    execute_sql(open_plant_database(fx_.plant().path).get(),
                R"(DROP TABLE "TORVA_PEC.DESTINO_ABATE")");
    search(kDescricao, "Contendo", Caixa::Maiusculas, "chi");
    EXPECT_EQ(window().errors.size(), 2u);
    EXPECT_FALSE(dialog().cdsMain().active());
    EXPECT_FALSE(window().hourglass);
    EXPECT_EQ(window().log.back(), "error " + window().errors.back());
  };
  open();
  EXPECT_EQ(tail(), (Texts{"/* Clausula WHERE */", "WHERE Upper(\"Descrição\") LIKE :PESQUISA",
                           "/* Clausula ORDER BY */"}));
}

}  // namespace
}  // namespace calha
