// The schema as the report's queries and the data layer need it: the columns they read with the
// declared types the data layer maps, keys generated when left out, foreign keys checked, and the
// nullable columns the plant's gaps need.
#include "plantdb/schema.h"

#include <gtest/gtest.h>

#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::ask;
using test::run;
using test::value;

// Each column's declared type is compared with the Oracle-style name the data layer maps, so a
// renamed, dropped or retyped column fails with its table and column in the message.
TEST(PlantdbSchema, DeclaresEveryColumnTheLibraryReadsWithItsOracleType) {
  struct Case {
    const char* table;
    const char* column;
    const char* type;
  };
  // Each table is named with its schema prefix as one quoted identifier, such as
  // TORVA_PEC.LOTE_ABATE, and the expected types keep their precision and length, as in
  // NUMBER(24,6) or VARCHAR2(4000).
  const Case cases[] = {
      {"TORVA.CLAUSULA_IN", "CHAVE", "NUMBER(9)"},
      {"TORVA.CLAUSULA_IN", "NUMERO", "NUMBER(24,6)"},
      {"TORVA.CLAUSULA_IN", "DATA", "DATE"},
      {"TORVA.CLAUSULA_IN", "CARACTER", "VARCHAR2(4000)"},
      {"TORVA_FIS.EMPRESA", "CODIGO_EMPRESA", "NUMBER(4)"},
      {"TORVA_FIS.EMPRESA", "LOGOTIPO", "BLOB"},
      {"TORVA_FIS.EMPRESA", "SIF", "VARCHAR2(10)"},
      {"TORVA_FIS.EMPRESA", "CIDADE", "VARCHAR2(60)"},
      {"TORVA_FIS.EMPRESA", "UF", "VARCHAR2(2)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "ID_LINHA_PRODUCAO", "INTEGER"},
      {"TORVA_PCP.LINHA_PRODUCAO", "CODIGO_EMPRESA", "NUMBER(4)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "DESCRICAO", "VARCHAR2(60)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "ATIVA", "NUMBER(1)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "TIPO_PROCESSO", "VARCHAR2(1)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "SIF", "VARCHAR2(10)"},
      {"TORVA_PCP.LINHA_PRODUCAO", "LOCAL_PRODUCAO", "VARCHAR2(60)"},
      {"TORVA_PEC.LOTE_ABATE", "ID_LOTE_ABATE", "INTEGER"},
      {"TORVA_PEC.LOTE_ABATE", "ID_ORDEM_COMPRA_GADO", "NUMBER(10)"},
      {"TORVA_PEC.LOTE_ABATE", "SEQUENCIA", "NUMBER(4)"},
      {"TORVA_PEC.LOTE_ABATE", "NUMERO_LOTE", "NUMBER(8)"},
      {"TORVA_PEC.LOTE_ABATE", "DATA", "DATE"},
      {"TORVA_PEC.LOTE_ABATE", "ID_DESTINO_ABATE", "NUMBER(10)"},
      {"TORVA_PEC.ORDEM_COMPRA_GADO", "ID_ORDEM_COMPRA_GADO", "INTEGER"},
      {"TORVA_PEC.ORDEM_COMPRA_GADO", "ID_ENTIDADE_PROPRIETARIO", "NUMBER(10)"},
      {"TORVA_PEC.ORDEM_COMPRA_GADO", "ID_PROPRIEDADE_RURAL", "NUMBER(10)"},
      {"TORVA_PEC.ORDEM_COMPRA_GADO", "CODIGO_EMPRESA", "NUMBER(4)"},
      {"TORVA_PEC.ORDEM_COMPRA_GADO", "ID_LINHA_PRODUCAO", "NUMBER(10)"},
      {"TORVA_VEN.ENTIDADE", "ID_ENTIDADE", "INTEGER"},
      {"TORVA_VEN.ENTIDADE", "NOME", "VARCHAR2(100)"},
      {"TORVA_PEC.PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL", "INTEGER"},
      {"TORVA_PEC.PROPRIEDADE_RURAL", "DESCRICAO", "VARCHAR2(100)"},
      {"TORVA_PEC.REGISTRO_ABATE", "ID_REGISTRO_ABATE", "INTEGER"},
      {"TORVA_PEC.REGISTRO_ABATE", "ID_LOTE_ABATE", "NUMBER(10)"},
      {"TORVA_PEC.REGISTRO_ABATE", "SEQUENCIA_ABATE", "NUMBER(5)"},
      {"TORVA_PEC.REGISTRO_ABATE", "NUMERO_BRINCO", "VARCHAR2(20)"},
      {"TORVA_PEC.REGISTRO_ABATE", "SEXO", "VARCHAR2(1)"},
      {"TORVA_PEC.REGISTRO_ABATE", "ID_IDADE", "NUMBER(10)"},
      {"TORVA_PEC.REGISTRO_ABATE", "ID_RACA", "NUMBER(10)"},
      {"TORVA_PEC.REGISTRO_ABATE", "ID_DIA", "NUMBER(10)"},
      {"TORVA_PEC.REGISTRO_ABATE", "RESULTADO_CLASSIFICACAO", "VARCHAR2(2)"},
      {"TORVA_PEC.REGISTRO_ABATE", "MOTIVO_DESCLASSIFICACAO", "VARCHAR2(5)"},
      {"TORVA_PEC.REGISTRO_ABATE", "DATA_ABATE", "DATE"},
      {"TORVA_PEC.IDADE", "ID_IDADE", "INTEGER"},
      {"TORVA_PEC.IDADE", "DESCRICAO", "VARCHAR2(40)"},
      {"TORVA_PEC.RACA", "ID_RACA", "INTEGER"},
      {"TORVA_PEC.RACA", "DESCRICAO", "VARCHAR2(40)"},
      {"TORVA_PEC.RECEBIMENTO_GADO", "ID_RECEBIMENTO_GADO", "INTEGER"},
      {"TORVA_PEC.RECEBIMENTO_GADO", "ID_ORDEM_COMPRA_GADO", "NUMBER(10)"},
      {"TORVA_PEC.GTA", "ID_RECEBIMENTO_GADO", "NUMBER(10)"},
      {"TORVA_PEC.DIA", "ID_DIA", "INTEGER"},
      {"TORVA_PEC.DIA", "NUMERO_DIA", "VARCHAR2(20)"},
      {"TORVA_PEC.DIA", "MOTIVO_DESCLASSIFICACAO", "VARCHAR2(5)"},
      {"TORVA_PEC.DIA", "DESCLASSIFICADO", "NUMBER(1)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "SIGLA", "VARCHAR2(5)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "CODIGO", "NUMBER(3)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "DESCRICAO", "VARCHAR2(60)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "SIGLA_ETIQUETA", "VARCHAR2(5)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "VISIBILIDADE", "VARCHAR2(1)"},
      {"TORVA_PEC.MOTIVO_DESCLASSIFICACAO", "VISIB_CALHA", "NUMBER(1)"},
      {"TORVA_PEC.DESTINO_ABATE", "ID_DESTINO_ABATE", "INTEGER"},
      {"TORVA_PEC.DESTINO_ABATE", "SIGLA", "VARCHAR2(10)"},
      {"TORVA_PEC.DESTINO_ABATE", "DESCRICAO", "VARCHAR2(60)"},
      {"TORVA_PEC.DESTINO_ABATE", "CLASSIFICACAO_RASTREABILIDADE", "VARCHAR2(10)"},
      {"TORVA_PEC.DESTINO_ABATE", "TIPO_DESTINO", "VARCHAR2(1)"},
      {"TORVA_PEC.DESTINO_ABATE_MOTIVO", "ID_DESTINO_ABATE", "NUMBER(10)"},
      {"TORVA_PEC.DESTINO_ABATE_MOTIVO", "MOTIVO_DESCLASSIFICACAO", "VARCHAR2(5)"},
      {"TORVA_PEC.DESTINO_ABATE_MOTIVO", "DESCLASSIFICA", "NUMBER(1)"},
      {"TORVA_PEC.HISTORICO_ANOMALIA", "ID_REGISTRO_ABATE", "NUMBER(10)"},
      {"TORVA_PEC.HISTORICO_ANOMALIA", "MOTIVO_DESCLASSIFICACAO", "VARCHAR2(5)"},
  };
  // A new database with the plant schema already created, which the duplicate-creation test below
  // relies on.
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  for (const auto& c : cases)
    EXPECT_EQ(value(db.get(), std::string("SELECT type FROM pragma_table_info('") + c.table +
                                  "') WHERE name = '" + c.column + "'"),
              c.type)
        << c.table << "." << c.column;
}

// Only the columns a row needs are given, so every other column must accept being left out, and
// parents go in first: company 7, then order, lot and animals, then the line, since each child
// names its parent's key.
TEST(PlantdbSchema, AFixtureInsertsOnlyWhatItNeedsInForeignKeyOrder) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  // The lot points at order 1 and both animals at lot 1 because those are the first keys generated
  // in their empty tables.
  run(db.get(), R"(
INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (7);
INSERT INTO "TORVA_PEC.ORDEM_COMPRA_GADO" (CODIGO_EMPRESA) VALUES (7);
INSERT INTO "TORVA_PEC.LOTE_ABATE" (ID_ORDEM_COMPRA_GADO, DATA, SEQUENCIA) VALUES (1, 45427, 1);
INSERT INTO "TORVA_PEC.REGISTRO_ABATE" (ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE)
  VALUES (1, 45427, 1), (1, 45427, 2);
INSERT INTO "TORVA_PCP.LINHA_PRODUCAO" (CODIGO_EMPRESA, DESCRICAO) VALUES (7, 'Abate');)");
  // Surrogate keys were generated; the animal's age class, breed and document stay empty.
  EXPECT_EQ(
      value(db.get(), R"(SELECT group_concat(ID_REGISTRO_ABATE) FROM "TORVA_PEC.REGISTRO_ABATE")"),
      "1,2");
  // Both animals were inserted without age class, breed or document, so the count must be 2, not
  // 0.
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_PEC.REGISTRO_ABATE"
                               WHERE ID_IDADE IS NULL AND ID_RACA IS NULL AND ID_DIA IS NULL)"),
            "2");
  // quote() turns a NULL into the text NULL, whereas a plain || with a NULL would make the whole
  // result NULL; ATIVA was not inserted, so its 1 must come from the column's default.
  EXPECT_EQ(value(db.get(), R"(SELECT quote(SIF) || quote(LOCAL_PRODUCAO) || ATIVA
                               FROM "TORVA_PCP.LINHA_PRODUCAO")"),
            "NULLNULL1");
}

// SQLite enforces foreign keys only on connections that turn them on, so each rejected insert
// shows that the connection from fresh_plant_database does.
TEST(PlantdbSchema, ForeignKeysAreCheckedOnThePlantDatabasesConnections) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  struct Case {
    const char* name;
    const char* insert;
  };
  // Every referenced key is absent from the empty database: lot 99, company 99, record 1 with
  // reason XYZ, and user NOBODY. Each insert must therefore fail on its own.
  const Case cases[] = {
      {"animal of an unknown lot",
       R"(INSERT INTO "TORVA_PEC.REGISTRO_ABATE" (ID_LOTE_ABATE, DATA_ABATE, SEQUENCIA_ABATE)
          VALUES (99, 45427, 1))"},
      {"line of an unknown company",
       R"(INSERT INTO "TORVA_PCP.LINHA_PRODUCAO" (CODIGO_EMPRESA, DESCRICAO) VALUES (99, 'x'))"},
      {"anomaly with an unknown reason",
       R"(INSERT INTO "TORVA_PEC.HISTORICO_ANOMALIA" (ID_REGISTRO_ABATE, MOTIVO_DESCLASSIFICACAO)
          VALUES (1, 'XYZ'))"},
      {"permission for an unknown user",
       R"(INSERT INTO "TORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA) VALUES ('NOBODY', 1))"},
  };
  // The cases share one database; since every insert fails, none leaves a row that could satisfy a
  // later case's reference.
  for (const auto& c : cases) {
    const auto answer = ask(db.get(), c.insert);
    // ask reports failure instead of throwing and carries SQLite's error text, which must be the
    // foreign key message and not, say, a NOT NULL or unknown-column error.
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_EQ(answer.text, "FOREIGN KEY constraint failed") << c.name;
  }
}

// The schema already exists after fresh_plant_database, so a second create must throw
// std::runtime_error rather than drop or empty the tables.
TEST(PlantdbSchema, CreatingItTwiceFailsAndLeavesTheFirstAlone) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  run(db.get(), R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (1))");
  EXPECT_THROW(create_plantdb_schema(db.get()), std::runtime_error);
  // The row inserted before the failed create still counts as one, so the failure left the
  // existing data untouched.
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA_FIS.EMPRESA")"), "1");
}

}  // namespace
}  // namespace calha
