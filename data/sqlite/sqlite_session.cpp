// Statements are translated once per text and kept prepared for the life of the session (the
// report runs the reason query once per lot). Column kinds follow the declared column types the
// way the connection's mapping rules treat Oracle's: NUMBER(p) by width, NUMBER(p,s) as a double,
// DATE as a date-time; computed columns take the kind their values have.
#include "data/sqlite/sqlite_session.h"

#include <sqlite3.h>

#include <cmath>
#include <mutex>
#include <string_view>

#include "core/text.h"
#include "data/column_kind.h"
#include "data/database_error.h"
#include "data/dialect/column_kinds.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/sqlite_builtins.h"
#include "data/integer_cell.h"
#include "data/row_appender.h"

namespace calha {
namespace {

EmbeddedDatabaseFunctions database_functions = nullptr;

bool ends_with_ci(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         iequals_ascii(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// The kind of a computed column that neither its declared type nor the translation tells: what
// its values are, over every row (any text or blob: text, unless all are blobs; else any real:
// double; else any integer: 64-bit; no value at all: text).
struct Seen {
  bool integer = false, real = false, text = false, blob = false;

  void add(int type) {
    integer |= type == SQLITE_INTEGER;
    real |= type == SQLITE_FLOAT;
    text |= type == SQLITE_TEXT;
    blob |= type == SQLITE_BLOB;
  }
  Value::Kind kind() const {
    if (blob && !text && !real && !integer) return Value::Kind::Blob;
    if (text || blob) return Value::Kind::WideText;
    if (real) return Value::Kind::Double;
    if (integer) return Value::Kind::Int64;
    return Value::Kind::WideText;
  }
};

std::string_view column_bytes(sqlite3_stmt* s, int c, int type) {
  const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(s, c) : sqlite3_column_text(s, c);
  return {static_cast<const char*>(data), static_cast<std::size_t>(sqlite3_column_bytes(s, c))};
}

// A real cell: SQLite's own arithmetic gives an infinity where Oracle's NUMBER overflows.
double column_real(sqlite3_stmt* s, int c) {
  const double value = sqlite3_column_double(s, c);
  if (!dialect::oracle::fits_number(value)) throw DatabaseError(dialect::oracle::kNumericOverflow);
  return value;
}

std::string number_text(sqlite3_stmt* s, int c, int type) {
  if (type == SQLITE_INTEGER) return std::to_string(sqlite3_column_int64(s, c));
  return Value::float64(column_real(s, c)).as_text();
}

// The cell of a column of a known kind, read the way the connection's mapping rules deliver it.
Value cell_value(sqlite3_stmt* s, int c, Value::Kind kind, RowAppender& rows) {
  const int type = sqlite3_column_type(s, c);
  if (type == SQLITE_NULL) return Value::null();
  const bool numeric = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
  const auto whole = [&]() -> std::int64_t {
    if (type == SQLITE_INTEGER) return sqlite3_column_int64(s, c);
    if (type == SQLITE_FLOAT) return std::llround(column_real(s, c));
    return Value::ansi_text(column_bytes(s, c, type)).as_int64();
  };
  const auto real = [&]() -> double {
    if (type == SQLITE_INTEGER) return static_cast<double>(sqlite3_column_int64(s, c));
    if (type == SQLITE_FLOAT) return column_real(s, c);
    return Value::ansi_text(column_bytes(s, c, type)).as_double();
  };
  switch (kind) {
    case Value::Kind::Int8:
    case Value::Kind::Int16:
    case Value::Kind::Int32:
    case Value::Kind::Int64:
      return integer_cell(kind, whole());
    case Value::Kind::Double:
      return Value::float64(real());
    case Value::Kind::DateTime:
      return numeric ? Value::date_time(DateTime(real()).to_millisecond())
                     : Value::date_time(Value::ansi_text(column_bytes(s, c, type)).as_date_time());
    case Value::Kind::Blob: {
      const std::string_view bytes = column_bytes(s, c, type);
      return Value::blob(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    default:
      return numeric ? Value::wide_text(number_text(s, c, type))
                     : rows.text(static_cast<std::size_t>(c), column_bytes(s, c, type));
  }
}

// The cell of a computed column whose kind is known only once every row is read: as SQLite holds
// it, put right by settle() afterwards.
Value stored_value(sqlite3_stmt* s, int c, RowAppender& rows) {
  switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER:
      return Value::int64(sqlite3_column_int64(s, c));
    case SQLITE_FLOAT:
      return Value::float64(column_real(s, c));
    case SQLITE_TEXT:
      return rows.text(static_cast<std::size_t>(c), column_bytes(s, c, SQLITE_TEXT));
    case SQLITE_BLOB: {
      const std::string_view bytes = column_bytes(s, c, SQLITE_BLOB);
      return Value::blob(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    default:
      return Value::null();
  }
}

// Gives a computed column's cells the column's kind: integers become doubles beside reals, numbers
// and blobs become text beside texts.
void settle(ResultSet& result, std::size_t c) {
  const Value::Kind kind = result.columns[c].kind;
  for (auto& row : result.rows) {
    Value& cell = row[c];
    if (cell.is_null() || cell.kind() == kind) continue;
    cell = kind == Value::Kind::Double ? Value::float64(cell.as_double())
                                       : Value::wide_text(cell.as_text());
  }
}

// Leaves the statement ready for its next run, with no value (a password, say) left bound.
void finish(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

// SQLite keeps process-wide counts of its memory under a lock taken at every allocation unless it
// is told otherwise before it starts; nothing reads them here, and a report's query allocates at
// every row. When SQLite has already started in the process the setting is refused and nothing
// changes.
void leave_memory_uncounted() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

void set_embedded_database_functions(EmbeddedDatabaseFunctions register_functions) {
  database_functions = register_functions;
}

std::string embedded_database_path(const std::string& database) {
  if (database.rfind("sqlite:", 0) == 0) return database.substr(7);
  if (ends_with_ci(database, ".db") || ends_with_ci(database, ".sqlite")) return database;
  return {};
}

SqliteSession::SqliteSession(const std::string& path, const std::string& user,
                             const std::string& password) {
  leave_memory_uncounted();
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    const std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("Não foi possível abrir o arquivo do banco de dados: " + reason);
  }
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
  try {
    dialect::register_oracle_builtins(db_);
    if (database_functions) database_functions(db_);
  } catch (const std::exception& e) {
    close_all();
    throw DatabaseError(e.what());
  }
  if (!log_on(user, password)) {
    const std::string reason = sqlite3_errmsg(db_);
    close_all();
    throw DatabaseError(reason);
  }
}

// The plant database's own logon function, called in SQLite's dialect: it is no Oracle statement.
bool SqliteSession::log_on(const std::string& user, const std::string& password) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, dialect::kSqliteLogon, -1, &s, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(s, 1, user.c_str(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, password.c_str(), static_cast<int>(password.size()), SQLITE_TRANSIENT);
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

SqliteSession::~SqliteSession() { close_all(); }

void SqliteSession::close_all() {
  for (auto& [text, prepared] : statements_) sqlite3_finalize(prepared.statement);
  statements_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

// A kept statement is prepared again when the back end's session changed (a logon, a role), and
// the authorizer may then refuse what it allowed before: Oracle's word for a session without the
// grant, at a run as at the first preparing.
std::string SqliteSession::error_text() const {
  if (sqlite3_errcode(db_) == SQLITE_AUTH) return "ORA-01031: insufficient privileges";
  return sqlite3_errmsg(db_);
}

void SqliteSession::fail(const char* what) const {
  throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

SqliteSession::Prepared& SqliteSession::prepare(const std::string& sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
  Prepared prepared;
  try {
    prepared.translation = dialect::translate(sql);
  } catch (const std::exception& e) {
    throw DatabaseError(e.what());
  }
  const std::string& text = prepared.translation.sql;
  if (sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                         SQLITE_PREPARE_PERSISTENT, &prepared.statement, nullptr) != SQLITE_OK) {
    if (sqlite3_errcode(db_) == SQLITE_AUTH) throw DatabaseError(error_text());
    fail("Falha ao preparar a instrução");
  }
  return statements_.emplace(sql, std::move(prepared)).first->second;
}

void SqliteSession::bind(Prepared& prepared, const NamedValues& params) {
  const auto& names = prepared.translation.markers;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Value* value = nullptr;
    for (const auto& [name, v] : params)
      if (iequals_ascii(name, names[i])) value = &v;
    if (!value || value->is_empty()) {
      finish(prepared.statement);
      throw DatabaseError("O parâmetro '" + excerpt(names[i]) + "' não tem valor.");
    }
    sqlite3_stmt* s = prepared.statement;
    const int at = static_cast<int>(i + 1);
    int rc = SQLITE_OK;
    switch (value->kind()) {
      case Value::Kind::Null:
        rc = sqlite3_bind_null(s, at);
        break;
      case Value::Kind::Single:
      case Value::Kind::Double:
      case Value::Kind::Currency:
      case Value::Kind::DateTime:
        rc = sqlite3_bind_double(s, at, value->as_double());
        break;
      case Value::Kind::AnsiText:
      case Value::Kind::WideText: {
        // Oracle has no empty text: an empty value is NULL.
        const std::string text = value->as_text();
        rc = text.empty() ? sqlite3_bind_null(s, at)
                          : sqlite3_bind_text(s, at, text.c_str(), static_cast<int>(text.size()),
                                              SQLITE_TRANSIENT);
        break;
      }
      case Value::Kind::Blob: {
        const auto& bytes = value->as_blob();
        rc = sqlite3_bind_blob(s, at, bytes.data(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT);
        break;
      }
      case Value::Kind::Array:
        finish(s);
        throw DatabaseError("O parâmetro '" + excerpt(names[i]) + "' não aceita este valor.");
      default:
        rc = sqlite3_bind_int64(s, at, value->as_int64());
        break;
    }
    if (rc != SQLITE_OK) fail("Falha ao passar um parâmetro");
  }
}

ResultSet SqliteSession::query(const std::string& sql, const NamedValues& params) {
  Prepared& prepared = prepare(sql);
  if (!prepared.translation.returns_rows)
    throw DatabaseError("A instrução não devolve linhas; execute-a como instrução.");
  bind(prepared, params);
  sqlite3_stmt* s = prepared.statement;
  const int columns = sqlite3_column_count(s);
  ResultSet result;
  std::vector<bool> known(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(s, c);
    const char* declared = sqlite3_column_decltype(s, c);
    auto kind = declared_kind(declared ? declared : "");
    if (!kind) kind = dialect::translated_kind(prepared.translation, name, params);
    known[c] = kind.has_value();
    result.columns.push_back({name, kind.value_or(Value::Kind::WideText)});
  }
  std::vector<Seen> seen(static_cast<std::size_t>(columns));
  RowAppender rows(result);
  int rc;
  try {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      std::vector<Value>& row = rows.new_row();
      for (int c = 0; c < columns; ++c) {
        if (known[c]) {
          row.push_back(cell_value(s, c, result.columns[c].kind, rows));
        } else {
          seen[c].add(sqlite3_column_type(s, c));
          row.push_back(stored_value(s, c, rows));
        }
      }
    }
  } catch (...) {
    finish(s);
    throw;
  }
  if (rc != SQLITE_DONE) {
    const std::string reason = error_text();
    finish(s);
    throw DatabaseError(reason);
  }
  finish(s);
  for (int c = 0; c < columns; ++c) {
    if (known[c]) continue;
    result.columns[c].kind = seen[c].kind();
    settle(result, static_cast<std::size_t>(c));
  }
  return result;
}

bool SqliteSession::returns_rows(const std::string& sql) {
  return prepare(sql).translation.returns_rows;
}

std::int64_t SqliteSession::execute(const std::string& sql, const NamedValues& params) {
  Prepared& prepared = prepare(sql);
  bind(prepared, params);
  // The rows of the statement itself, as Oracle counts them: not those a foreign key's cascade or
  // a function the statement calls changed. A statement that writes nothing of its own (a BEGIN
  // block, SET ROLE: a SELECT of the session's functions) changed no rows.
  const bool writes = !sqlite3_stmt_readonly(prepared.statement);
  int rc;
  while ((rc = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
  }
  const sqlite3_int64 rows = writes ? sqlite3_changes64(db_) : 0;
  const std::string reason = rc == SQLITE_DONE ? std::string() : error_text();
  finish(prepared.statement);
  // Statements are not kept for another run: the session's own ones run once per opening, and
  // a role statement's text carries the role's password.
  if (!prepared.translation.returns_rows) forget(sql);
  if (rc != SQLITE_DONE) throw DatabaseError(reason);
  return rows;
}

void SqliteSession::forget(const std::string& sql) {
  const auto it = statements_.find(sql);
  sqlite3_finalize(it->second.statement);
  statements_.erase(it);
}

}  // namespace calha
