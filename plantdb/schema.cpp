// DDL of the plant database stand-in. Schemas: PLANTDB (database users and roles, what Oracle keeps
// in its dictionary), TORVA (application users, company permissions; the key-list table is each
// session's own, made by the stored functions: plantdb/clausula_in_table.h), TORVA_FIS
// (companies), TORVA_PCP (production lines), TORVA_VEN (towns, entities), TORVA_PEC (cattle: the
// purchase, the lot, the slaughter and its inspection). Code meanings that belong to the plant:
//   LINHA_PRODUCAO.TIPO_PROCESSO  'M' slaughter (matança), 'D' deboning, 'V' offal
//   REGISTRO_ABATE.RESULTADO_CLASSIFICACAO  'EX' eligible for the lot's export destination,
//     'NE' not eligible, 'MI' home market (destinations without traceability)
//   MOTIVO_DESCLASSIFICACAO.VISIBILIDADE  'P' reported to the rancher, 'A' to the rancher and the
//     auditor, 'I' internal only; VISIB_CALHA = 1 when recorded and shown at the bleeding trough
//   MOTIVO_DESCLASSIFICACAO.SIGLA_ETIQUETA  code printed on the carcass label ('DIF' for animals
//     whose identification differs from their documents, 'MI' for home market only)
#include "plantdb/schema.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "plantdb/sqlite_statement.h"
#include "plantdb/sqlite_transaction.h"

namespace calha {
namespace {

constexpr const char* kSchema = R"SQL(
CREATE TABLE "PLANTDB.DB_USER" (
  USERNAME        VARCHAR2(30)  NOT NULL PRIMARY KEY,
  PASSWORD_HASH   VARCHAR2(200) NOT NULL,
  CREATED         DATE
);
CREATE TABLE "PLANTDB.DB_ROLE" (
  ROLE            VARCHAR2(30)  NOT NULL PRIMARY KEY,
  PASSWORD_HASH   VARCHAR2(200) NOT NULL
);

CREATE TABLE "TORVA_FIS.EMPRESA" (
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL    VARCHAR2(100),
  NOME_FANTASIA   VARCHAR2(60),
  CNPJ            VARCHAR2(18),
  SIF             VARCHAR2(10),
  CIDADE          VARCHAR2(60),
  UF              VARCHAR2(2),
  LOGOTIPO        BLOB
);

CREATE TABLE "TORVA.USUARIO" (
  USUARIO         VARCHAR2(30)  NOT NULL PRIMARY KEY
                  REFERENCES "PLANTDB.DB_USER" (USERNAME) ON DELETE CASCADE,
  NOME            VARCHAR2(60),
  TODAS_EMPRESAS  NUMBER(1)     DEFAULT 0 NOT NULL CHECK (TODAS_EMPRESAS IN (0, 1))
);
CREATE TABLE "TORVA.USUARIO_EMPRESA" (
  USUARIO         VARCHAR2(30)  NOT NULL REFERENCES "TORVA.USUARIO" (USUARIO) ON DELETE CASCADE,
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL
                  REFERENCES "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) ON DELETE CASCADE,
  PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);
CREATE TABLE "TORVA_PCP.LINHA_PRODUCAO" (
  ID_LINHA_PRODUCAO INTEGER PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL REFERENCES "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA),
  DESCRICAO       VARCHAR2(60)  NOT NULL,
  TIPO_PROCESSO   VARCHAR2(1),
  ATIVA           NUMBER(1)     DEFAULT 1 CHECK (ATIVA IN (0, 1)),
  SIF             VARCHAR2(10),
  LOCAL_PRODUCAO  VARCHAR2(60)
);

CREATE TABLE "TORVA_VEN.CIDADE" (
  ID_CIDADE       INTEGER PRIMARY KEY,
  NOME            VARCHAR2(60)  NOT NULL,
  UF              VARCHAR2(2)   NOT NULL
);
CREATE TABLE "TORVA_VEN.ENTIDADE" (
  ID_ENTIDADE     INTEGER PRIMARY KEY,
  NOME            VARCHAR2(100) NOT NULL,
  TIPO_PESSOA     VARCHAR2(1)   CHECK (TIPO_PESSOA IN ('F', 'J')),
  CPF_CNPJ        VARCHAR2(18),
  ID_CIDADE       NUMBER(10)    REFERENCES "TORVA_VEN.CIDADE" (ID_CIDADE),
  PECUARISTA      NUMBER(1)     DEFAULT 0 CHECK (PECUARISTA IN (0, 1))
);

CREATE TABLE "TORVA_PEC.IDADE" (
  ID_IDADE        INTEGER PRIMARY KEY,
  DESCRICAO       VARCHAR2(40)  NOT NULL,
  MESES_INICIAL   NUMBER(3),
  MESES_FINAL     NUMBER(3)
);
CREATE TABLE "TORVA_PEC.RACA" (
  ID_RACA         INTEGER PRIMARY KEY,
  DESCRICAO       VARCHAR2(40)  NOT NULL,
  SIGLA           VARCHAR2(5)
);
CREATE TABLE "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (
  SIGLA           VARCHAR2(5)   NOT NULL PRIMARY KEY,
  CODIGO          NUMBER(3)     NOT NULL UNIQUE,
  DESCRICAO       VARCHAR2(60)  NOT NULL,
  SIGLA_ETIQUETA  VARCHAR2(5),
  VISIBILIDADE    VARCHAR2(1),
  VISIB_CALHA     NUMBER(1)     DEFAULT 0 CHECK (VISIB_CALHA IN (0, 1))
);
CREATE TABLE "TORVA_PEC.DESTINO_ABATE" (
  ID_DESTINO_ABATE INTEGER PRIMARY KEY,
  SIGLA           VARCHAR2(10)  NOT NULL UNIQUE,
  DESCRICAO       VARCHAR2(60)  NOT NULL,
  CLASSIFICACAO_RASTREABILIDADE VARCHAR2(10),
  TIPO_DESTINO    VARCHAR2(1)
);
CREATE TABLE "TORVA_PEC.DESTINO_ABATE_MOTIVO" (
  ID_DESTINO_ABATE NUMBER(10)   NOT NULL
                  REFERENCES "TORVA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE) ON DELETE CASCADE,
  MOTIVO_DESCLASSIFICACAO VARCHAR2(5) NOT NULL
                  REFERENCES "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA),
  DESCLASSIFICA   NUMBER(1)     DEFAULT 1 NOT NULL CHECK (DESCLASSIFICA IN (0, 1)),
  PRIMARY KEY (ID_DESTINO_ABATE, MOTIVO_DESCLASSIFICACAO)
);

CREATE TABLE "TORVA_PEC.PROPRIEDADE_RURAL" (
  ID_PROPRIEDADE_RURAL INTEGER PRIMARY KEY,
  DESCRICAO       VARCHAR2(100) NOT NULL,
  ID_ENTIDADE     NUMBER(10)    REFERENCES "TORVA_VEN.ENTIDADE" (ID_ENTIDADE),
  ID_CIDADE       NUMBER(10)    REFERENCES "TORVA_VEN.CIDADE" (ID_CIDADE),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  AREA_HECTARES   NUMBER(10,2)
);
CREATE TABLE "TORVA_PEC.ORDEM_COMPRA_GADO" (
  ID_ORDEM_COMPRA_GADO INTEGER PRIMARY KEY,
  CODIGO_EMPRESA  NUMBER(4)     NOT NULL REFERENCES "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA),
  ID_LINHA_PRODUCAO NUMBER(10)  REFERENCES "TORVA_PCP.LINHA_PRODUCAO" (ID_LINHA_PRODUCAO),
  ID_ENTIDADE_PROPRIETARIO NUMBER(10) REFERENCES "TORVA_VEN.ENTIDADE" (ID_ENTIDADE),
  ID_ENTIDADE_PECUARISTA NUMBER(10) REFERENCES "TORVA_VEN.ENTIDADE" (ID_ENTIDADE),
  ID_PROPRIEDADE_RURAL NUMBER(10) REFERENCES "TORVA_PEC.PROPRIEDADE_RURAL" (ID_PROPRIEDADE_RURAL),
  NUMERO_ORDEM    NUMBER(10),
  DATA_COMPRA     DATE,
  QUANTIDADE      NUMBER(5),
  PRECO_ARROBA    NUMBER(10,2)
);
CREATE TABLE "TORVA_PEC.RECEBIMENTO_GADO" (
  ID_RECEBIMENTO_GADO INTEGER PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO NUMBER(10) NOT NULL
                  REFERENCES "TORVA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO),
  DATA_RECEBIMENTO DATE,
  QUANTIDADE      NUMBER(5),
  PLACA_VEICULO   VARCHAR2(8)
);
CREATE TABLE "TORVA_PEC.GTA" (
  ID_GTA          INTEGER PRIMARY KEY,
  ID_RECEBIMENTO_GADO NUMBER(10) NOT NULL
                  REFERENCES "TORVA_PEC.RECEBIMENTO_GADO" (ID_RECEBIMENTO_GADO),
  NUMERO_GTA      VARCHAR2(12),
  SERIE           VARCHAR2(3),
  UF              VARCHAR2(2),
  DATA_EMISSAO    DATE,
  QUANTIDADE      NUMBER(5)
);
CREATE TABLE "TORVA_PEC.LOTE_ABATE" (
  ID_LOTE_ABATE   INTEGER PRIMARY KEY,
  ID_ORDEM_COMPRA_GADO NUMBER(10) NOT NULL
                  REFERENCES "TORVA_PEC.ORDEM_COMPRA_GADO" (ID_ORDEM_COMPRA_GADO),
  DATA            DATE          NOT NULL,
  SEQUENCIA       NUMBER(4)     NOT NULL,
  NUMERO_LOTE     NUMBER(8),
  ID_DESTINO_ABATE NUMBER(10)   REFERENCES "TORVA_PEC.DESTINO_ABATE" (ID_DESTINO_ABATE),
  QUANTIDADE      NUMBER(5)
);
CREATE TABLE "TORVA_PEC.DIA" (
  ID_DIA          INTEGER PRIMARY KEY,
  NUMERO_DIA      VARCHAR2(20)  NOT NULL UNIQUE,
  MOTIVO_DESCLASSIFICACAO VARCHAR2(5) REFERENCES "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA),
  DESCLASSIFICADO NUMBER(1)     DEFAULT 0 CHECK (DESCLASSIFICADO IN (0, 1)),
  DATA_EMISSAO    DATE
);
CREATE TABLE "TORVA_PEC.REGISTRO_ABATE" (
  ID_REGISTRO_ABATE INTEGER PRIMARY KEY,
  ID_LOTE_ABATE   NUMBER(10)    NOT NULL REFERENCES "TORVA_PEC.LOTE_ABATE" (ID_LOTE_ABATE),
  DATA_ABATE      DATE          NOT NULL,
  SEQUENCIA_ABATE NUMBER(5)     NOT NULL,
  NUMERO_BRINCO   VARCHAR2(20),
  SEXO            VARCHAR2(1)   CHECK (SEXO IN ('M', 'F')),
  ID_IDADE        NUMBER(10)    REFERENCES "TORVA_PEC.IDADE" (ID_IDADE),
  ID_RACA         NUMBER(10)    REFERENCES "TORVA_PEC.RACA" (ID_RACA),
  ID_DIA          NUMBER(10)    REFERENCES "TORVA_PEC.DIA" (ID_DIA),
  RESULTADO_CLASSIFICACAO VARCHAR2(2),
  MOTIVO_DESCLASSIFICACAO VARCHAR2(5) REFERENCES "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA),
  PESO_CARCACA    NUMBER(7,2)
);
CREATE TABLE "TORVA_PEC.HISTORICO_ANOMALIA" (
  ID_HISTORICO_ANOMALIA INTEGER PRIMARY KEY,
  ID_REGISTRO_ABATE NUMBER(10)  NOT NULL
                  REFERENCES "TORVA_PEC.REGISTRO_ABATE" (ID_REGISTRO_ABATE) ON DELETE CASCADE,
  MOTIVO_DESCLASSIFICACAO VARCHAR2(5) NOT NULL
                  REFERENCES "TORVA_PEC.MOTIVO_DESCLASSIFICACAO" (SIGLA),
  DATA_HORA       DATE,
  PONTO_INSPECAO  VARCHAR2(30),
  OBSERVACAO      VARCHAR2(200)
);

CREATE INDEX "TORVA_PCP.LINHA_PRODUCAO_EMPRESA" ON "TORVA_PCP.LINHA_PRODUCAO" (CODIGO_EMPRESA);
CREATE INDEX "TORVA_PEC.ORDEM_COMPRA_GADO_EMPRESA" ON "TORVA_PEC.ORDEM_COMPRA_GADO" (CODIGO_EMPRESA);
CREATE INDEX "TORVA_PEC.RECEBIMENTO_GADO_ORDEM" ON "TORVA_PEC.RECEBIMENTO_GADO" (ID_ORDEM_COMPRA_GADO);
CREATE INDEX "TORVA_PEC.GTA_RECEBIMENTO" ON "TORVA_PEC.GTA" (ID_RECEBIMENTO_GADO);
CREATE INDEX "TORVA_PEC.LOTE_ABATE_DATA" ON "TORVA_PEC.LOTE_ABATE" (DATA, SEQUENCIA);
CREATE INDEX "TORVA_PEC.LOTE_ABATE_ORDEM" ON "TORVA_PEC.LOTE_ABATE" (ID_ORDEM_COMPRA_GADO);
CREATE INDEX "TORVA_PEC.REGISTRO_ABATE_DATA" ON "TORVA_PEC.REGISTRO_ABATE" (DATA_ABATE);
CREATE INDEX "TORVA_PEC.REGISTRO_ABATE_LOTE" ON "TORVA_PEC.REGISTRO_ABATE" (ID_LOTE_ABATE, SEQUENCIA_ABATE);
CREATE INDEX "TORVA_PEC.REGISTRO_ABATE_DIA" ON "TORVA_PEC.REGISTRO_ABATE" (ID_DIA);
CREATE INDEX "TORVA_PEC.HISTORICO_ANOMALIA_REGISTRO" ON "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE);
)SQL";

struct NumberColumn {
  std::string name;
  int precision = 0, scale = 0;
};

// "NUMBER(p)" or "NUMBER(p,s)"; nothing for any other declared type.
std::optional<NumberColumn> number_column(const std::string& name, const std::string& type) {
  NumberColumn column{name};
  char end = 0;
  if (std::sscanf(type.c_str(), "NUMBER(%d,%d%c", &column.precision, &column.scale, &end) == 3 &&
      end == ')')
    return column;
  column.scale = 0;
  if (std::sscanf(type.c_str(), "NUMBER(%d%c", &column.precision, &end) == 2 && end == ')')
    return column;
  return std::nullopt;
}

// Oracle refuses what a NUMBER column cannot hold; SQLite would store it, and the data layer would
// then read a NUMBER(4) 40000 into 16 bits. So every table with NUMBER(p[,s]) columns gets two
// triggers that refuse, on insert and on update, a value that is no number (after SQLite's numeric
// affinity has turned '12' into 12, as Oracle converts it) and one whose digits before the point,
// once rounded to the column's scale as Oracle stores it, are more than p - s.
void create_number_checks(sqlite3* db, const std::string& table) {
  std::vector<NumberColumn> columns;
  SqliteStatement info(db, "SELECT name, type FROM pragma_table_info(?1)");
  info.bind_text(1, table);
  while (info.step())
    if (auto column = number_column(*info.column_text(0), *info.column_text(1)))
      columns.push_back(*column);
  if (columns.empty()) return;
  std::string not_numbers, too_wide, names;
  for (const NumberColumn& c : columns) {
    const std::string value = "NEW.\"" + c.name + "\"";
    const std::string separator = not_numbers.empty() ? "" : " OR ";
    not_numbers += separator + "typeof(" + value + ") IN ('text', 'blob')";
    too_wide += separator + "abs(round(" + value + ", " + std::to_string(c.scale) + ")) >= 1e" +
                std::to_string(c.precision - c.scale);
    names += (names.empty() ? "\"" : ", \"") + c.name + "\"";
  }
  // One statement per row written: the trigger's cost is in its statements.
  const std::string body =
      " ON \"" + table + "\" BEGIN SELECT CASE WHEN " + not_numbers +
      " THEN RAISE(ABORT, 'ORA-01722: invalid number') WHEN " + too_wide +
      " THEN RAISE(ABORT, 'ORA-01438: value larger than specified precision allowed for this "
      "column') END; END;";
  execute_sql(db, ("CREATE TRIGGER \"" + table + "#NUMBER_INSERT\" BEFORE INSERT" + body).c_str());
  execute_sql(
      db,
      ("CREATE TRIGGER \"" + table + "#NUMBER_UPDATE\" BEFORE UPDATE OF " + names + body).c_str());
}

}  // namespace

void create_plantdb_schema(sqlite3* db) {
  SqliteTransaction transaction(db);
  execute_sql(db, kSchema);
  std::vector<std::string> tables;
  SqliteStatement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
  while (list.step()) tables.push_back(*list.column_text(0));
  for (const std::string& table : tables) create_number_checks(db, table);
  transaction.commit();
}

}  // namespace calha
