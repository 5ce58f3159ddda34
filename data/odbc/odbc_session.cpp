// Statements are prepared once per text and kept for the life of the session (the report runs the
// reason query once per lot); those that return no rows are let go after their run, so a role
// statement's text does not stay with the driver. On a SQLite back end only the translation is
// kept: the SQLite ODBC driver types a computed column by the first row of a statement's first run
// and keeps that type for later runs, so the driver prepares the statement afresh for each run.
// Parameters are bound one value per marker and let go right after the execution. Cells are read
// with SQLGetData, long texts and blobs in pieces, straight into the result.
#include "data/odbc/odbc_session.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/text.h"
#include "data/column_kind.h"
#include "data/database_error.h"
#include "data/dialect/column_kinds.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/translator.h"
#include "data/integer_cell.h"
#include "data/row_appender.h"

namespace calha {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC's wide characters are UTF-16 units");

struct OdbcSession::Handles {
  SQLHENV environment = SQL_NULL_HANDLE;
  SQLHDBC connection = SQL_NULL_HANDLE;
  bool connected = false;

  ~Handles() {
    if (connected) SQLDisconnect(connection);
    if (connection != SQL_NULL_HANDLE) SQLFreeHandle(SQL_HANDLE_DBC, connection);
    if (environment != SQL_NULL_HANDLE) SQLFreeHandle(SQL_HANDLE_ENV, environment);
  }
};

struct OdbcSession::Prepared {
  std::u16string text;               // as the driver runs it
  std::vector<std::string> markers;  // the parameter of each ?
  dialect::Translation translation;  // SQLite back ends: what the dialect tells of the columns
  bool returns_rows = false;
  SQLHSTMT statement = SQL_NULL_HANDLE;  // none while the driver does not hold it prepared

  ~Prepared() { release(); }
  void release() {
    if (statement != SQL_NULL_HANDLE) SQLFreeHandle(SQL_HANDLE_STMT, statement);
    statement = SQL_NULL_HANDLE;
  }
};

namespace {

constexpr const char* kRefused = "O banco de dados recusou a instrução";

SQLWCHAR* wide(std::u16string& text) { return reinterpret_cast<SQLWCHAR*>(text.data()); }

// A text the driver wrote, up to the length it reports or its terminating NUL, whichever comes
// first: converting for a driver of 8-bit text, unixODBC reports the 8-bit length.
std::string narrow(const SQLWCHAR* text, std::size_t length) {
  const auto* units = reinterpret_cast<const char16_t*>(text);
  return utf16_to_utf8(std::u16string_view(units, std::find(units, units + length, u'\0') - units));
}

// The handle's diagnostic records on one line, each "message (SQLSTATE xxxxx)".
std::string diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  std::string out;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::u16string message(1024, u'\0');
    SQLRETURN rc = SQLGetDiagRecW(type, handle, record, state, &native, wide(message),
                                  static_cast<SQLSMALLINT>(message.size()), &length);
    if (rc == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
      message.assign(static_cast<std::size_t>(length) + 1, u'\0');
      rc = SQLGetDiagRecW(type, handle, record, state, &native, wide(message),
                          static_cast<SQLSMALLINT>(message.size()), &length);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    std::string text =
        narrow(wide(message), std::min(static_cast<std::size_t>(length), message.size() - 1));
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (!out.empty()) out += "; ";
    out += text + " (SQLSTATE " + narrow(state, 5) + ")";
  }
  return out.empty() ? "o driver ODBC não deu detalhes" : out;
}

[[noreturn]] void fail(const std::string& what, SQLSMALLINT type, SQLHANDLE handle,
                       const std::vector<std::string>& secrets) {
  throw DatabaseError(without_secrets(what + ": " + diagnostics(type, handle), secrets));
}

// One parameter value as bound: its buffer stays where it is until the statement has run.
struct Bound {
  SQLSMALLINT c_type = SQL_C_WCHAR;
  SQLSMALLINT sql_type = SQL_WVARCHAR;
  SQLULEN size = 1;
  SQLSMALLINT digits = 0;
  SQLLEN indicator = SQL_NULL_DATA;
  SQLBIGINT integer = 0;
  SQLDOUBLE real = 0;
  SQL_TIMESTAMP_STRUCT stamp{};
  std::u16string text;
  std::vector<std::uint8_t> bytes;

  Bound() = default;
  Bound(const Bound&) = delete;
  Bound& operator=(const Bound&) = delete;
  ~Bound() { std::fill(text.begin(), text.end(), u'\0'); }  // it may be a password

  SQLPOINTER data() {
    switch (c_type) {
      case SQL_C_SBIGINT:
        return &integer;
      case SQL_C_DOUBLE:
        return &real;
      case SQL_C_TYPE_TIMESTAMP:
        return &stamp;
      case SQL_C_BINARY:
        return bytes.data();
      default:
        return text.data();
    }
  }
  SQLLEN buffer_length() const {
    if (c_type == SQL_C_WCHAR) return static_cast<SQLLEN>(text.size() * sizeof(char16_t));
    if (c_type == SQL_C_BINARY) return static_cast<SQLLEN>(bytes.size());
    return 0;
  }
};

// Oracle's DATE holds whole seconds; a SQLite back end keeps day counts, as the embedded one does.
void bind_date_time(Bound& b, DateTime value, OdbcBackend backend) {
  if (backend == OdbcBackend::Sqlite) {
    b.c_type = SQL_C_DOUBLE;
    b.sql_type = SQL_DOUBLE;
    b.size = 15;
    b.real = value.days();
  } else {
    const DateTime whole(std::round(value.days() * 86400.0) / 86400.0);
    const CalendarDate date = whole.date();
    const TimeOfDay time = whole.time();
    b.c_type = SQL_C_TYPE_TIMESTAMP;
    b.sql_type = SQL_TYPE_TIMESTAMP;
    b.size = 19;
    b.stamp = {static_cast<SQLSMALLINT>(date.year),
               static_cast<SQLUSMALLINT>(date.month),
               static_cast<SQLUSMALLINT>(date.day),
               static_cast<SQLUSMALLINT>(time.hour),
               static_cast<SQLUSMALLINT>(time.minute),
               static_cast<SQLUSMALLINT>(time.second),
               0};
  }
  b.indicator = 0;
}

void bind_value(Bound& b, const std::string& name, const Value& value, OdbcBackend backend) {
  switch (value.kind()) {
    case Value::Kind::Null:
      return;
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency:
      b.c_type = SQL_C_DOUBLE;
      b.sql_type = SQL_DOUBLE;
      b.size = 15;
      b.real = value.as_double();
      b.indicator = 0;
      return;
    case Value::Kind::DateTime:
      return bind_date_time(b, value.as_date_time(), backend);
    case Value::Kind::AnsiText:
    case Value::Kind::WideText:
      // Oracle has no empty text: an empty value is NULL.
      if (value.as_text().empty()) return;
      b.text = utf8_to_utf16(value.as_text());
      b.size = b.text.size();
      b.sql_type = b.size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
      b.indicator = b.buffer_length();
      return;
    case Value::Kind::Blob:
      b.bytes = value.as_blob();
      b.c_type = SQL_C_BINARY;
      b.sql_type = b.bytes.size() > 2000 ? SQL_LONGVARBINARY : SQL_VARBINARY;
      b.size = std::max<SQLULEN>(b.bytes.size(), 1);
      b.indicator = b.buffer_length();
      return;
    case Value::Kind::Array:
    case Value::Kind::Empty:
      throw DatabaseError("O parâmetro '" + excerpt(name) + "' não aceita este valor.");
    default:  // Boolean and the integers
      b.c_type = SQL_C_SBIGINT;
      b.sql_type = SQL_BIGINT;
      b.size = 19;
      b.integer = value.as_int64();
      b.indicator = 0;
      return;
  }
}

// How a column's cells are read.
struct ColumnRead {
  Value::Kind kind;
  bool day_counts;  // a date-time kept as a day count (SQLite back ends)
};

class CellReader {
 public:
  // utf8_text: texts are read as the driver's own UTF-8 bytes (the SQLite ODBC driver's), so that
  // malformed ones reach the row appender as they are stored rather than as the driver manager's
  // conversion makes them.
  CellReader(SQLHSTMT statement, const std::vector<std::string>& secrets, RowAppender& rows,
             bool utf8_text)
      : statement_(statement), secrets_(secrets), rows_(rows), utf8_text_(utf8_text) {}

  Value read(SQLUSMALLINT column, ColumnRead how) {
    switch (how.kind) {
      case Value::Kind::Int8:
      case Value::Kind::Int16:
      case Value::Kind::Int32:
      case Value::Kind::Int64: {
        SQLBIGINT v = 0;
        if (!get(column, SQL_C_SBIGINT, &v, 0)) return Value::null();
        return integer_cell(how.kind, v);
      }
      case Value::Kind::Boolean: {
        unsigned char v = 0;
        if (!get(column, SQL_C_BIT, &v, 0)) return Value::null();
        return Value::boolean(v != 0);
      }
      case Value::Kind::Single:
      case Value::Kind::Double: {
        SQLDOUBLE v = 0;
        if (!get(column, SQL_C_DOUBLE, &v, 0)) return Value::null();
        if (!dialect::oracle::fits_number(v))
          throw DatabaseError(dialect::oracle::kNumericOverflow);
        return how.kind == Value::Kind::Single ? Value::single(static_cast<float>(v))
                                               : Value::float64(v);
      }
      case Value::Kind::DateTime:
        return how.day_counts ? day_count(column) : time_stamp(column);
      case Value::Kind::Blob:
        return bytes(column);
      default:
        return text(column);
    }
  }

 private:
  // Reads a fixed-size cell; false for NULL.
  bool get(SQLUSMALLINT column, SQLSMALLINT c_type, SQLPOINTER target, SQLLEN length) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(statement_, column, c_type, target, length, &indicator);
    if (!SQL_SUCCEEDED(rc)) fail("Falha ao ler o resultado", SQL_HANDLE_STMT, statement_, secrets_);
    return indicator != SQL_NULL_DATA;
  }

  Value day_count(SQLUSMALLINT column) {
    SQLDOUBLE v = 0;
    if (!get(column, SQL_C_DOUBLE, &v, 0)) return Value::null();
    return Value::date_time(DateTime(v).to_millisecond());
  }

  Value time_stamp(SQLUSMALLINT column) {
    SQL_TIMESTAMP_STRUCT v{};
    if (!get(column, SQL_C_TYPE_TIMESTAMP, &v, sizeof v)) return Value::null();
    try {
      return Value::date_time(DateTime::from_parts(v.year, v.month, v.day, v.hour, v.minute,
                                                   v.second,
                                                   static_cast<int>(v.fraction / 1000000)));
    } catch (const std::invalid_argument&) {
      throw DatabaseError("O banco de dados devolveu uma data inválida.");
    }
  }

  // Reads a cell in pieces; false for NULL. A piece of text ends with a NUL the driver adds.
  template <class Unit>
  bool pieces(SQLUSMALLINT column, SQLSMALLINT c_type, std::vector<Unit>& out) {
    const std::size_t terminator = c_type == SQL_C_BINARY ? 0 : 1;
    Unit buffer[4096];
    for (;;) {
      SQLLEN indicator = 0;
      const SQLRETURN rc =
          SQLGetData(statement_, column, c_type, buffer, sizeof buffer, &indicator);
      if (rc == SQL_NO_DATA) return true;
      if (!SQL_SUCCEEDED(rc))
        fail("Falha ao ler o resultado", SQL_HANDLE_STMT, statement_, secrets_);
      if (indicator == SQL_NULL_DATA) return false;
      const std::size_t room = std::size(buffer) - terminator;
      const bool whole = rc == SQL_SUCCESS && indicator != SQL_NO_TOTAL;
      const std::size_t units =
          whole ? std::min(room, static_cast<std::size_t>(indicator) / sizeof(Unit)) : room;
      out.insert(out.end(), buffer, buffer + units);
      if (whole) return true;
    }
  }

  Value text(SQLUSMALLINT column) {
    if (utf8_text_) {
      bytes_.clear();
      if (!pieces(column, SQL_C_CHAR, bytes_)) return Value::null();
      return rows_.text(column - 1u, std::string_view(bytes_.data(), bytes_.size()));
    }
    text_.clear();
    if (!pieces(column, SQL_C_WCHAR, text_)) return Value::null();
    return rows_.text(column - 1u, utf16_to_utf8(std::u16string_view(text_.data(), text_.size())));
  }

  Value bytes(SQLUSMALLINT column) {
    std::vector<std::uint8_t> out;
    if (!pieces(column, SQL_C_BINARY, out)) return Value::null();
    return Value::blob(std::move(out));
  }

  SQLHSTMT statement_;
  const std::vector<std::string>& secrets_;
  RowAppender& rows_;
  bool utf8_text_;
  std::vector<char16_t> text_;  // a text cell's pieces, kept for the next cell
  std::vector<char> bytes_;     // the same, read as UTF-8
};

// A result column's name (its label: SQLite's column name, Oracle's alias) and what the driver
// reports of its type.
struct Described {
  std::string name;
  SQLSMALLINT type = 0;
  SQLULEN size = 0;
  SQLSMALLINT digits = 0;
  std::string type_name;  // SQLite back ends only
  SQLLEN precision = 0;   // SQLite back ends only
};

std::string text_attribute(SQLHSTMT statement, SQLUSMALLINT column, SQLUSMALLINT field) {
  std::u16string buffer(256, u'\0');
  SQLSMALLINT bytes = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const SQLRETURN rc = SQLColAttributeW(
        statement, column, field, buffer.data(),
        static_cast<SQLSMALLINT>(buffer.size() * sizeof(char16_t)), &bytes, nullptr);
    if (!SQL_SUCCEEDED(rc)) return {};
    const std::size_t units = static_cast<std::size_t>(bytes) / sizeof(char16_t);
    if (units < buffer.size()) return narrow(wide(buffer), units);
    buffer.assign(units + 1, u'\0');
  }
  return {};
}

Described describe(SQLHSTMT statement, SQLUSMALLINT column, OdbcBackend backend) {
  Described d;
  d.name = text_attribute(statement, column, SQL_DESC_LABEL);
  SQLSMALLINT nullable = 0;
  SQLDescribeColW(statement, column, nullptr, 0, nullptr, &d.type, &d.size, &d.digits, &nullable);
  if (backend == OdbcBackend::Sqlite) {
    d.type_name = text_attribute(statement, column, SQL_DESC_TYPE_NAME);
    SQLColAttributeW(statement, column, SQL_DESC_PRECISION, nullptr, 0, nullptr, &d.precision);
  }
  return d;
}

// Oracle: the connection's mapping rules on the ODBC type. SQLite: what the dialect tells of a
// computed column, else the declared (or, for a computed column, the driver's) type name.
ColumnRead column_read(const Described& d, OdbcBackend backend,
                       const dialect::Translation& translation, const NamedValues& params) {
  if (backend == OdbcBackend::Oracle) return {odbc_column_kind(d.type, d.size, d.digits), false};
  auto kind = dialect::translated_kind(translation, d.name, params);
  if (!kind) kind = declared_kind(sqlite_odbc_declared_type(d.type_name, d.size, d.precision));
  return {kind.value_or(Value::Kind::WideText), true};
}

#ifndef _WIN32
// unixODBC hands the wide calls to a driver that has only the 8-bit ones (the SQLite ODBC driver)
// converted to the codeset of the calling thread's locale as it stands when the connection handle
// is made; in a program that never set a locale that is ASCII, and SQL text beyond it arrives
// mangled. The library's text is Unicode, so the connection is made under a UTF-8 character type,
// for this thread only and only meanwhile.
class Utf8CharacterType {
 public:
  Utf8CharacterType() : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (utf8_) previous_ = uselocale(utf8_);
  }
  ~Utf8CharacterType() {
    if (!utf8_) return;
    uselocale(previous_);
    freelocale(utf8_);
  }
  Utf8CharacterType(const Utf8CharacterType&) = delete;
  Utf8CharacterType& operator=(const Utf8CharacterType&) = delete;

 private:
  locale_t utf8_;
  locale_t previous_ = static_cast<locale_t>(0);
};
#endif

std::string dbms_name(SQLHDBC connection) {
  std::u16string buffer(128, u'\0');
  SQLSMALLINT bytes = 0;
  if (!SQL_SUCCEEDED(SQLGetInfoW(connection, SQL_DBMS_NAME, buffer.data(),
                                 static_cast<SQLSMALLINT>(buffer.size() * sizeof(char16_t)),
                                 &bytes)))
    return {};
  return narrow(wide(buffer), std::min(buffer.size() - 1, static_cast<std::size_t>(bytes) / 2));
}

}  // namespace

OdbcSession::OdbcSession(const OdbcConnectString& connect, const std::string& user,
                         const std::string& password)
    : handles_(std::make_unique<Handles>()), secrets_(connect.secrets) {
  Handles& h = *handles_;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h.environment)))
    throw DatabaseError("O gerenciador de drivers ODBC não pôde ser iniciado.");
  SQLSetEnvAttr(h.environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                0);
  std::u16string text = utf8_to_utf16(connect.text);
  SQLRETURN rc;
  {
#ifndef _WIN32
    const Utf8CharacterType utf8;
#endif
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h.environment, &h.connection)))
      fail("O gerenciador de drivers ODBC não abriu uma conexão", SQL_HANDLE_ENV, h.environment,
           secrets_);
    rc = SQLDriverConnectW(h.connection, nullptr, wide(text), SQL_NTS, nullptr, 0, nullptr,
                           SQL_DRIVER_NOPROMPT);
  }
  std::fill(text.begin(), text.end(), u'\0');
  if (!SQL_SUCCEEDED(rc))
    fail("Conexão ao banco de dados recusada", SQL_HANDLE_DBC, h.connection, secrets_);
  h.connected = true;
  if (!SQL_SUCCEEDED(SQLSetConnectAttrW(h.connection, SQL_ATTR_AUTOCOMMIT,
                                        reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0)))
    fail("O banco de dados recusou a confirmação automática", SQL_HANDLE_DBC, h.connection,
         secrets_);
  backend_ = odbc_backend(dbms_name(h.connection));
  if (backend_ == OdbcBackend::Sqlite) log_on(user, password);
}

OdbcSession::~OdbcSession() {
  statements_.clear();
  handles_.reset();
}

// The plant database stand-in's logon, in SQLite's own dialect, as the embedded driver runs it.
void OdbcSession::log_on(const std::string& user, const std::string& password) {
  constexpr const char* refused = "Logon recusado pelo banco de dados";
  Prepared logon;
  logon.text = utf8_to_utf16(dialect::kSqliteLogon);
  logon.markers = {"USER", "PASSWORD"};
  run(logon, {{"USER", Value::wide_text(user)}, {"PASSWORD", Value::wide_text(password)}}, refused);
  SQLRETURN rc;
  while (SQL_SUCCEEDED(rc = SQLFetch(logon.statement))) {
  }
  if (rc != SQL_NO_DATA) fail(refused, SQL_HANDLE_STMT, logon.statement, secrets_);
}

OdbcSession::Prepared& OdbcSession::prepare(const std::string& sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) return *it->second;
  auto prepared = std::make_unique<Prepared>();
  std::string text;
  try {
    if (backend_ == OdbcBackend::Sqlite) {
      prepared->translation = dialect::translate(sql);
      text = prepared->translation.sql;
      prepared->markers = prepared->translation.markers;
      prepared->returns_rows = prepared->translation.returns_rows;
    } else {
      dialect::PositionalSql positional = dialect::positional_sql(sql);
      text = std::move(positional.sql);
      prepared->markers = std::move(positional.markers);
    }
  } catch (const std::exception& e) {
    throw DatabaseError(e.what());
  }
  prepared->text = utf8_to_utf16(text);
  prepare_with_driver(*prepared, "Falha ao preparar a instrução");
  if (backend_ == OdbcBackend::Oracle) {
    SQLSMALLINT columns = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(prepared->statement, &columns)))
      fail("Falha ao preparar a instrução", SQL_HANDLE_STMT, prepared->statement, secrets_);
    prepared->returns_rows = columns > 0;
  }
  return *statements_.emplace(sql, std::move(prepared)).first->second;
}

void OdbcSession::prepare_with_driver(Prepared& prepared, const char* refused) {
  if (prepared.statement != SQL_NULL_HANDLE) return;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->connection, &prepared.statement))) {
    prepared.statement = SQL_NULL_HANDLE;
    fail(refused, SQL_HANDLE_DBC, handles_->connection, secrets_);
  }
  if (!SQL_SUCCEEDED(SQLPrepareW(prepared.statement, wide(prepared.text), SQL_NTS))) {
    const std::string reason = diagnostics(SQL_HANDLE_STMT, prepared.statement);
    prepared.release();
    throw DatabaseError(without_secrets(std::string(refused) + ": " + reason, secrets_));
  }
}

void OdbcSession::run(Prepared& prepared, const NamedValues& params, const char* refused) {
  prepare_with_driver(prepared, refused);
  SQLHSTMT s = prepared.statement;
  std::vector<Bound> bound(prepared.markers.size());
  for (std::size_t i = 0; i < bound.size(); ++i) {
    const std::string& name = prepared.markers[i];
    const auto found = std::find_if(params.begin(), params.end(),
                                    [&](const auto& p) { return iequals_ascii(p.first, name); });
    if (found == params.end() || found->second.is_empty()) {
      SQLFreeStmt(s, SQL_RESET_PARAMS);
      throw DatabaseError("O parâmetro '" + excerpt(name) + "' não tem valor.");
    }
    Bound& b = bound[i];
    bind_value(b, name, found->second, backend_);
    if (!SQL_SUCCEEDED(SQLBindParameter(s, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                        b.c_type, b.sql_type, b.size, b.digits, b.data(),
                                        b.buffer_length(), &b.indicator))) {
      const std::string reason = diagnostics(SQL_HANDLE_STMT, s);
      SQLFreeStmt(s, SQL_RESET_PARAMS);
      throw DatabaseError(without_secrets(
          "Falha ao passar o parâmetro '" + excerpt(name) + "': " + reason, secrets_));
    }
  }
  const SQLRETURN rc = SQLExecute(s);
  const std::string reason =
      SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA ? std::string() : diagnostics(SQL_HANDLE_STMT, s);
  SQLFreeStmt(s, SQL_RESET_PARAMS);
  if (!reason.empty())
    throw DatabaseError(without_secrets(std::string(refused) + ": " + reason, secrets_));
}

bool OdbcSession::returns_rows(const std::string& sql) { return prepare(sql).returns_rows; }

ResultSet OdbcSession::query(const std::string& sql, const NamedValues& params) {
  Prepared& prepared = prepare(sql);
  if (!prepared.returns_rows)
    throw DatabaseError("A instrução não devolve linhas; execute-a como instrução.");
  run(prepared, params, kRefused);
  SQLHSTMT s = prepared.statement;
  struct CursorClose {
    Prepared& prepared;
    bool release;
    ~CursorClose() {
      SQLFreeStmt(prepared.statement, SQL_CLOSE);
      if (release) prepared.release();
    }
  } close{prepared, backend_ == OdbcBackend::Sqlite};

  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(s, &count)))
    fail("Falha ao ler o resultado", SQL_HANDLE_STMT, s, secrets_);
  ResultSet result;
  std::vector<ColumnRead> reads;
  for (SQLUSMALLINT c = 1; c <= count; ++c) {
    const Described d = describe(s, c, backend_);
    reads.push_back(column_read(d, backend_, prepared.translation, params));
    result.columns.push_back({d.name, reads.back().kind});
  }
  RowAppender rows(result);
  CellReader reader(s, secrets_, rows, backend_ == OdbcBackend::Sqlite);
  SQLRETURN rc;
  while (SQL_SUCCEEDED(rc = SQLFetch(s))) {
    std::vector<Value>& row = rows.new_row();
    for (SQLUSMALLINT c = 1; c <= count; ++c) row.push_back(reader.read(c, reads[c - 1]));
  }
  if (rc != SQL_NO_DATA) fail("Falha ao ler o resultado", SQL_HANDLE_STMT, s, secrets_);
  return result;
}

std::int64_t OdbcSession::execute(const std::string& sql, const NamedValues& params) {
  Prepared& prepared = prepare(sql);
  // A statement without rows is let go after its run, also when the run fails.
  struct Forget {
    OdbcSession& session;
    const std::string& sql;
    bool keep;
    ~Forget() {
      if (!keep) session.forget(sql);
    }
  } forget_after{*this, sql, prepared.returns_rows};
  run(prepared, params, kRefused);
  SQLHSTMT s = prepared.statement;
  SQLLEN changed = 0;
  SQLRowCount(s, &changed);
  // A statement that answers rows (a procedure call on a SQLite back end is a SELECT) has done its
  // work once every row is read; an error may show only then.
  SQLSMALLINT columns = 0;
  SQLNumResultCols(s, &columns);
  if (columns > 0) {
    SQLRETURN rc;
    while (SQL_SUCCEEDED(rc = SQLFetch(s))) {
    }
    const std::string reason = rc == SQL_NO_DATA ? std::string() : diagnostics(SQL_HANDLE_STMT, s);
    SQLFreeStmt(s, SQL_CLOSE);
    if (!reason.empty())
      throw DatabaseError(without_secrets(std::string(kRefused) + ": " + reason, secrets_));
    changed = 0;
  }
  return std::max<std::int64_t>(changed, 0);
}

void OdbcSession::forget(const std::string& sql) { statements_.erase(sql); }

}  // namespace calha
