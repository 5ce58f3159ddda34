// The eight lists of the field map, pinned row by row: every entry's column, type and JSON key in
// list order, the blank keys of the slaughter-lot list, and how one column maps differently from
// one record type to another. The expected tables are written out independently of the code.
#include "integration/field_map.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace calha {
namespace {

using enum TJSONTipoCampo;

// One expected entry, written out by hand: the dataset column, which is both the list's key and
// the entry's column name, then the JSON type and the API key.
struct Row {
  const char* column;
  TJSONTipoCampo type;
  const char* api_key;
};

// 36 rows. The five " " rows at positions 7, 8, 9, 11 and 35 (counted from 1) are fields with no
// dataset column. QUANTIDADE is the only integer here, and SEQUENCIA is a string, unlike in the
// carcass lists.
const Row kLoteAbate[] = {
    {"NUMERO_ORDEM_PRODUCAO", tpString, "nr_op"},
    {"DATA_ABATE", tpDate, "dt_abate"},
    {"CNPJ_FRIGORIFICO", tpString, "cnpj_emp_destino"},
    {"PROPRIEDADE_RURAL", tpString, "faz_nome"},
    {"NUMERO_CAR", tpString, "faz_num_car"},
    {"INCRA", tpString, "faz_num_incra"},
    {" ", tpString, "faz_num_lar_lau"},
    {" ", tpString, "faz_num_licenca_ambiental"},
    {" ", tpString, "faz_num_licenca_operacao"},
    {"NIRF", tpString, "faz_num_nirf"},
    {" ", tpString, "faz_num_sisbov"},
    {"PROPRIEDADE_ENDERECO", tpString, "faz_endereco"},
    {"PROPRIEDADE_CIDADE", tpString, "faz_cidade"},
    {"PROPRIEDADE_ESTADO", tpString, "faz_estado"},
    {"PROPRIEDADE_CEP", tpString, "faz_cep"},
    {"ID_LOTE_ECOTRACE", tpString, "nr_lote_abate"},
    {"SEQUENCIA", tpString, "nr_escala_abate"},
    {"SEQUENCIA_INICIAL_LOTE", tpString, "nr_seq_abate"},
    {"CURRAIS", tpString, "nr_currais"},
    {"SIGLA", tpString, "mercado"},
    {"QUANTIDADE", tpInteger, "qtde"},
    {"ESPECIE", tpString, "tipo_animal"},
    {"GTAS", tpString, "gtas"},
    {"NOME_PRODUTOR", tpString, "prod_nome_razaosocial"},
    {"CNPJ_PROPRIEDADE", tpString, "prod_cpf_cnpj"},
    {"INSCRICAO_PRODUTOR", tpString, "prod_num_ie"},
    {"NUMERO_RG", tpString, "prod_rg"},
    {"RG_ORGAO_EMISSOR", tpString, "prod_rg_orgaoemissor"},
    {"DATA_NASCIMENTO_FORNECEDOR", tpDate, "prod_dt_nascimento"},
    {"ENDERECO", tpString, "prod_endereco"},
    {"CIDADE", tpString, "prod_cidade"},
    {"UF", tpString, "prod_estado"},
    {"CEP", tpString, "prod_cep"},
    {"E_MAIL", tpString, "prod_email"},
    {" ", tpDate, "dt_alteracao_escala"},
    {"NUMERO_MONITORAMENTO_TAC", tpString, "id_monitoramento"},
};

const Row kNotaFiscal[] = {
    {"CHAVE_ACESSO", tpString, "chave"},
    {"NUMERO_NOTA_FISCAL_PRODUTOR", tpString, "numero"},
    {"SERIE", tpString, "serie"},
};

// The columns are lower case here and are compared exactly as written. Most id_ columns are
// integers, but id_destino_mercado is numeric and id_empresa_abate is a string.
const Row kClassificacaoCarcaca[] = {
    {"id_acabamento", tpInteger, "in_id_acabamento"},
    {"id_conformacao", tpInteger, "in_id_conformacao"},
    {"id_contusao", tpInteger, "in_flag_contusao"},
    {"data_abate", tpDate, "in_dt_abate"},
    {"id_destino_abate", tpInteger, "in_id_destino_abate"},
    {"id_destino_mercado", tpNumeric, "in_id_destino_mercado"},
    {"st_genero_animal", tpString, "in_st_genero_animal"},
    {"st_forn_cpf_cnpj", tpString, "in_st_forn_cpf_cnpj"},
    {"id_escala_abate", tpInteger, "in_nr_escala_abate"},
    {"id_empresa_abate", tpString, "in_id_empresa_abate"},
    {"st_forn_ie", tpString, "in_st_forn_ie"},
    {"id_status_integracao", tpInteger, "in_id_status_integracao"},
    {"nr_banda", tpInteger, "in_nr_banda"},
    {"id_maturidade", tpInteger, "in_id_maturidade"},
    {"nr_lote_abate", tpString, "in_nr_lote_abate"},
    {"id_raca", tpInteger, "in_id_raca"},
    {"nr_sequencial", tpInteger, "in_nr_sequencial"},
    {"nr_sequencial_final", tpInteger, "in_nr_sequencial_final"},
    {"st_sisbov", tpString, "in_st_sisbov"},
    {"st_chip", tpString, "in_st_chip"},
    {"peso", tpNumeric, "in_peso"},
    {"in_dif", tpString, "in_dif"},
    {"cod_barra_ind", tpString, "in_cod_barra_ind"},
};

// These three lists share DATA_ABATE, SEQUENCIA and CARCACA. kPesoCarcaca drops ID_LOTE_ECOTRACE,
// and kCarcacaLote keeps it in place of PESO.
const Row kPesoCarcacaLote[] = {
    {"DATA_ABATE", tpDate, "in_dt_abate"},
    {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
    {"CARCACA", tpInteger, "in_nr_banda"},
    {"PESO", tpNumeric, "in_peso"},
    {"ID_LOTE_ECOTRACE", tpString, "in_nr_lote_abate"},
};

const Row kPesoCarcaca[] = {
    {"DATA_ABATE", tpDate, "in_dt_abate"},
    {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
    {"CARCACA", tpInteger, "in_nr_banda"},
    {"PESO", tpNumeric, "in_peso"},
};

const Row kCarcacaLote[] = {
    {"DATA_ABATE", tpDate, "in_dt_abate"},
    {"SEQUENCIA", tpInteger, "in_nr_sequencial"},
    {"CARCACA", tpInteger, "in_nr_banda"},
    {"ID_LOTE_ECOTRACE", tpString, "in_nr_lote_abate"},
};

// Every API key in this list carries the v_ prefix, where the carcass lists use in_.
const Row kSequenciaFornecedor[] = {
    {"data_abate", tpDate, "v_dt_abate"},
    {"st_forn_cpf_cnpj", tpString, "v_forn_cpf_cnpj"},
    {"st_forn_ie", tpString, "v_forn_ie"},
    {"forn_nfs", tpString, "v_forn_nfes"},
    {"nr_lote_abate", tpString, "v_nr_lote_abate"},
    {"nr_sequencial", tpInteger, "v_nr_sequencial"},
    {"nr_sequencial_final", tpInteger, "v_nr_sequencial_final"},
    {"id_escala_abate", tpInteger, "v_nr_escala_abate"},
};

// The date column is dt_abate here, not data_abate.
const Row kLadoCarcaca[] = {
    {"dt_abate", tpDate, "in_dt_abate"},
    {"nr_sequencial", tpInteger, "in_nr_sequencial"},
    {"nr_lote_abate", tpString, "in_nr_lote_abate"},
    {"nr_lado", tpInteger, "in_nr_lado"},
};

// Ties each field map accessor to its hand-written table. `list` is called inside the test, so
// each list is reached through its accessor as production code would reach it.
struct ExpectedList {
  const char* name;
  const FieldMapList& (*list)();
  std::span<const Row> rows;
  std::size_t size;  // stated apart from the table, so a row lost in transcription shows
};

// The stated sizes add up to 36 + 3 + 23 + 5 + 4 + 4 + 8 + 4 = 87, which the total check below
// expects.
const ExpectedList kLists[] = {
    {"MapaLoteAbate", MapaLoteAbate, kLoteAbate, 36},
    {"MapaNotaFiscal", MapaNotaFiscal, kNotaFiscal, 3},
    {"MapaClassificacaoCarcaca", MapaClassificacaoCarcaca, kClassificacaoCarcaca, 23},
    {"MapaPesoCarcacaLote", MapaPesoCarcacaLote, kPesoCarcacaLote, 5},
    {"MapaPesoCarcaca", MapaPesoCarcaca, kPesoCarcaca, 4},
    {"MapaCarcacaLote", MapaCarcacaLote, kCarcacaLote, 4},
    {"MapaSequenciaFornecedor", MapaSequenciaFornecedor, kSequenciaFornecedor, 8},
    {"MapaLadoCarcaca", MapaLadoCarcaca, kLadoCarcaca, 4},
};

// Compares each list position by position, so a reordered, missing or extra entry fails. An ASSERT
// failure ends the whole test, so later lists go unchecked.
TEST(FieldMap, EachListHoldsItsRowsInOrder) {
  std::size_t total = 0;
  for (const ExpectedList& expected : kLists) {
    SCOPED_TRACE(expected.name);
    const FieldMapList& list = expected.list();
    // Both sizes are asserted before the loop, so that rows[i] is in range for every i below
    // list.size().
    ASSERT_EQ(expected.rows.size(), expected.size);
    ASSERT_EQ(list.size(), expected.size);
    for (std::size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      const Row& row = expected.rows[i];
      // The key the list stores for an entry must match the entry's own column name, as well as
      // the table.
      EXPECT_EQ(list.key(i), row.column);
      EXPECT_EQ(list.entry(i).NomeColunaDataSet(), row.column);
      EXPECT_EQ(list.entry(i).TipoDoCampoJSON(), row.type);
      EXPECT_EQ(list.entry(i).NomeColunaAPI(), row.api_key);
    }
    total += list.size();
  }
  // Catches a size that was edited in both a table and kLists without the other lists changing.
  EXPECT_EQ(total, 87u);
}

// Blank keys are found by scanning the positions first. entries_for(" ") must then return exactly
// those entries, in the same order, so lookup and position agree.
TEST(FieldMap, SlaughterLotFieldsWithoutColumnAreUnderTheBlankKey) {
  const FieldMapList& list = MapaLoteAbate();
  std::vector<std::size_t> blank_positions;  // counted from 1, as the record's fields are
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Only a key of exactly one space counts; an empty or two-space key would not.
    if (list.key(i) == " ") blank_positions.push_back(i + 1);
  }
  EXPECT_EQ(blank_positions, (std::vector<std::size_t>{7, 8, 9, 11, 35}));

  std::vector<std::string> api_keys;
  for (const TDeDadosParaJSON* entry : list.entries_for(" ")) {
    api_keys.push_back(entry->NomeColunaAPI());
  }
  EXPECT_EQ(api_keys, (std::vector<std::string>{"faz_num_lar_lau", "faz_num_licenca_ambiental",
                                                "faz_num_licenca_operacao", "faz_num_sisbov",
                                                "dt_alteracao_escala"}));
}

// The same column name yields a different key or type per list. For example, SEQUENCIA is the
// string nr_escala_abate in MapaLoteAbate but the integer in_nr_sequencial in MapaPesoCarcacaLote.
TEST(FieldMap, OneColumnMapsToTheKeyAndTypeOfEachRecord) {
  struct Case {
    const char* list_name;
    const FieldMapList& (*list)();
    const char* column;
    const char* api_key;
    TJSONTipoCampo type;
  };
  const Case cases[] = {
      {"MapaLoteAbate", MapaLoteAbate, "DATA_ABATE", "dt_abate", tpDate},
      {"MapaPesoCarcacaLote", MapaPesoCarcacaLote, "DATA_ABATE", "in_dt_abate", tpDate},
      {"MapaPesoCarcaca", MapaPesoCarcaca, "DATA_ABATE", "in_dt_abate", tpDate},
      {"MapaCarcacaLote", MapaCarcacaLote, "DATA_ABATE", "in_dt_abate", tpDate},
      {"MapaClassificacaoCarcaca", MapaClassificacaoCarcaca, "data_abate", "in_dt_abate", tpDate},
      {"MapaSequenciaFornecedor", MapaSequenciaFornecedor, "data_abate", "v_dt_abate", tpDate},
      {"MapaLoteAbate", MapaLoteAbate, "SEQUENCIA", "nr_escala_abate", tpString},
      {"MapaPesoCarcacaLote", MapaPesoCarcacaLote, "SEQUENCIA", "in_nr_sequencial", tpInteger},
      {"MapaLoteAbate", MapaLoteAbate, "ID_LOTE_ECOTRACE", "nr_lote_abate", tpString},
      {"MapaCarcacaLote", MapaCarcacaLote, "ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
      {"MapaClassificacaoCarcaca", MapaClassificacaoCarcaca, "id_escala_abate",
       "in_nr_escala_abate", tpInteger},
      {"MapaSequenciaFornecedor", MapaSequenciaFornecedor, "id_escala_abate", "v_nr_escala_abate",
       tpInteger},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list_name) + " " + c.column);
    const auto found = c.list().entries_for(c.column);
    // Exactly one match is required, so a column listed twice in one list fails here. The ASSERT
    // also keeps found[0] from being read on an empty result.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->NomeColunaAPI(), c.api_key);
    EXPECT_EQ(found[0]->TipoDoCampoJSON(), c.type);
  }
}

}  // namespace
}  // namespace calha
