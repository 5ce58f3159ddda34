// The field map's content: for each record type of the service, its fields in a fixed order, each
// with the data-set column that feeds it, its JSON key and its type. Function-local statics keep
// the lists free of any start-up order between units; their destructors free every entry at unload.
#include "integration/field_map.h"

namespace calha {

namespace {
// The key of a service field that no result-set column feeds.
constexpr const char* kSemColuna = " ";
}  // namespace

// The lot record. Each entry keyed by kSemColuna (" ") is a service key that no column feeds. Here
// that is five keys: faz_num_lar_lau, the two licence numbers, faz_num_sisbov and
// dt_alteracao_escala, so entries_for(" ") returns those five in this order.
const FieldMapList& MapaLoteAbate() {
  using enum TJSONTipoCampo;
  // The static is built once, on the first call, and the language makes that one-time build
  // thread-safe. The order of the initializer list is the order of the list's entries and
  // positions.
  static const FieldMapList list({
      {"NUMERO_ORDEM_PRODUCAO", "nr_op", tpString},
      {"DATA_ABATE", "dt_abate", tpDate},
      {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", tpString},
      {"PROPRIEDADE_RURAL", "faz_nome", tpString},
      {"NUMERO_CAR", "faz_num_car", tpString},
      {"INCRA", "faz_num_incra", tpString},
      {kSemColuna, "faz_num_lar_lau", tpString},
      {kSemColuna, "faz_num_licenca_ambiental", tpString},
      {kSemColuna, "faz_num_licenca_operacao", tpString},
      {"NIRF", "faz_num_nirf", tpString},
      {kSemColuna, "faz_num_sisbov", tpString},
      {"PROPRIEDADE_ENDERECO", "faz_endereco", tpString},
      {"PROPRIEDADE_CIDADE", "faz_cidade", tpString},
      {"PROPRIEDADE_ESTADO", "faz_estado", tpString},
      {"PROPRIEDADE_CEP", "faz_cep", tpString},
      {"ID_LOTE_ECOTRACE", "nr_lote_abate", tpString},
      {"SEQUENCIA", "nr_escala_abate", tpString},
      {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", tpString},
      {"CURRAIS", "nr_currais", tpString},
      {"SIGLA", "mercado", tpString},
      {"QUANTIDADE", "qtde", tpInteger},
      {"ESPECIE", "tipo_animal", tpString},
      {"GTAS", "gtas", tpString},
      {"NOME_PRODUTOR", "prod_nome_razaosocial", tpString},
      {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", tpString},
      {"INSCRICAO_PRODUTOR", "prod_num_ie", tpString},
      {"NUMERO_RG", "prod_rg", tpString},
      {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", tpString},
      {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", tpDate},
      {"ENDERECO", "prod_endereco", tpString},
      {"CIDADE", "prod_cidade", tpString},
      {"UF", "prod_estado", tpString},
      {"CEP", "prod_cep", tpString},
      {"E_MAIL", "prod_email", tpString},
      {kSemColuna, "dt_alteracao_escala", tpDate},
      {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", tpString},
  });
  // The reference stays valid until the static is destroyed at unload or program end. A caller
  // must not keep it past that.
  return list;
}

const FieldMapList& MapaNotaFiscal() {
  using enum TJSONTipoCampo;
  // Three string fields, each fed by its own column; no entry here lacks a source.
  static const FieldMapList list({
      {"CHAVE_ACESSO", "chave", tpString},
      {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", tpString},
      {"SERIE", "serie", tpString},
  });
  return list;
}

// This record's columns come from a result set whose column names are in lower case.
const FieldMapList& MapaClassificacaoCarcaca() {
  using enum TJSONTipoCampo;
  // The lookup ignores ASCII case. So a result set that names the column ID_ACABAMENTO still finds
  // the entry keyed "id_acabamento" through entries_for.
  static const FieldMapList list({
      {"id_acabamento", "in_id_acabamento", tpInteger},
      {"id_conformacao", "in_id_conformacao", tpInteger},
      {"id_contusao", "in_flag_contusao", tpInteger},
      {"data_abate", "in_dt_abate", tpDate},
      {"id_destino_abate", "in_id_destino_abate", tpInteger},
      {"id_destino_mercado", "in_id_destino_mercado", tpNumeric},
      {"st_genero_animal", "in_st_genero_animal", tpString},
      {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", tpString},
      {"id_escala_abate", "in_nr_escala_abate", tpInteger},
      {"id_empresa_abate", "in_id_empresa_abate", tpString},
      {"st_forn_ie", "in_st_forn_ie", tpString},
      {"id_status_integracao", "in_id_status_integracao", tpInteger},
      {"nr_banda", "in_nr_banda", tpInteger},
      {"id_maturidade", "in_id_maturidade", tpInteger},
      {"nr_lote_abate", "in_nr_lote_abate", tpString},
      {"id_raca", "in_id_raca", tpInteger},
      {"nr_sequencial", "in_nr_sequencial", tpInteger},
      {"nr_sequencial_final", "in_nr_sequencial_final", tpInteger},
      {"st_sisbov", "in_st_sisbov", tpString},
      {"st_chip", "in_st_chip", tpString},
      {"peso", "in_peso", tpNumeric},
      {"in_dif", "in_dif", tpString},
      {"cod_barra_ind", "in_cod_barra_ind", tpString},
  });
  return list;
}

const FieldMapList& MapaPesoCarcacaLote() {
  using enum TJSONTipoCampo;
  // MapaPesoCarcaca copies the first four entries by position. Inserting or moving an entry ahead
  // of PESO changes that list too. For example, moving ID_LOTE_ECOTRACE to the front would put the
  // lot in it and drop PESO.
  static const FieldMapList list({
      {"DATA_ABATE", "in_dt_abate", tpDate},
      {"SEQUENCIA", "in_nr_sequencial", tpInteger},
      {"CARCACA", "in_nr_banda", tpInteger},
      {"PESO", "in_peso", tpNumeric},
      {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
  });
  return list;
}

// The weight record without lot: the first four fields of the weight-with-lot record, up to the
// weight; only the lot is left out.
const FieldMapList& MapaPesoCarcaca() {
  // Calling MapaPesoCarcacaLote here builds that list first if no one has yet, so the copy never
  // sees an unbuilt list. The copy takes entries 0 to 3 (DATA_ABATE, SEQUENCIA, CARCACA, PESO) by
  // value. begin() + 4 needs the source to hold at least four entries; it holds five.
  static const FieldMapList list(
      {MapaPesoCarcacaLote().begin(), MapaPesoCarcacaLote().begin() + 4});
  return list;
}

const FieldMapList& MapaCarcacaLote() {
  using enum TJSONTipoCampo;
  // These are the weight-with-lot entries without PESO. They are written out rather than copied,
  // so an edit to MapaPesoCarcacaLote does not reach this list.
  static const FieldMapList list({
      {"DATA_ABATE", "in_dt_abate", tpDate},
      {"SEQUENCIA", "in_nr_sequencial", tpInteger},
      {"CARCACA", "in_nr_banda", tpInteger},
      {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
  });
  return list;
}

const FieldMapList& MapaSequenciaFornecedor() {
  using enum TJSONTipoCampo;
  // The columns are lower case, as in the classification record. Each service key carries the v_
  // prefix instead of in_.
  static const FieldMapList list({
      {"data_abate", "v_dt_abate", tpDate},
      {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", tpString},
      {"st_forn_ie", "v_forn_ie", tpString},
      {"forn_nfs", "v_forn_nfes", tpString},
      {"nr_lote_abate", "v_nr_lote_abate", tpString},
      {"nr_sequencial", "v_nr_sequencial", tpInteger},
      {"nr_sequencial_final", "v_nr_sequencial_final", tpInteger},
      {"id_escala_abate", "v_nr_escala_abate", tpInteger},
  });
  return list;
}

const FieldMapList& MapaLadoCarcaca() {
  using enum TJSONTipoCampo;
  // The date column here is named dt_abate, not data_abate or DATA_ABATE as in the other records.
  // The case-insensitive lookup therefore does not match it to those.
  static const FieldMapList list({
      {"dt_abate", "in_dt_abate", tpDate},
      {"nr_sequencial", "in_nr_sequencial", tpInteger},
      {"nr_lote_abate", "in_nr_lote_abate", tpString},
      {"nr_lado", "in_nr_lado", tpInteger},
  });
  return list;
}

}  // namespace calha
