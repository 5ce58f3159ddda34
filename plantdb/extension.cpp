// The stored functions of the plant database stand-in. Each SQL function body is plain C++ that may
// throw; a wrapper turns every exception into an SQLite error result so nothing crosses SQLite's C
// frames. The session state is shared by all functions of one connection through a shared_ptr
// handle per registration, so it lives exactly as long as the last of them.
#include "plantdb/extension.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/text.h"
#include "plantdb/clausula_in_table.h"
#include "plantdb/lookup_cache.h"
#include "plantdb/password_hash.h"
#include "plantdb/sqlite_api.h"
#include "plantdb/sqlite_statement.h"

namespace calha {
namespace {

constexpr const char* kInsufficientPrivileges = "ORA-01031: insufficient privileges";
constexpr const char* kLogonDenied = "ORA-01017: invalid username/password; logon denied";

struct Session {
  PlantAccess access = PlantAccess::Session;
  std::optional<std::string> user;
  bool role_enabled = false;  // by the session's last SET ROLE
  std::optional<double> company;
  int functions_running = 0;  // the plant's own functions read what sessions may not
  LookupCache lookups;
};

using SessionHandle = std::shared_ptr<Session>;

Session& session_of(sqlite3_context* context) {
  return **static_cast<SessionHandle*>(sqlite3_user_data(context));
}

void release_session(void* handle) { delete static_cast<SessionHandle*>(handle); }

int session_rules(void* data, int action, const char* object, const char*, const char*,
                  const char*);

// What the session may do changed (a logon, a role enabled or lost): every statement the
// connection keeps prepared was authorized for the session as it was, so all of them are expired
// (setting the authorizer does that) and each is authorized again before its next run. A statement
// running now finishes as it was prepared.
int session_changed(sqlite3* db, Session& session) {
  if (session.access == PlantAccess::Owner) return SQLITE_OK;
  return sqlite3_set_authorizer(db, session_rules, &session);
}

std::optional<std::string> text_argument(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  if (!text) throw std::bad_alloc();
  return std::string(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

// Ids and company codes arrive as integers from the tables and as floats from bound parameters.
std::optional<std::int64_t> whole_number_argument(sqlite3_value* value) {
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
      return sqlite3_value_int64(value);
    case SQLITE_FLOAT: {
      const double number = sqlite3_value_double(value);
      if (number != std::trunc(number) || std::fabs(number) > 9.0e15) return std::nullopt;
      return static_cast<std::int64_t>(number);
    }
    default:
      return std::nullopt;
  }
}

void result_text(sqlite3_context* context, const std::optional<std::string>& text) {
  if (!text || text->empty())
    sqlite3_result_null(context);
  else
    sqlite3_result_text64(context, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::optional<std::string> stored_hash(sqlite3* db, const char* sql, const std::string& name) {
  SqliteStatement query(db, sql);
  query.bind_text(1, name);
  if (!query.step()) return std::nullopt;
  return query.column_text(0);
}

// Checked instead when the user does not exist, so that the answer takes as long as for a wrong
// password and does not tell which user names exist: with the work factor of the newest account,
// which is the site's current one.
std::string decoy_hash(sqlite3* db) {
  SqliteStatement newest(
      db,
      R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_USER" ORDER BY CREATED DESC, ROWID DESC LIMIT 1)");
  const auto hash = newest.step() ? newest.column_text(0) : std::nullopt;
  return unmatchable_password_hash(
      password_hash_iterations(hash.value_or("")).value_or(kPasswordHashIterations));
}

void ora_logon(sqlite3_context* context, sqlite3_value** argv) {
  const auto user = text_argument(argv[0]);
  const auto password = text_argument(argv[1]);
  const std::string name = to_upper_ascii(user.value_or(""));
  sqlite3* db = sqlite3_context_db_handle(context);
  const auto hash =
      stored_hash(db, R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_USER" WHERE USERNAME = ?1)", name);
  const bool matches = verify_password(password.value_or(""), hash ? *hash : decoy_hash(db));
  if (!hash || !password || !matches) throw std::runtime_error(kLogonDenied);
  Session& session = session_of(context);
  session.user = name;
  session.role_enabled = false;
  session.company.reset();
  session.lookups.clear();
  clear_clausula_in_table(sqlite3_context_db_handle(context));
  session_changed(sqlite3_context_db_handle(context), session);
  sqlite3_result_null(context);
}

void ora_user(sqlite3_context* context, sqlite3_value**) {
  result_text(context, session_of(context).user);
}

// The role is what opens the plant's tables and functions to a session (see session_rules). A
// SET ROLE that fails leaves the session without it, whatever an earlier one enabled.
void ora_set_role(sqlite3_context* context, sqlite3_value** argv) {
  Session& session = session_of(context);
  if (!session.user) throw std::runtime_error("ORA-01012: not logged on");
  sqlite3* db = sqlite3_context_db_handle(context);
  if (session.role_enabled) {
    session.role_enabled = false;
    session_changed(db, session);
  }
  const std::string role = to_upper_ascii(text_argument(argv[0]).value_or(""));
  const auto password = text_argument(argv[1]);
  const auto hash =
      stored_hash(db, R"(SELECT PASSWORD_HASH FROM "PLANTDB.DB_ROLE" WHERE ROLE = ?1)", role);
  if (!hash)
    throw std::runtime_error("ORA-01924: role '" + role + "' not granted or does not exist");
  if (!password || !verify_password(*password, *hash))
    throw std::runtime_error("ORA-01979: missing or invalid password for role '" + role + "'");
  session.role_enabled = true;
  session_changed(db, session);
  sqlite3_result_null(context);
}

void set_empresa(sqlite3_context* context, sqlite3_value** argv) {
  Session& session = session_of(context);
  switch (sqlite3_value_numeric_type(argv[0])) {
    case SQLITE_NULL:
      session.company.reset();
      break;
    case SQLITE_INTEGER:
      session.company = static_cast<double>(sqlite3_value_int64(argv[0]));
      break;
    case SQLITE_FLOAT:
      session.company = sqlite3_value_double(argv[0]);
      break;
    default:
      if (sqlite3_value_bytes(argv[0]) != 0)  // '' is NULL, as in Oracle
        throw std::runtime_error("ORA-06502: PL/SQL: numeric or value error");
      session.company.reset();
  }
  sqlite3_result_null(context);
}

void get_empresa(sqlite3_context* context, sqlite3_value**) {
  const auto& company = session_of(context).company;
  if (!company)
    sqlite3_result_null(context);
  else if (*company == std::trunc(*company) && std::fabs(*company) < 9.0e15)
    sqlite3_result_int64(context, static_cast<std::int64_t>(*company));
  else
    sqlite3_result_double(context, *company);
}

void set_nls_parameters(sqlite3_context* context, sqlite3_value**) { sqlite3_result_null(context); }

// SYSDATE is the server's clock: this machine's, moved by the drift kept in the optional table
// "PLANTDB.SERVER_CLOCK" (DRIFT_DAYS of its one row), so that a server running ahead of the
// workstations or behind them is played without touching the machine's clock. Whole seconds, as
// Oracle's DATE.
void ora_sysdate(sqlite3_context* context, sqlite3_value**) {
  sqlite3* db = sqlite3_context_db_handle(context);
  double drift = 0;
  SqliteStatement table(
      db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'PLANTDB.SERVER_CLOCK'");
  if (table.step()) {
    SqliteStatement row(db, R"(SELECT DRIFT_DAYS FROM "PLANTDB.SERVER_CLOCK")");
    if (row.step()) drift = row.column_real(0);
  }
  const double seconds = std::floor((DateTime::now().days() + drift) * 86400.0 + 0.0005);
  sqlite3_result_double(context, seconds / 86400.0);
}

void permissao_empresa(sqlite3_context* context, sqlite3_value** argv) {
  const auto& user = session_of(context).user;
  const auto company = whole_number_argument(argv[0]);
  bool allowed = false;
  if (user && company) {
    SqliteStatement query(sqlite3_context_db_handle(context), R"(
SELECT u.TODAS_EMPRESAS = 1
       OR EXISTS (SELECT 1 FROM "TORVA.USUARIO_EMPRESA" ue
                   WHERE ue.USUARIO = u.USUARIO AND ue.CODIGO_EMPRESA = ?2)
  FROM "TORVA.USUARIO" u
 WHERE u.USUARIO = ?1)");
    query.bind_text(1, *user).bind_int(2, *company);
    allowed = query.step() && query.column_int(0) == 1;
  }
  sqlite3_result_int(context, allowed ? 1 : 0);
}

template <std::optional<std::string> LotTexts::*Text>
void lot_text(sqlite3_context* context, sqlite3_value** argv) {
  const auto lot = whole_number_argument(argv[0]);
  if (!lot) return sqlite3_result_null(context);
  result_text(context,
              session_of(context).lookups.lot(sqlite3_context_db_handle(context), *lot).*Text);
}

void release_lookup(void* lookup) { delete static_cast<AnomalyLookup*>(lookup); }

// The anomaly look-up stays prepared while the calling statement runs: it is kept as the call's
// auxiliary data on the "calha" argument, which SQLite keeps for as long as that argument is a
// constant of a statement that is neither reset nor finalized (its finalizing finalizes the
// look-up), and lets go after the call otherwise.
void concatena_anomalias(sqlite3_context* context, sqlite3_value** argv) {
  const auto record = whole_number_argument(argv[0]);
  if (!record) return sqlite3_result_null(context);
  const bool descriptions = sqlite3_value_int(argv[1]) == 1;
  const bool trough_only = sqlite3_value_int(argv[2]) == 1;
  auto* kept = static_cast<AnomalyLookup*>(sqlite3_get_auxdata(context, 2));
  std::unique_ptr<AnomalyLookup> made;
  if (!kept) kept = (made = std::make_unique<AnomalyLookup>()).get();
  std::string text;
  std::vector<std::int64_t> listed;
  for (const auto& anomaly :
       session_of(context).lookups.anomalies(sqlite3_context_db_handle(context), *kept, *record)) {
    if (trough_only && !anomaly.shown_at_trough) continue;
    if (std::find(listed.begin(), listed.end(), anomaly.code) != listed.end()) continue;
    listed.push_back(anomaly.code);
    if (!text.empty()) text += ", ";
    text += descriptions ? anomaly.description : std::to_string(anomaly.code);
  }
  result_text(context, text);
  if (made) sqlite3_set_auxdata(context, 2, made.release(), release_lookup);
}

using Body = void (*)(sqlite3_context*, sqlite3_value**);

// needs_role: one of the plant's packages, which a session calls once SET ROLE has enabled the
// application's role (a logon and SET ROLE itself need none).
template <Body body, bool needs_role = true>
void guarded(sqlite3_context* context, int, sqlite3_value** argv) {
  Session& session = session_of(context);
  ++session.functions_running;
  struct Leave {
    Session& session;
    ~Leave() { --session.functions_running; }
  } leave{session};
  try {
    if (needs_role && !session.role_enabled && session.access == PlantAccess::Session)
      throw std::runtime_error(kInsufficientPrivileges);
    body(context, argv);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  } catch (const std::exception& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

struct FunctionEntry {
  const char* name;
  int arguments;
  bool changes_session;  // kept out of views and triggers
  void (*function)(sqlite3_context*, int, sqlite3_value**);
};

constexpr FunctionEntry kFunctions[] = {
    {"ORA_LOGON", 2, true, guarded<ora_logon, false>},
    {"ORA_USER", 0, false, guarded<ora_user, false>},
    {"ORA_SET_ROLE", 2, true, guarded<ora_set_role, false>},
    {"TORVA__PKG_TORVA__SET_EMPRESA", 1, true, guarded<set_empresa>},
    {"TORVA__PKG_TORVA__GET_EMPRESA", 0, false, guarded<get_empresa>},
    {"TORVA__SET_NLS_PARAMETERS", 0, false, guarded<set_nls_parameters>},
    {"ORA_SYSDATE", 0, false, guarded<ora_sysdate, false>},
    {"TORVA__PERMISSAO_EMPRESA", 1, false, guarded<permissao_empresa>},
    {"TORVA_PEC__PKG_LOTE_ABATE__NOME_PECUARISTA_LOTE", 1, false,
     guarded<lot_text<&LotTexts::rancher>>},
    {"TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE", 1, false,
     guarded<lot_text<&LotTexts::farm>>},
    {"TORVA_PEC__PKG_LOTE_ABATE__PROPRIEDADE_RURAL_LOTE_CIDADE", 1, false,
     guarded<lot_text<&LotTexts::farm_with_town>>},
    {"TORVA_PEC__PKG_HISTORICO_ANOMALIA__CONCATENA_ANOMALIAS", 3, false,
     guarded<concatena_anomalias>},
};

bool starts_with_ci(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && iequals_ascii(text.substr(0, prefix.size()), prefix);
}

// What Oracle keeps in its dictionary: the database's users and roles with their password hashes,
// and the file's own description (its tables' text; the pragmas that show its full path are refused
// apart, see catalog_pragma).
bool dictionary(std::string_view table) {
  return starts_with_ci(table, "PLANTDB.") || iequals_ascii(table, "sqlite_master") ||
         iequals_ascii(table, "sqlite_temp_master");
}

// A table's description, which Oracle shows any session in its ALL_TAB_COLUMNS, and how result
// columns are named (the SQLite ODBC driver sets that before its statements): no file's path, no
// rule of the plant's changed.
bool catalog_pragma(std::string_view pragma) {
  for (const char* name :
       {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list",
        "full_column_names", "short_column_names", "empty_result_callbacks"})
    if (iequals_ascii(pragma, name)) return true;
  return false;
}

// Who may see which company: granted by the plant's administration, never by a session.
bool permissions(std::string_view table) {
  return iequals_ascii(table, "TORVA.USUARIO") || iequals_ascii(table, "TORVA.USUARIO_EMPRESA");
}

// SQLite's authorizer, asked while a statement is prepared: a session never reads the dictionary
// and neither grants nor revokes a permission, as on Oracle, where neither is granted to the
// application's role; and until SET ROLE has enabled that role it reaches no table at all (the
// plant's functions check the role as they run, see guarded). The plant's own functions run their
// statements on the same connection and may do what they need.
int session_rules(void* data, int action, const char* object, const char*, const char*,
                  const char*) {
  const Session& session = *static_cast<const Session*>(data);
  if (session.functions_running > 0) return SQLITE_OK;
  const std::string_view table = object ? object : "";
  switch (action) {
    case SQLITE_PRAGMA:  // also the pragma_* table functions; the SQLite ODBC driver reads
                         // result columns' declared types through table_info
      return catalog_pragma(table) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      if (dictionary(table) || !session.role_enabled) return SQLITE_DENY;
      // SQLite authorizes a foreign key's cascade as the statement's own DELETE, so a session's
      // deletion of a company, which would take its grants with it, is refused whole: only the
      // plant's owner removes companies and users (open_plant_database, without these rules).
      if (action != SQLITE_READ && permissions(table)) return SQLITE_DENY;
      return SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

}  // namespace

int register_plantdb_functions(sqlite3* db, char** error, PlantAccess access) {
  SessionHandle session;
  try {
    session = std::make_shared<Session>();
    session->access = access;
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  }
  for (const auto& entry : kFunctions) {
    auto* handle = new (std::nothrow) SessionHandle(session);
    if (!handle) return SQLITE_NOMEM;
    const int flags = SQLITE_UTF8 | (entry.changes_session ? SQLITE_DIRECTONLY : 0);
    // On failure SQLite releases the handle itself.
    const int rc = sqlite3_create_function_v2(db, entry.name, entry.arguments, flags, handle,
                                              entry.function, nullptr, nullptr, release_session);
    if (rc != SQLITE_OK) {
      if (error) *error = sqlite3_mprintf("cannot register %s: %s", entry.name, sqlite3_errmsg(db));
      return rc;
    }
  }
  // The plant's own rules hold on every connection that carries its functions, the SQLite ODBC
  // driver's included: foreign keys are checked and their cascades run.
  if (const int rc = sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, error);
      rc != SQLITE_OK)
    return rc;
  // A session's work areas (its queries' sorts and materialized subqueries, the key-list table) are
  // kept in memory up to a budget and spill to temporary files beyond it, as an Oracle session's
  // spill to its temporary tablespace: a day of 64,000 animals then costs the process about 29 MB
  // instead of 36 MB, and no more CPU. A sort's budget is the main file's page cache, so that
  // cache is the budget too (the 2 MB default made no difference to the report's speed either).
  // Set before the table is made, since a change of the store drops the temporary tables.
  if (const int rc = sqlite3_exec(db, "PRAGMA temp_store = FILE; PRAGMA cache_size = -1000",
                                  nullptr, nullptr, error);
      rc != SQLITE_OK)
    return rc;
  if (const int rc = create_clausula_in_table(db, error); rc != SQLITE_OK) return rc;
  // The functions' handles keep the session as long as the connection: the rules may point at it.
  return session_changed(db, *session);
}

void register_plantdb_functions(sqlite3* db, PlantAccess access) {
  char* error = nullptr;
  if (register_plantdb_functions(db, &error, access) != SQLITE_OK) {
    const std::string message = error ? error : "cannot register the plant database functions";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

}  // namespace calha
