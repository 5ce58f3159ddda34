// What the report should list for a line and a day, read straight from the SQLite tables without
// the Oracle dialect: the day's animals with an age class, in lots with a traced destination whose
// purchase order has a cattle receipt. Parameters: ?1 the line, ?2 the day (a day count); columns:
// the animals, and those with an anomaly shown at the bleeding trough (the non-conforming ones).
// Append a condition on `da` (the lot's destination) to narrow it further.
#pragma once

namespace calha::test {

inline constexpr const char* kListedAnimalsSql = R"(
SELECT COUNT(*),
       SUM(EXISTS (SELECT 1 FROM "TORVA_PEC.HISTORICO_ANOMALIA" h
                     JOIN "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" m ON m.SIGLA = h.MOTIVO_DESCLASSIFICACAO
                    WHERE h.ID_REGISTRO_ABATE = r.ID_REGISTRO_ABATE AND m.VISIB_CALHA = 1))
  FROM "TORVA_PEC.REGISTRO_ABATE" r
  JOIN "TORVA_PEC.LOTE_ABATE" l ON l.ID_LOTE_ABATE = r.ID_LOTE_ABATE
  JOIN "TORVA_PEC.ORDEM_COMPRA_GADO" o ON o.ID_ORDEM_COMPRA_GADO = l.ID_ORDEM_COMPRA_GADO
  JOIN "TORVA_PEC.DESTINO_ABATE" da ON da.ID_DESTINO_ABATE = l.ID_DESTINO_ABATE
 WHERE o.ID_LINHA_PRODUCAO = ?1 AND r.DATA_ABATE = ?2 AND r.ID_IDADE IS NOT NULL
   AND da.CLASSIFICACAO_RASTREABILIDADE IS NOT NULL
   AND EXISTS (SELECT 1 FROM "TORVA_PEC.RECEBIMENTO_GADO" rg
                WHERE rg.ID_ORDEM_COMPRA_GADO = o.ID_ORDEM_COMPRA_GADO))";

}  // namespace calha::test
