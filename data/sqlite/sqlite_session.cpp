// Statements are translated once per text and kept prepared for the life of the session (the
// report runs the reason query once per lot). Column kinds follow the declared column types the
// way the connection's mapping rules treat Oracle's: NUMBER(p) by width, NUMBER(p,s) as a double,
// DATE as a date-time; computed columns take the kind their values have.
#include "data/sqlite/sqlite_session.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <optional>

#include "core/text.h"
#include "data/database_error.h"
#include "data/dialect/column_kinds.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/sqlite_builtins.h"

namespace calha {
namespace {

EmbeddedDatabaseFunctions database_functions = nullptr;

bool ends_with_ci(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         iequals_ascii(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// A cell as SQLite holds it, before the column's kind is known.
struct Cell {
  int type = SQLITE_NULL;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;
};

Value::Kind computed_kind(const std::vector<std::vector<Cell>>& rows, std::size_t column) {
  bool real = false, integer = false, text = false, blob = false;
  for (const auto& row : rows) {
    switch (row[column].type) {
      case SQLITE_INTEGER:
        integer = true;
        break;
      case SQLITE_FLOAT:
        real = true;
        break;
      case SQLITE_TEXT:
        text = true;
        break;
      case SQLITE_BLOB:
        blob = true;
        break;
      default:
        break;
    }
  }
  if (blob && !text && !real && !integer) return Value::Kind::Blob;
  if (text || blob) return Value::Kind::WideText;
  if (real) return Value::Kind::Double;
  if (integer) return Value::Kind::Int64;
  return Value::Kind::WideText;
}

std::string number_text(const Cell& cell) {
  if (cell.type == SQLITE_INTEGER) return std::to_string(cell.integer);
  return Value::float64(cell.real).as_text();
}

Value to_value(const Cell& cell, Value::Kind kind) {
  if (cell.type == SQLITE_NULL) return Value::null();
  const bool numeric = cell.type == SQLITE_INTEGER || cell.type == SQLITE_FLOAT;
  const auto whole = [&]() -> std::int64_t {
    if (cell.type == SQLITE_INTEGER) return cell.integer;
    if (cell.type == SQLITE_FLOAT) return std::llround(cell.real);
    return Value::ansi_text(cell.bytes).as_int64();
  };
  const auto real = [&]() -> double {
    if (cell.type == SQLITE_INTEGER) return static_cast<double>(cell.integer);
    if (cell.type == SQLITE_FLOAT) return cell.real;
    return Value::ansi_text(cell.bytes).as_double();
  };
  switch (kind) {
    case Value::Kind::Int8:
      return Value::int8(static_cast<std::int8_t>(whole()));
    case Value::Kind::Int16:
      return Value::int16(static_cast<std::int16_t>(whole()));
    case Value::Kind::Int32:
      return Value::int32(static_cast<std::int32_t>(whole()));
    case Value::Kind::Int64:
      return Value::int64(whole());
    case Value::Kind::Double:
      return Value::float64(real());
    case Value::Kind::DateTime:
      return numeric ? Value::date_time(DateTime(real()).to_millisecond())
                     : Value::date_time(Value::ansi_text(cell.bytes).as_date_time());
    case Value::Kind::Blob:
      return Value::blob(std::vector<std::uint8_t>(cell.bytes.begin(), cell.bytes.end()));
    default:
      return Value::wide_text(numeric ? number_text(cell) : cell.bytes);
  }
}

// Leaves the statement ready for its next run, with no value (a password, say) left bound.
void finish(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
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
                         SQLITE_PREPARE_PERSISTENT, &prepared.statement, nullptr) != SQLITE_OK)
    fail("Falha ao preparar a instrução");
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
  std::vector<std::vector<Cell>> cells;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::vector<Cell>& row = cells.emplace_back(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      Cell& cell = row[c];
      cell.type = sqlite3_column_type(s, c);
      if (cell.type == SQLITE_INTEGER) {
        cell.integer = sqlite3_column_int64(s, c);
      } else if (cell.type == SQLITE_FLOAT) {
        cell.real = sqlite3_column_double(s, c);
        if (!dialect::oracle::fits_number(cell.real)) {  // SQLite's own arithmetic overflowed
          finish(s);
          throw DatabaseError(dialect::oracle::kNumericOverflow);
        }
      } else if (cell.type != SQLITE_NULL) {
        const void* data =
            cell.type == SQLITE_BLOB ? sqlite3_column_blob(s, c) : sqlite3_column_text(s, c);
        cell.bytes.assign(static_cast<const char*>(data),
                          static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
      }
    }
  }
  if (rc != SQLITE_DONE) {
    const std::string reason = sqlite3_errmsg(db_);
    finish(s);
    throw DatabaseError(reason);
  }
  ResultSet result;
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(s, c);
    const char* declared = sqlite3_column_decltype(s, c);
    auto kind = dialect::declared_kind(declared ? declared : "");
    if (!kind) kind = dialect::translated_kind(prepared.translation, name, params);
    result.columns.push_back({name, kind ? *kind : computed_kind(cells, c)});
  }
  finish(s);
  result.rows.reserve(cells.size());
  for (const auto& row : cells) {
    std::vector<Value>& out = result.rows.emplace_back();
    out.reserve(row.size());
    for (int c = 0; c < columns; ++c) out.push_back(to_value(row[c], result.columns[c].kind));
  }
  return result;
}

bool SqliteSession::returns_rows(const std::string& sql) {
  return prepare(sql).translation.returns_rows;
}

std::int64_t SqliteSession::execute(const std::string& sql, const NamedValues& params) {
  Prepared& prepared = prepare(sql);
  bind(prepared, params);
  const sqlite3_int64 changes_before = sqlite3_total_changes64(db_);
  int rc;
  while ((rc = sqlite3_step(prepared.statement)) == SQLITE_ROW) {
  }
  const std::string reason = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  finish(prepared.statement);
  // Statements are not kept for another run: the session's own ones run once per opening, and
  // a role statement's text carries the role's password.
  if (!prepared.translation.returns_rows) forget(sql);
  if (rc != SQLITE_DONE) throw DatabaseError(reason);
  return sqlite3_total_changes64(db_) - changes_before;
}

void SqliteSession::forget(const std::string& sql) {
  const auto it = statements_.find(sql);
  sqlite3_finalize(it->second.statement);
  statements_.erase(it);
}

}  // namespace calha
