// The stored SQL texts of the bleeding-trough report screen's four queries, line by line, as the
// screen keeps them: Oracle SQL, with the line comment and the /*AND*/ marker line of Q_Relatorio
// that the situation filter substitutes. Kept verbatim; only a non-Oracle driver translates them.
#include "reports/calha/report_queries.h"

namespace calha {
// The production lines the lookup lists: active lines of type 'M' of every company for which
// TORVA.PERMISSAO_EMPRESA returns 1. The DECODE gives the company from PKG_TORVA.Get_Empresa a
// campo_ordem of 1 and every other company 2, so the current company's lines come first and each
// block is sorted by description.
const std::vector<std::string>& Q_LinhaProducao_SQL() {
  // A function-local static is built on the first call only; every later call returns the same
  // vector.
  static const std::vector<std::string> lines = {
      "select /*PRG# 8460*/ *",
      "from(",
      "select l.id_linha_producao,",
      "l.codigo_empresa,",
      "l.descricao descricao,",
      "decode(l.codigo_empresa, TORVA.PKG_TORVA.Get_Empresa, 1, 2) campo_ordem",
      "from torva_pcp.linha_producao l,",
      "torva_fis.empresa e",
      "where l.codigo_empresa = e.codigo_empresa",
      "AND l.Ativa=1",
      "AND TORVA.PERMISSAO_EMPRESA( e.codigo_empresa) = 1",
      "AND l.tipo_processo = 'M'",
      ")order by campo_ordem, descricao",
  };
  // The reference stays valid after return because the vector is static; callers read it but
  // cannot change it.
  return lines;
}

const std::vector<std::string>& Q_LoteAbate_SQL() {
  // "order by 1" sorts on sequencia, so the 0 row comes before any lot with a positive sequence.
  static const std::vector<std::string> lines = {
      "select t.*",
      "from (",
      "select l.sequencia",
      ",'( '||l.sequencia||' "
      ")'||nvl(torva_pec.pkg_lote_abate.nome_pecuarista_lote(l.id_lote_abate),e.nome)||' - "
      "'||NVL(torva_pec.pkg_lote_abate.propriedade_rural_lote(l.id_lote_abate),pr.descricao) "
      "propriedade_rural",
      "from torva_pec.lote_abate l",
      ",torva_pec.ordem_compra_gado o",
      ",torva_ven.entidade e",
      ",torva_pec.propriedade_rural pr",
      "where l.id_ordem_compra_gado = o.id_ordem_compra_gado",
      "AND o.id_entidade_proprietario = e.id_entidade",
      "AND o.Id_Propriedade_Rural = pr.id_propriedade_rural",
      "and o.codigo_empresa = :codigo_empresa",
      "and l.data = :data_abate",
      "union all",
      "select 0 sequencia",
      ",'< Todos >'",
      "from dual",
      ") t order by 1",
  };
  return lines;
}

const std::vector<std::string>& Q_Relatorio_SQL() {
  // The lines must be joined with line breaks. The "--" line is an SQL line comment, so joining
  // with spaces would comment out everything after it.
  static const std::vector<std::string> lines = {
      "SELECT  /*PRG#8423*/  T.*,",
      "TRIM(USER) USUARIO,",
      "DECODE(T.CONFORME,0,MAX(T.CONFORME)OVER (PARTITION BY(T.ID_LOTE_ABATE)),T.CONFORME ) "
      "TOTAL_CONFORME",
      ",DECODE(T.NAO_CONFORME,0,MAX(T.NAO_CONFORME)OVER (PARTITION "
      "BY(T.ID_LOTE_ABATE)),T.NAO_CONFORME ) TOTAL_NAO_CONFORME",
      ",DECODE(T.GERAL_CONFORME,0,MAX(T.GERAL_CONFORME)OVER (),T.GERAL_CONFORME ) "
      "TOTAL_GERAL_CONFORME",
      ",DECODE(T.GERAL_NAO_CONFORME,0,MAX(T.GERAL_NAO_CONFORME)OVER (),T.GERAL_NAO_CONFORME ) "
      "TOTAL_GERAL_NAO_CONFORME",
      ",DECODE(T.GERAL_NAO_CONFORME,0,MAX(T.GERAL_NAO_CONFORME)OVER (),T.GERAL_NAO_CONFORME ) + "
      "DECODE(T.GERAL_CONFORME,0,MAX(T.GERAL_CONFORME)OVER (),T.GERAL_CONFORME ) TOTAL_GERAL",
      ",case when :SEQUENCIA = 0 then '< Todos >'",
      "else to_char(t.sequencia) end filtroLote",
      "FROM (",
      "SELECT  V.*,",
      "DECODE(V.SITUACAO,'Conforme',COUNT(V.SITUACAO) OVER(PARTITION BY "
      "V.ID_LOTE_ABATE,V.SITUACAO),0)     CONFORME,",
      "DECODE(V.SITUACAO,'Não Conforme',COUNT(V.SITUACAO) OVER(PARTITION BY "
      "V.ID_LOTE_ABATE,V.SITUACAO),0) NAO_CONFORME,",
      "DECODE(V.SIGLA_ETIQUETA_DIA,NULL,DECODE(V.SIGLA_ETIQUETA,'DIF',COUNT(V.SIGLA_ETIQUETA) "
      "OVER(PARTITION BY V.ID_LOTE_ABATE),0) ,COUNT(V.SIGLA_ETIQUETA_DIA) OVER(PARTITION BY "
      "V.ID_LOTE_ABATE) ) DIF ,",
      "DECODE(V.SITUACAO,'Conforme',COUNT(V.SITUACAO) OVER(PARTITION BY V.SITUACAO),0)     "
      "GERAL_CONFORME,",
      "DECODE(V.SITUACAO,'Não Conforme',COUNT(V.SITUACAO) OVER(PARTITION BY V.SITUACAO),0) "
      "GERAL_NAO_CONFORME,",
      "DECODE(V.SIGLA_ETIQUETA_DIA,NULL,DECODE(V.SIGLA_ETIQUETA,'DIF',COUNT(V.SIGLA_ETIQUETA) "
      "OVER(),0) ,COUNT(V.SIGLA_ETIQUETA_DIA) OVER() ) GERAL_DIF ,",
      "DECODE(:SITUACAO,0,'Conforme',DECODE(:SITUACAO,1,'Não Conforme','Todas')) SITUACAO_FILTRO",
      "FROM (",
      "SELECT Z.*,",
      "DECODE(Z.ANOMALIAS,NULL,'Conforme','Não Conforme')SITUACAO",
      "FROM (",
      "SELECT DISTINCT",
      "SUBSTR(TORVA_PEC.PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE_CIDADE(R.ID_LOTE_ABATE),0,200) "
      "PROPRIEDADE_RURAL,",
      "SUBSTR(TORVA_PEC.PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE (R.ID_LOTE_ABATE),0,200) PECUARISTA,",
      "SUBSTR(TORVA_PEC.PKG_HISTORICO_ANOMALIA.CONCATENA_ANOMALIAS(R.ID_REGISTRO_ABATE,0,1),0,40) "
      "ANOMALIAS,",
      "R.ID_LOTE_ABATE,",
      "R.SEQUENCIA_ABATE SEQUENCIA_COLUNA,",
      "RG.ID_ORDEM_COMPRA_GADO,",
      "L.SEQUENCIA,",
      "L.NUMERO_LOTE,",
      "R.ID_DIA,",
      "I.DESCRICAO  SITUACAO_IDADE,",
      "DECODE(R.SEXO,'F','FEMEA','MACHO') SITUACAO_SEXO,",
      "RC.DESCRICAO SITUACAO_RACA,",
      "DECODE(R.RESULTADO_CLASSIFICACAO,'NE','NE',DA.SIGLA) CLAS,",
      "R.NUMERO_BRINCO BRINCO,",
      "DECODE(R.ID_DIA, NULL,'S/DIA', LTRIM(D.NUMERO_DIA,0)) DIA,",
      "--DECODE(R.RESULTADO_CLASSIFICACAO,'NE', 'Não Conforme', 'Conforme') SITUACAO,",
      "R.RESULTADO_CLASSIFICACAO,",
      "R.MOTIVO_DESCLASSIFICACAO,",
      "M.DESCRICAO,",
      "M.SIGLA_ETIQUETA,",
      "R.SEQUENCIA_ABATE,",
      "LI.ID_LINHA_PRODUCAO,",
      "LI.DESCRICAO DESCRICAO_LINHA_PRODUCAO ,",
      ":DATA_ABATE P_DATA_ABATE,",
      "(SELECT MD.DESCRICAO FROM TORVA_PEC.MOTIVO_DESCLASSIFICACAO MD, "
      "TORVA_PEC.DESTINO_ABATE_MOTIVO DM",
      "WHERE MD.SIGLA = D.MOTIVO_DESCLASSIFICACAO",
      "AND D.MOTIVO_DESCLASSIFICACAO IS NOT NULL",
      "AND DM.ID_DESTINO_ABATE = DA.ID_DESTINO_ABATE",
      "AND DM.MOTIVO_DESCLASSIFICACAO = MD.SIGLA",
      "AND DM.DESCLASSIFICA = 1) DESCRICAO_MOTIVO_DIA,",
      "(SELECT MD.SIGLA_ETIQUETA FROM TORVA_PEC.MOTIVO_DESCLASSIFICACAO MD",
      "WHERE MD.SIGLA = D.MOTIVO_DESCLASSIFICACAO",
      "AND D.MOTIVO_DESCLASSIFICACAO IS NOT NULL) SIGLA_ETIQUETA_DIA,",
      "'('||DA.CLASSIFICACAO_RASTREABILIDADE||') '||DA.DESCRICAO  DESTINO,",
      "'Serviço de Inspeção Federal - '||CASE WHEN (NOT (LI.SIF IS NULL)) AND (NOT "
      "(LI.LOCAL_PRODUCAO IS NULL)) THEN",
      "LI.SIF||' - '||LI.LOCAL_PRODUCAO",
      "ELSE (E.SIF||' - '|| NVL(LI.LOCAL_PRODUCAO,(E.CIDADE || '-' || E.UF))) END SIF",
      "FROM TORVA_PEC.REGISTRO_ABATE R,",
      "TORVA_PEC.IDADE I,",
      "TORVA_PEC.RACA RC,",
      "TORVA_PEC.LOTE_ABATE L,",
      "TORVA_PEC.ORDEM_COMPRA_GADO O,",
      "TORVA_FIS.EMPRESA E,",
      "TORVA_PCP.LINHA_PRODUCAO LI,",
      "TORVA_PEC.RECEBIMENTO_GADO RG,",
      "TORVA_PEC.GTA G,",
      "TORVA_PEC.DIA D,",
      "TORVA_PEC.MOTIVO_DESCLASSIFICACAO M,",
      "TORVA_PEC.DESTINO_ABATE DA",
      "WHERE R.DATA_ABATE              = :DATA_ABATE",
      "AND R.ID_IDADE                = I.ID_IDADE",
      "AND R.ID_RACA                 = RC.ID_RACA(+)",
      "AND L.ID_ORDEM_COMPRA_GADO    = O.ID_ORDEM_COMPRA_GADO",
      "AND O.ID_LINHA_PRODUCAO       = LI.ID_LINHA_PRODUCAO",
      "AND O.CODIGO_EMPRESA          = E.CODIGO_EMPRESA",
      "AND LI.ID_LINHA_PRODUCAO      = :ID_LINHA_PRODUCAO",
      "AND L.ID_LOTE_ABATE           = R.ID_LOTE_ABATE",
      "AND L.ID_ORDEM_COMPRA_GADO    = RG.ID_ORDEM_COMPRA_GADO",
      "AND RG.ID_RECEBIMENTO_GADO    = G.ID_RECEBIMENTO_GADO(+)",
      "AND R.ID_DIA                  = D.ID_DIA(+)",
      "AND R.MOTIVO_DESCLASSIFICACAO = M.SIGLA(+)",
      "AND DA.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL",
      "AND L.ID_DESTINO_ABATE        = DA.ID_DESTINO_ABATE",
      "AND L.SEQUENCIA               = DECODE(:SEQUENCIA,0,L.SEQUENCIA,:SEQUENCIA)",
      "and (((:filtrarProcedencia = 1) and",
      "(da.sigla in (select caracter from torva.clausula_in where chave = 3))) or",
      "(:filtrarProcedencia = 0))",
      "/*AND*/",
      ")Z",
      ")V",
      ")T",
      "ORDER BY T.SEQUENCIA, T.SEQUENCIA_ABATE",
  };
  // Rows come ordered by lot sequence, then by slaughter sequence within it. A record is
  // 'Conforme' when CONCATENA_ANOMALIAS gives null. CONFORME holds the lot's count of 'Conforme'
  // rows on those rows and 0 elsewhere, and the outer DECODE swaps that 0 for the lot's maximum.
  // For a lot with 3 'Conforme' and 2 'Não Conforme' rows, each row then carries TOTAL_CONFORME 3
  // and TOTAL_NAO_CONFORME 2. The GERAL_ columns do the same over all rows, and TOTAL_GERAL is
  // their sum.
  return lines;
}

// The reason legend for one lot and date (:ID_LOTE_ABATE, :DATA_ABATE), read in each lot footer.
// It counts the disqualification reasons with VISIB_CALHA = 1 from two sources. The first is the
// animals' anomaly history. The second is each animal's DIA marked as disqualified, leaving out
// the animals that the history with VISIBILIDADE 'P' or 'A' already names.
const std::vector<std::string>& Q_Legenda_SQL() {
  // :SITUACAO 0 keeps results 'EX', 1 every other result, and 2 all. Each source applies it
  // separately.
  static const std::vector<std::string> lines = {
      "SELECT TO_CHAR(M.CODIGO, 999) || ' - ' || M.DESCRICAO MOTIVO,",
      "COUNT(1) QTDE",
      "FROM",
      "TORVA_PEC.MOTIVO_DESCLASSIFICACAO M,",
      "(SELECT TO_CHAR(M.CODIGO) MOTIVO,",
      "DM.MOTIVO_DESCLASSIFICACAO",
      "FROM TORVA_PEC.DESTINO_ABATE_MOTIVO DM",
      ",TORVA_PEC.MOTIVO_DESCLASSIFICACAO M",
      ",TORVA_PEC.LOTE_ABATE L",
      ",TORVA_PEC.HISTORICO_ANOMALIA H",
      ",TORVA_PEC.REGISTRO_ABATE R",
      "WHERE DM.DESCLASSIFICA = 1",
      "AND DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA",
      "AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE",
      "AND M.SIGLA = H.MOTIVO_DESCLASSIFICACAO",
      "AND L.ID_LOTE_ABATE = R.ID_LOTE_ABATE",
      "AND H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE",
      "AND L.ID_LOTE_ABATE           = :ID_LOTE_ABATE",
      "AND R.DATA_ABATE              = :DATA_ABATE",
      "AND M.VISIB_CALHA = 1",
      "AND ( ((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))",
      "OR",
      "((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))",
      "OR",
      "(:SITUACAO = 2))",
      "UNION ALL",
      "SELECT TO_CHAR(M.CODIGO) MOTIVO,",
      "DM.MOTIVO_DESCLASSIFICACAO",
      "FROM TORVA_PEC.DESTINO_ABATE_MOTIVO DM",
      ",TORVA_PEC.MOTIVO_DESCLASSIFICACAO M",
      ",TORVA_PEC.DIA D",
      ",TORVA_PEC.LOTE_ABATE L",
      ",TORVA_PEC.REGISTRO_ABATE R",
      "WHERE DM.DESCLASSIFICA = 1",
      "AND DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA",
      "AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE",
      "AND D.MOTIVO_DESCLASSIFICACAO = M.SIGLA",
      "AND D.ID_DIA                  = R.ID_DIA",
      "AND D.DESCLASSIFICADO         = 1",
      "AND L.ID_LOTE_ABATE           = R.ID_LOTE_ABATE",
      "AND L.ID_LOTE_ABATE           = :ID_LOTE_ABATE",
      "AND R.DATA_ABATE              = :DATA_ABATE",
      "AND M.VISIB_CALHA = 1",
      "AND ( ((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))",
      "OR",
      "((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))",
      "OR",
      "(:SITUACAO = 2))",
      "AND R.ID_REGISTRO_ABATE NOT IN (SELECT R.ID_REGISTRO_ABATE",
      "FROM TORVA_PEC.DESTINO_ABATE_MOTIVO DM",
      ",TORVA_PEC.MOTIVO_DESCLASSIFICACAO M",
      ",TORVA_PEC.LOTE_ABATE L",
      ",TORVA_PEC.HISTORICO_ANOMALIA H",
      ",TORVA_PEC.REGISTRO_ABATE R",
      "WHERE DM.DESCLASSIFICA = 1",
      "AND DM.MOTIVO_DESCLASSIFICACAO = M.SIGLA",
      "AND DM.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE",
      "AND M.SIGLA = H.MOTIVO_DESCLASSIFICACAO",
      "AND L.ID_LOTE_ABATE = R.ID_LOTE_ABATE",
      "AND H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE",
      "AND L.ID_LOTE_ABATE           = :ID_LOTE_ABATE",
      "AND R.DATA_ABATE              = :DATA_ABATE",
      "AND M.VISIBILIDADE IN ('P','A')",
      "AND ( ((:SITUACAO = 0) AND (R.RESULTADO_CLASSIFICACAO = 'EX'))",
      "OR",
      "((:SITUACAO = 1) AND (R.RESULTADO_CLASSIFICACAO <> 'EX'))",
      "OR",
      "(:SITUACAO = 2)))",
      ")  TMP",
      "WHERE TMP.MOTIVO_DESCLASSIFICACAO = M.SIGLA(+)",
      "GROUP BY M.CODIGO, M.DESCRICAO",
  };
  // One row per reason code and description: MOTIVO as the code formatted by TO_CHAR with '999',
  // then " - " and the description, and QTDE as the number of hits from both sources together. A
  // lot with no hits gives no rows, and the footer then hides the sub-report.
  return lines;
}

}  // namespace calha
