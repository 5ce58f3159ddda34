// The stand-ins answer as the plant database's extension will: ORA_USER, ORA_SET_ROLE and the
// company package keep their state in the fixture so tests can look at what a statement did.
#include "tests/data/dialect/oracle_on_sqlite.h"

#include <cstdio>
#include <stdexcept>

#include "data/dialect/sqlite_builtins.h"
#include "data/dialect/translator.h"

namespace calha::dialect::testing {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Renders one column of the current row as text, in the forms the Row alias in the header lists.
std::string cell(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.15g", sqlite3_column_double(st, i));
      std::string s = buf;
      // %.15g prints 5.0 as "5", so ".0" is added when neither a point nor an exponent appears.
      // This gives "5.0" and keeps REAL apart from INTEGER "5", while 1e20 prints as "1e+20" and
      // is left as is.
      if (s.find_first_of(".e") == std::string::npos) s += ".0";
      return s;
    }
    default:
      return reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  }
}

// The variant's alternatives are tried in turn. An empty string and nullptr both reach the NULL
// branch, so '' arrives in SQL as NULL.
void bind(sqlite3_stmt* st, int index, const Param& p) {
  if (const auto* i = std::get_if<long long>(&p)) {
    sqlite3_bind_int64(st, index, *i);
  } else if (const auto* d = std::get_if<double>(&p)) {
    sqlite3_bind_double(st, index, *d);
  } else if (const auto* s = std::get_if<std::string>(&p); s && !s->empty()) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the Param need not outlive the statement.
    sqlite3_bind_text(st, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(st, index);
  }
}

// This is the single C callback behind every defined function. Its user data is the address of the
// matching Function in functions_.
void call(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  (*static_cast<OracleOnSqlite::Function*>(sqlite3_user_data(ctx)))(ctx, argc, argv);
}

}  // namespace

std::string text_of(sqlite3_value* v) {
  const auto* t = sqlite3_value_text(v);
  return t ? reinterpret_cast<const char*>(t) : "NULL";
}

OracleOnSqlite::OracleOnSqlite() {
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("cannot open");
  register_oracle_builtins(db_);
  // Each lambda captures this and reads the public fields on every call, so a test may change user
  // or empresa between runs. Copying is deleted, which keeps the captured pointer tied to one
  // object.
  define("ORA_USER", 0, [this](sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_text(c, user.c_str(), -1, SQLITE_TRANSIENT);
  });
  define("ORA_SET_ROLE", 2, [this](sqlite3_context* c, int, sqlite3_value** v) {
    // A NULL argument is recorded as the text "NULL", through text_of.
    roles_set.push_back(text_of(v[0]) + "/" + text_of(v[1]));
    sqlite3_result_null(c);
  });
  define("TORVA__PKG_TORVA__SET_EMPRESA", 1, [this](sqlite3_context* c, int, sqlite3_value** v) {
    empresa = sqlite3_value_double(v[0]);
    sqlite3_result_null(c);
  });
  define("TORVA__PKG_TORVA__GET_EMPRESA", 0,
         [this](sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_double(c, empresa); });
  define("TORVA__SET_NLS_PARAMETERS", 0, [this](sqlite3_context* c, int, sqlite3_value**) {
    ++nls_calls;
    sqlite3_result_null(c);
  });
  define("TORVA__PERMISSAO_EMPRESA", 1, [](sqlite3_context* c, int, sqlite3_value** v) {
    // Only company 99 answers 0; every other code answers 1.
    sqlite3_result_int(c, sqlite3_value_int(v[0]) == 99 ? 0 : 1);  // company 99 is hidden
  });
}

OracleOnSqlite::~OracleOnSqlite() { sqlite3_close(db_); }

void OracleOnSqlite::sqlite(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error("fixture SQL failed: " + message);
  }
}

void OracleOnSqlite::define(const std::string& name, int argc, Function f) {
  // std::list keeps an element's address when later ones are appended. The pointers already handed
  // to SQLite for earlier functions therefore stay valid.
  functions_.push_back(std::move(f));
  sqlite3_create_function_v2(db_, name.c_str(), argc, SQLITE_UTF8, &functions_.back(), call,
                             nullptr, nullptr, nullptr);
}

Result OracleOnSqlite::run(std::string_view oracle_sql, const Params& params) {
  const Translation t = translate(oracle_sql);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, t.sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + t.sql);
  // Marker i is bound at position i + 1, since SQLite counts parameters from 1. Param names are
  // uppercased before the compare, so "data_abate" fills DATA_ABATE. If two names differ only in
  // case, both bind and the later one in map order wins. Params that no marker uses are ignored.
  for (std::size_t i = 0; i < t.markers.size(); ++i) {
    bool bound = false;
    for (const auto& [name, value] : params) {
      if (upper(name) != t.markers[i]) continue;
      bind(st, static_cast<int>(i) + 1, value);
      bound = true;
    }
    if (!bound) {
      sqlite3_finalize(st);
      throw std::runtime_error("no value for parameter " + t.markers[i]);
    }
  }
  Result r;
  // Column names are read before stepping, so a query that yields no rows still reports them.
  for (int i = 0; i < sqlite3_column_count(st); ++i)
    r.columns.push_back(sqlite3_column_name(st, i));
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(st); ++i) row.push_back(cell(st, i));
    r.rows.push_back(std::move(row));
  }
  // The message is read before finalizing, so it describes the step that ended the loop.
  const std::string error = sqlite3_errmsg(db_);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) throw std::runtime_error(error + " in: " + t.sql);
  return r;
}

}  // namespace calha::dialect::testing
