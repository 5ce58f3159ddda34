// The search condition as text and bound value: every operator, every case choice, and texts
// that would be SQL or patterns. Whether the rows found are the right ones is shown on real
// queries in the dialogs' tests.
#include "lookup/predicado.h"

#include <gtest/gtest.h>

#include "tests/support/failure_text.h"

namespace calha {
namespace {

TEST(Predicado, EveryOperatorBindsTheStrippedValue) {
  const struct {
    const char* operador;
    const char* sql;
    const char* valor;
  } cases[] = {
      {"Contendo", "LIKE :PESQUISA", "%boi%"},
      {"Iniciado", "LIKE :PESQUISA", "boi%"},
      {"Finalizado", "LIKE :PESQUISA", "%boi"},
      {"=", "= :PESQUISA", "boi"},
      {"<", "< :PESQUISA", "boi"},
      {"<=", "<= :PESQUISA", "boi"},
      {">", "> :PESQUISA", "boi"},
      {">=", ">= :PESQUISA", "boi"},
      {"<>", "<> :PESQUISA", "boi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operador);
    const Comparacao comparacao = Predicado(c.operador, " \t boi\r\n ");
    EXPECT_EQ(comparacao.sql, c.sql);
    EXPECT_EQ(comparacao.valor, Value::wide_text(c.valor));
  }
  EXPECT_EQ(kOperadores.size(), std::size(cases));
}

// Nothing of the value reaches the text; % and _ stay in the pattern; an empty text is an empty
// pattern under LIKE and an empty (null) value under a comparison.
TEST(Predicado, TheValueNeverBecomesSqlText) {
  const struct {
    const char* operador;
    const char* typed;
    const char* valor;
  } cases[] = {
      {"Contendo", "' OR 1=1 --", "%' OR 1=1 --%"},
      {"=", "x'; DROP TABLE T; --", "x'; DROP TABLE T; --"},
      {"Iniciado", "10%_a", "10%_a%"},
      {"Contendo", "", "%%"},
      {"Finalizado", "   ", "%"},
      {">=", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Comparacao comparacao = Predicado(c.operador, c.typed);
    EXPECT_EQ(comparacao.sql, Predicado(c.operador, "x").sql);  // the text does not depend on it
    EXPECT_EQ(comparacao.valor, Value::wide_text(c.valor));
  }
}

TEST(Predicado, AnOperatorOutsideTheListIsRefused) {
  for (const char* operador : {"", "contendo", "LIKE", "= 1 OR 1=1"})
    EXPECT_EQ(test::failure_text([&] { Predicado(operador, "x"); }),
              "Escolha o operador da pesquisa.")
        << operador;
}

// The case choice maps the column and the text alike, accented letters included; the column is
// a quoted name whose own double quotes are doubled.
TEST(LinhaDePesquisa, TheCaseChoiceMapsColumnAndTextAlike) {
  const struct {
    Caixa caixa;
    const char* coluna;
    const char* typed;
    const char* sql;
    const char* valor;
  } cases[] = {
      {Caixa::Maiusculas, "Descrição", "exportação é", "WHERE Upper(\"Descrição\") LIKE :PESQUISA",
       "%EXPORTAÇÃO É%"},
      {Caixa::Minusculas, "Descrição", "EXPORTAÇÃO É", "WHERE Lower(\"Descrição\") LIKE :PESQUISA",
       "%exportação é%"},
      {Caixa::Identico, "Descrição", "Exportação É", "WHERE \"Descrição\" LIKE :PESQUISA",
       "%Exportação É%"},
      {Caixa::Maiusculas, "Cód \"x\"", "a", "WHERE Upper(\"Cód \"\"x\"\"\") LIKE :PESQUISA", "%A%"},
      {Caixa::Identico, "a\") OR (1=1", "a", "WHERE \"a\"\") OR (1=1\" LIKE :PESQUISA", "%a%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const Comparacao linha = linha_de_pesquisa(c.coluna, "Contendo", c.typed, c.caixa);
    EXPECT_EQ(linha.sql, c.sql);
    EXPECT_EQ(linha.valor, Value::wide_text(c.valor));
  }
}

TEST(LinhaDePesquisa, NoColumnChosenIsRefused) {
  EXPECT_EQ(test::failure_text([] { linha_de_pesquisa("", "Contendo", "x", Caixa::Identico); }),
            "Escolha a coluna da pesquisa.");
}

}  // namespace
}  // namespace calha
