// The multi-selection dialog's presenter as a person uses it, on a small plant database: what
// Open answers, the parameter record's reset, the situation boxes and their searches, the
// selection buttons, the double click, the grid's columns and the cell colours.
#include <gtest/gtest.h>

#include "tests/lookup/pesquisa_fakes.h"

namespace calha {
namespace {

using test::ReportQueryFixture;
using test::Texts;
using Answer = std::optional<Texts>;

// Every destination with SEL first and the active column last: 1 for those a person may pick.
const std::string kDestinos =
    "SELECT 0 SEL, DA.SIGLA, DA.DESCRICAO, "
    "CASE WHEN DA.TIPO_DESTINO = 'P' THEN 1 ELSE 0 END ATIVO "
    "FROM TORVA_PEC.DESTINO_ABATE DA ORDER BY DA.SIGLA";

// These indices count only the offered search columns, which leave out SEL and ATIVO, so SIGLA is
// 0 although it is the query's second column.
constexpr int kSigla = 0, kDescricao = 1;  // kDestinos' search columns

// Five destinations, by code: CL, CN and UE active; MI and VE inactive.
class MultiSelection : public ::testing::Test {
 protected:
  // fx_ is declared before ui_, so it is built first and its connection exists when the dialog
  // takes it. Under kDestinos' CASE, the fourth argument decides ATIVO: MI's "I" and VE's null
  // both give 0, while the three-argument rows come out active.
  MultiSelection() : ui_(fx_.connection()) {
    fx_.destination("UE", "União Europeia", "UE");
    fx_.destination("CN", "China", "SISBOV");
    fx_.destination("CL", "Chile", std::nullopt);
    fx_.destination("MI", "Mercado Interno", std::nullopt, "I");
    fx_.destination("VE", "Venezuela", std::nullopt, std::nullopt);
  }

  TF_PesquisaGlobal7Report& dialog() { return ui_.dialog; }
  test::FakeReportWindow& window() { return ui_.window; }

  // Every use puts the parameter record back at its defaults, so each call sets Sql, the
  // multi-selection flag and ResultField again before Open.
  Answer open(const std::string& sql = kDestinos, bool multi = true, int result_field = 0) {
    dialog().parametrosPesquisa.Sql = sql;
    dialog().parametrosPesquisa.utilizaMultiplasSelecao = multi;
    dialog().ResultField = result_field;
    return dialog().Open();
  }

  // The person ticks a row in the grid's tick column.
  void tick(std::size_t row) {
    // The edit, set and post run inside act, as the grid would do them; post is what stores the
    // tick in the list.
    window().act([&] {
      DataSet& list = dialog().cdsMain();
      list.go_to(row);
      list.edit();
      list.set_field("SEL", Value::int32(1));
      list.post();
    });
  }
  // The person clicks a situation box.
  void click(bool SituacaoControls::*box) {
    // The box's value flips before its handler runs, as a real click changes the check first. Any
    // member other than ativos runs the Inativos handler.
    dialog().situacao().*box = !(dialog().situacao().*box);
    window().act([&] {
      box == &SituacaoControls::ativos ? dialog().chkAtivosClick() : dialog().chkInativosClick();
    });
  }
  // The column is chosen before the text is typed, and Localizar1Click then searches with both.
  void search(int coluna, const std::string& texto) {
    dialog().controls().coluna = coluna;
    window().type(texto);
    window().act([&] { dialog().Localizar1Click(); });
  }
  void ok() {
    window().act([&] { dialog().OK1Click(); });
  }

  // The list's column, without moving its current row.
  Texts listed(const std::string& column = "SIGLA") {
    // Reading a column walks the rows, so the walk runs on a copy and the dialog's current row
    // stays where the person left it.
    DataSet copy = dialog().cdsMain();
    return test::column_texts(copy, column);
  }

  ReportQueryFixture fx_;
  test::ReportDialog ui_;
};

TEST_F(MultiSelection, WhatOpenAnswers) {
  const std::string one_row =
      "SELECT 0 SEL, DA.SIGLA, DA.DESCRICAO "
      "FROM TORVA_PEC.DESTINO_ABATE DA WHERE DA.SIGLA = 'CN'";
  const std::string without_sel =
      "SELECT DA.SIGLA, DA.DESCRICAO FROM TORVA_PEC.DESTINO_ABATE DA ORDER BY DA.SIGLA";
  const std::string nulls =
      "SELECT 1 SEL, DA.CLASSIFICACAO_RASTREABILIDADE CLASSE, DA.SIGLA "
      "FROM TORVA_PEC.DESTINO_ABATE DA ORDER BY DA.SIGLA";
  // ticked lists rows to tick in that order, and current is the row made current just before OK.
  const struct {
    const char* what;
    std::string sql;
    bool multi;
    int result_field;
    std::vector<std::size_t> ticked;
    std::size_t current;
    Answer answer;
  } cases[] = {
      {"two of three ticked, in the list's order",
       kDestinos,
       true,
       0,
       {2, 0},
       1,
       Texts{"CL", "UE"}},
      {"the column after SEL", kDestinos, true, 1, {1}, 0, Texts{"China"}},
      {"the only row, not ticked", one_row, true, 0, {}, 0, Texts{"CN"}},
      {"nothing ticked among several", kDestinos, true, 0, {}, 2, Texts{}},
      {"one row: the current one", without_sel, false, 0, {}, 3, Texts{"UE"}},
      {"one row: ResultField from 0", without_sel, false, 1, {}, 3, Texts{"União Europeia"}},
      {"a null is an empty text", nulls, true, 0, {}, 0, Texts{"", "SISBOV", "", "UE", ""}},
  };
  // Each case runs its person script inside Open on the same dialog, so a case depends only on the
  // record that open() sets.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    window().person = [&] {
      for (std::size_t row : c.ticked) tick(row);
      window().act([&] { dialog().cdsMain().go_to(c.current); });
      ok();
    };
    // Worked case: the active rows are CL, CN, UE, and ticking 2 then 0 gives CL, UE in list
    // order, not in tick order. With SEL present, ResultField 1 is the DESCRICAO column, so row 1
    // gives China. Without SEL it counts from the first column, so row 3 of CL, CN, MI, UE, VE
    // gives UE.
    EXPECT_EQ(open(c.sql, c.multi, c.result_field), c.answer);
    EXPECT_FALSE(window().stayed_open);
    EXPECT_TRUE(window().errors.empty());
  }
}

// The defaults the reset must restore are DefaultField 2 and DefaultOperator 3, with every other
// field compared against a freshly built record.
TEST_F(MultiSelection, EveryUseEndsWithTheRecordAtItsDefaults) {
  const auto at_defaults = [](const TParametrosPesquisa& p) {
    const TParametrosPesquisa defaults;
    return p.Sql.empty() && p.ResultField == defaults.ResultField &&
           p.DefaultField == Value::int32(2) && p.DefaultOperator == Value::int32(3) &&
           p.nomeCampoAtivo.empty() && p.Style == pgWordSearch && !p.utilizaMultiplasSelecao;
  };
  // Both fields are set away from their defaults, so the first check shows that even a cancelled
  // use puts them back.
  dialog().parametrosPesquisa.nomeCampoAtivo = "ATIVO";
  dialog().parametrosPesquisa.DefaultField = Value::int32(1);
  EXPECT_EQ(open(), std::nullopt);  // cancelled
  EXPECT_TRUE(at_defaults(dialog().parametrosPesquisa));
  EXPECT_EQ(dialog().Open(), std::nullopt);  // an empty SELECT: quietly nothing
  EXPECT_TRUE(at_defaults(dialog().parametrosPesquisa));
  window().person = [&] { ok(); };
  // A confirmed use with nothing ticked among several rows gives an empty list, which differs from
  // the nullopt of a cancelled use.
  EXPECT_EQ(open(), Texts{});
  EXPECT_TRUE(at_defaults(dialog().parametrosPesquisa));
  EXPECT_TRUE(window().errors.empty());
  EXPECT_TRUE(window().messages.empty());
}

// The letters ATIVO in a condition make the dialog look for an active column that the result
// lacks: the situation panel shows and the showing's search fails; Open ends quietly.
TEST_F(MultiSelection, InativoInAConditionWithoutAnAtivoColumn) {
  window().person = [&] { ok(); };
  EXPECT_EQ(open("SELECT 0 SEL, DA.SIGLA FROM TORVA_PEC.DESTINO_ABATE DA "
                 "WHERE DA.DESCRICAO <> 'INATIVO'"),
            std::nullopt);
  EXPECT_TRUE(window().situation->visivel);
  // uses stays 0 because the window never counted a showing: the failed search ends Open before
  // the person could act.
  EXPECT_EQ(window().uses, 0);
  EXPECT_TRUE(window().errors.empty());
  EXPECT_TRUE(dialog().parametrosPesquisa.nomeCampoAtivo.empty());
}

TEST_F(MultiSelection, TheSituationBoxesFilterByTheActiveColumn) {
  struct Seen {
    Texts listed;
    std::string last_line;
  };
  std::vector<Seen> seen;
  // The last line of the dialog's query is where the situation filter goes, so it shows which
  // boxes the list reflects.
  const auto note = [&] { seen.push_back({listed(), dialog().sql().back()}); };
  window().person = [&] {
    note();  // as shown: "Ativos" only
    click(&SituacaoControls::inativos);
    note();
    click(&SituacaoControls::ativos);
    note();
  };
  open();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].listed, (Texts{"CL", "CN", "UE"}));
  // Trace: only Ativos is checked, so the filter is ATIVO = 1. With both boxes checked the line is
  // empty and all five rows show. Unchecking Ativos leaves ATIVO = 0, which gives MI and VE.
  EXPECT_EQ(seen[0].last_line, " AND ATIVO = 1 ");
  EXPECT_EQ(seen[1].listed, (Texts{"CL", "CN", "MI", "UE", "VE"}));
  EXPECT_EQ(seen[1].last_line, "");
  EXPECT_EQ(seen[2].listed, (Texts{"MI", "VE"}));
  EXPECT_EQ(seen[2].last_line, " AND ATIVO = 0 ");
  EXPECT_TRUE(window().logged("silent abort").empty());  // the boxes' searches never abort

  // The next showing puts the boxes back, each change with its search, then searches itself.
  Texts shown;
  window().person = [&] { shown = listed(); };
  window().log.clear();
  open();
  EXPECT_EQ(shown, (Texts{"CL", "CN", "UE"}));
  // Three hourglasses come from Ativos going back on and Inativos going off, each running a
  // search, and then the showing's own search.
  EXPECT_EQ(window().logged("hourglass").size(), 3u);
  EXPECT_TRUE(window().situation->ativos);
  EXPECT_FALSE(window().situation->inativos);
}

TEST_F(MultiSelection, NoSituationChosenShowsTheMessageAndLeavesTheList) {
  window().person = [&] {
    // Only Ativos is checked, so "c" in the description finds Chile and China. Clicking Ativos
    // then leaves no box checked.
    search(kDescricao, "c");
    const std::vector<std::string> before = dialog().sql();
    click(&SituacaoControls::ativos);
    EXPECT_EQ(window().messages, Texts{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_EQ(listed(), (Texts{"CL", "CN"}));
    EXPECT_EQ(dialog().sql(), before);
    // The F3 search also meets the empty situation and shows the same message again, so there are
    // two messages.
    window().act([&] { dialog().Pesquisar1Click(); });
    EXPECT_EQ(window().messages.size(), 2u);
  };
  open();
  EXPECT_EQ(window().logged("message").size(), 2u);
}

TEST_F(MultiSelection, ASearchFindingOneRowConfirmsItAndSeveralStopTheAction) {
  window().person = [&] {
    // Two rows stop the action silently and keep the focus off the grid. The later "u" on the code
    // leaves only UE, which confirms at once and moves the focus to the grid.
    search(kDescricao, "c");  // Chile and China
    EXPECT_EQ(window().logged("silent abort").size(), 1u);
    EXPECT_TRUE(window().logged("focus grid").empty());
    search(kSigla, "u");
  };
  EXPECT_EQ(open(), Texts{"UE"});
  EXPECT_EQ(window().logged("focus grid").size(), 1u);
}

// A situation search that fails is shown; the searches after it still confirm a single row.
TEST_F(MultiSelection, AFailedSituationSearchDoesNotStopLaterConfirmations) {
  window().person = [&] {
    dialog().controls().coluna = -1;
    // Column -1 makes the situation search fail and show its error. Inativos stays checked, and
    // the later "cn" still narrows the list to CN alone, which confirms.
    click(&SituacaoControls::inativos);
    EXPECT_EQ(window().errors, Texts{"Escolha a coluna da pesquisa."});
    search(kSigla, "cn");
  };
  EXPECT_EQ(open(), Texts{"CN"});
  EXPECT_FALSE(window().stayed_open);
}

TEST_F(MultiSelection, SelectAllClearAllAndInvertKeepTheCurrentRow) {
  std::vector<Texts> ticks;
  window().person = [&] {
    tick(0);
    window().act([&] { dialog().cdsMain().go_to(1); });
    // Trace: CL is ticked and row 1 is current, so inverting gives 0, 1, 1. Select all gives 1, 1,
    // 1, clear gives 0, 0, 0, and the last invert ticks all three for OK.
    window().act([&] { dialog().b_InverterSelecaoClick(); });
    ticks.push_back(listed("SEL"));
    EXPECT_EQ(dialog().cdsMain().rec_no(), 1u);
    window().act([&] { dialog().b_SelecionarTodosClick(); });
    ticks.push_back(listed("SEL"));
    window().act([&] { dialog().b_DesmarcarTodosClick(); });
    ticks.push_back(listed("SEL"));
    EXPECT_EQ(dialog().cdsMain().rec_no(), 1u);
    window().act([&] { dialog().b_InverterSelecaoClick(); });
    ok();
  };
  EXPECT_EQ(open(), (Texts{"CL", "CN", "UE"}));
  EXPECT_EQ(ticks, (std::vector<Texts>{{"0", "1", "1"}, {"1", "1", "1"}, {"0", "0", "0"}}));
}

TEST_F(MultiSelection, ADoubleClickTicksTheRowAndConfirms) {
  window().person = [&] {
    tick(0);
    window().act([&] { dialog().cdsMain().go_to(2); });
    // The double click ticks UE as well as confirming, so the answer holds both CL and UE.
    window().act([&] { dialog().cxGrid1DBTableView1DblClick(); });
  };
  EXPECT_EQ(open(), (Texts{"CL", "UE"}));

  window().person = [&] {
    search(kSigla, "nenhum");
    // The search finds no row, so the double click neither ticks nor confirms, and the dialog is
    // still up when the person stops.
    window().act([&] { dialog().cxGrid1DBTableView1DblClick(); });  // an empty list: nothing
  };
  EXPECT_EQ(open(), std::nullopt);
  EXPECT_TRUE(window().stayed_open);
}

// The grid as each use binds it: the columns shown (by field, "" for the unbound), whether they
// share the grid's width, and the search columns. Nothing hidden by one use stays hidden.
TEST_F(MultiSelection, TheGridsColumnsAndTheSearchColumns) {
  const struct {
    const char* what;
    std::string columns;
    bool multi;
    Texts shown;
    bool automatic;
    Texts search;
  } cases[] = {
      {"SEL first, active last",
       "0 SEL, DA.SIGLA, DA.DESCRICAO, 1 ATIVO",
       true,
       {"SEL", "SIGLA", "DESCRICAO"},
       true,
       {"SIGLA", "DESCRICAO"}},
      {"the active column elsewhere",
       "0 SEL, 1 ATIVO, DA.SIGLA, DA.DESCRICAO",
       true,
       {"SEL", "ATIVO", "SIGLA"},
       true,
       {"SIGLA", "DESCRICAO"}},
      {"without multi-selection",
       "DA.SIGLA, DA.DESCRICAO, 1 ATIVO",
       false,
       {"SIGLA", "DESCRICAO"},
       true,
       {"SIGLA", "DESCRICAO"}},
      {"more than three columns",
       "DA.SIGLA, DA.DESCRICAO, DA.TIPO_DESTINO, DA.ID_DESTINO_ABATE",
       false,
       {"SIGLA", "DESCRICAO", "TIPO_DESTINO", "ID_DESTINO_ABATE"},
       false,
       {"SIGLA", "DESCRICAO", "TIPO_DESTINO", "ID_DESTINO_ABATE"}},
      {"no active column", "0 SEL, DA.SIGLA", true, {"SEL", "SIGLA"}, true, {"SIGLA"}},
  };
  // When the result has an ATIVO column, the last column is hidden whichever it is. In the second
  // case DESCRICAO is hidden and ATIVO shows, while the search list still drops ATIVO and keeps
  // DESCRICAO. The four visible columns of the fourth case turn automatic width off.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open("SELECT " + c.columns + " FROM TORVA_PEC.DESTINO_ABATE DA", c.multi);
    ASSERT_TRUE(window().grid);
    const GradeReport& grade = *window().grid;
    Texts shown;
    for (const ColunaGrade& coluna : grade.colunas)
      if (coluna.visivel) shown.push_back(coluna.campo);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(grade.largura_automatica, c.automatic);
    EXPECT_EQ(window().shown_controls->colunas, c.search);
    // The tick column keeps a title of "" under multi-selection and none without it.
    EXPECT_EQ(grade.colunas[GradeReport::kSelecionado].titulo,
              c.multi ? std::optional<std::string>("") : std::nullopt);
    EXPECT_EQ(*window().selection_panel, c.multi);
  }
}

TEST_F(MultiSelection, MoreColumnsThanTheGridHoldsEndOpenQuietly) {
  std::string columns = "0 SEL";
  // SEL plus C1 to C11 makes twelve columns, which Open refuses without showing the window.
  // Cutting at the last comma drops C11, and the eleven that remain open.
  for (int i = 1; i <= 11; ++i) columns += ", " + std::to_string(i) + " C" + std::to_string(i);
  window().person = [&] { ok(); };
  EXPECT_EQ(open("SELECT " + columns + " FROM DUAL"), std::nullopt);
  EXPECT_EQ(window().uses, 0);
  EXPECT_NE(open("SELECT " + columns.substr(0, columns.rfind(',')) + " FROM DUAL"), std::nullopt);
}

TEST_F(MultiSelection, InactiveRowsAreRedAndTheSelectedRowWhiteOnBlue) {
  const Rgb black{0, 0, 0}, red{255, 0, 0}, white{255, 255, 255}, blue{10, 36, 106};
  open();  // the situation panel shows
  // The second argument is the row's active value. Under the situation panel, "1" draws black
  // while "0" or an empty value draws red, and a selected cell is white on blue whatever that
  // value is.
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(false, "1"), (DesenhoCelula{black, {}}));
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(false, "0"), (DesenhoCelula{red, {}}));
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(false, ""), (DesenhoCelula{red, {}}));
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(true, "0"), (DesenhoCelula{white, blue}));
  open("SELECT 0 SEL, DA.SIGLA FROM TORVA_PEC.DESTINO_ABATE DA");  // no situation panel
  // Without the situation panel an inactive value no longer colours the row, so "0" draws black.
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(false, "0"), (DesenhoCelula{black, {}}));
  EXPECT_EQ(dialog().cxGrid1DBTableView1CustomDrawCell(true, "1"), (DesenhoCelula{white, blue}));
}

}  // namespace
}  // namespace calha
