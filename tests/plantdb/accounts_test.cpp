// Users and roles: Oracle's naming rule, names kept in upper case, only hashes in the file, and the
// company permissions PERMISSAO_EMPRESA reads.
#include "plantdb/accounts.h"

#include <gtest/gtest.h>

#include "plantdb/password_hash.h"
#include "tests/plantdb/plantdb_test_support.h"

namespace calha {
namespace {

using test::value;

// Per these cases, a name starts with a letter, then letters, digits, _, $ or # follow, up to 30
// characters. The 30-character name passes and the 31-character one fails, as do a leading digit
// or underscore, a space, punctuation, an accented letter and quotes.
TEST(PlantdbAccounts, NamesFollowOraclesRuleForUnquotedNames) {
  for (const char* good :
       {"calha", "CALHA", "a", "user_1", "x$y#z", "A23456789012345678901234567890"})
    EXPECT_TRUE(is_valid_account_name(good)) << good;
  // The empty name is the first refusal, so a blank entry never counts as a name.
  for (const char* bad : {"", "1calha", "_calha", "cal ha", "calha;", "cal-ha", "usuário",
                          "A234567890123456789012345678901", "'x'"})
    EXPECT_FALSE(is_valid_account_name(bad)) << bad;
}

TEST(PlantdbAccounts, StoresUpperCaseNamesAndHashesOnly) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  // Company 2 must exist before grant_company names it below.
  test::run(db.get(), R"(INSERT INTO "TORVA_FIS.EMPRESA" (CODIGO_EMPRESA) VALUES (2))");
  create_role(db.get(), "torva_user", "Role-Pass-3");
  // The last argument is what TORVA_USUARIO.TODAS_EMPRESAS holds: true is stored as 1 for CALHA
  // and false as 0 for BETO, as the check further down reads.
  create_user(db.get(), "calha", "User-Pass-3", true);
  create_user(db.get(), "Beto", "Beto-Pass-3", false);
  // The grant is made to "beto" in lower case for the user created as "Beto". It reaches that user
  // because both become BETO.
  grant_company(db.get(), "beto", 2);

  const std::string role_hash =
      value(db.get(), R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_ROLE" WHERE ROLE = 'TORVA_USER')");
  const std::string user_hash =
      value(db.get(), R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_USER" WHERE USERNAME = 'CALHA')");
  // Each hash verifies its own password, so what was stored came from hashing those passwords.
  EXPECT_TRUE(verify_password("Role-Pass-3", role_hash));
  EXPECT_TRUE(verify_password("User-Pass-3", user_hash));
  // No column of any account table holds a password in clear.
  const std::string everything = value(db.get(), R"(
SELECT group_concat(x, '|') FROM (
  SELECT USERNAME || PASSWORD_HASH AS x FROM "PLANTDB.DB_USER"
  UNION ALL SELECT ROLE || PASSWORD_HASH FROM "PLANTDB.DB_ROLE"
  UNION ALL SELECT USUARIO || NOME || TODAS_EMPRESAS FROM "TORVA.USUARIO"))");
  // Each password is searched for in one text built from every row of all three tables. A copy in
  // any of those columns would be found.
  for (const char* secret : {"Role-Pass-3", "User-Pass-3", "Beto-Pass-3"})
    EXPECT_EQ(everything.find(secret), std::string::npos) << secret;

  EXPECT_EQ(value(db.get(), R"(SELECT group_concat(x, ' ') FROM (
                                 SELECT USUARIO || ':' || TODAS_EMPRESAS AS x
                                 FROM "TORVA.USUARIO" ORDER BY USUARIO))"),
            "BETO:0 CALHA:1");
  EXPECT_EQ(
      value(db.get(), R"(SELECT USUARIO || ':' || CODIGO_EMPRESA FROM "TORVA.USUARIO_EMPRESA")"),
      "BETO:2");
  // A grant for a user that does not exist throws runtime_error; it does not add a row.
  EXPECT_THROW(grant_company(db.get(), "nobody", 2), std::runtime_error);
}

TEST(PlantdbAccounts, RefusesBadNamesEmptyPasswordsAndDuplicates) {
  const auto db = test::fresh_plant_database(test::fresh_database_path());
  // Both the bad name and the empty password are invalid_argument errors, caught before anything
  // is written.
  EXPECT_THROW(create_user(db.get(), "1x", "p", true), std::invalid_argument);
  EXPECT_THROW(create_user(db.get(), "x", "", true), std::invalid_argument);
  EXPECT_THROW(create_role(db.get(), "r", ""), std::invalid_argument);
  create_user(db.get(), "calha", "p", true);
  // "CALHA" differs from the first user only in case, so it collides with the stored name and
  // fails as a runtime error.
  EXPECT_THROW(create_user(db.get(), "CALHA", "q", false), std::runtime_error);
  // The failed second user left no half-made account behind.
  EXPECT_EQ(value(db.get(), R"(SELECT count(*) FROM "TORVA.USUARIO")"), "1");
}

}  // namespace
}  // namespace calha
