// Users and roles go into PLANTDB.DB_USER / PLANTDB.DB_ROLE (name and PBKDF2 hash, checked by
// ORA_LOGON and ORA_SET_ROLE); a user also gets its TORVA.USUARIO row, which PERMISSAO_EMPRESA
// reads.
#include "plantdb/accounts.h"

#include <stdexcept>

#include "core/date_time.h"
#include "core/text.h"
#include "plantdb/sqlite_statement.h"
#include "plantdb/sqlite_transaction.h"

namespace calha {
namespace {

// Validates before normalising, so a rejected name is quoted in the error as the caller typed it;
// an accepted one comes back upper-cased, e.g. "plant_user" becomes "PLANT_USER".
std::string checked_name(std::string_view name, const char* what) {
  if (!is_valid_account_name(name))
    throw std::invalid_argument(std::string("invalid ") + what + " name '" + std::string(name) +
                                "'");
  return to_upper_ascii(name);
}

void check_password(std::string_view password, const char* what) {
  if (password.empty()) throw std::invalid_argument(std::string("empty ") + what + " password");
}

}  // namespace

// Only ASCII letters count, and the length limit is in bytes: "a#1" passes, while "1abc", "_x" and
// any 31-character name fail.
bool is_valid_account_name(std::string_view name) {
  if (name.empty() || name.size() > 30) return false;
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (!letter(name[0])) return false;
  for (char c : name)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
  return true;
}

// The name is checked before the password, so a bad name with an empty password reports the name.
void create_role(sqlite3* db, std::string_view role, std::string_view password,
                 int hash_iterations) {
  const std::string name = checked_name(role, "role");
  check_password(password, "role");
  SqliteStatement insert(db,
                         R"(INSERT INTO "PLANTDB.DB_ROLE" (ROLE, PASSWORD_HASH) VALUES (?1, ?2))");
  insert.bind_text(1, name).bind_text(2, hash_password(password, hash_iterations)).run();
}

void create_user(sqlite3* db, std::string_view user, std::string_view password, bool all_companies,
                 int hash_iterations) {
  const std::string name = checked_name(user, "user");
  check_password(password, "user");
  // Both inserts run in one transaction that is committed only after the TORVA.USUARIO row is in,
  // so the two tables get their rows together.
  SqliteTransaction transaction(db);
  SqliteStatement insert_user(
      db,
      R"(INSERT INTO "PLANTDB.DB_USER" (USERNAME, PASSWORD_HASH, CREATED) VALUES (?1, ?2, ?3))");
  insert_user.bind_text(1, name).bind_text(2, hash_password(password, hash_iterations));
  // CREATED is what the logon's decoy hash orders by to pick the newest account's work factor.
  insert_user.bind_real(3, DateTime::now().days()).run();
  SqliteStatement insert_usuario(
      db, R"(INSERT INTO "TORVA.USUARIO" (USUARIO, NOME, TODAS_EMPRESAS) VALUES (?1, ?2, ?3))");
  // NOME starts as the upper-cased user name; TODAS_EMPRESAS is 1 or 0, which PERMISSAO_EMPRESA
  // tests against 1.
  insert_usuario.bind_text(1, name).bind_text(2, name).bind_int(3, all_companies ? 1 : 0).run();
  transaction.commit();
}

void grant_company(sqlite3* db, std::string_view user, int company_code) {
  SqliteStatement insert(
      db, R"(INSERT INTO "TORVA.USUARIO_EMPRESA" (USUARIO, CODIGO_EMPRESA) VALUES (?1, ?2))");
  // The user name is upper-cased without validation, so "ana" matches the USUARIO row that
  // create_user stored as "ANA".
  insert.bind_text(1, to_upper_ascii(user)).bind_int(2, company_code).run();
}

}  // namespace calha
