// Thin adapters from SQLite values to the platform-free Oracle helpers. Every function answers
// NULL for a NULL argument and never answers an empty text (Oracle has none); a number used as
// text is written as Oracle writes it. Oracle's errors surface as SQLite function errors. Built
// twice from this one source: against libsqlite3, and (CALHA_SQLITE_LOADABLE) for a loadable
// extension, whose SQLite calls go through the routine table the loading SQLite hands over.
#include "data/dialect/sqlite_builtins.h"

#ifdef CALHA_SQLITE_LOADABLE
#include <sqlite3ext.h>
// Declares the routine-table pointer as extern rather than defining it, so every sqlite3_* call
// below in the loadable build goes through the one table the extension shares.
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "data/dialect/oracle_date.h"
#include "data/dialect/oracle_number.h"
#include "data/dialect/oracle_text.h"

namespace calha::dialect {
namespace {

using Args = sqlite3_value**;

// Turns any SQLite value into Oracle text, with nullopt standing for NULL; because Oracle has no
// empty text, an empty text or empty blob also comes back as nullopt. Numbers are written by
// number_text, so callers never see SQLite's own number formatting.
std::optional<std::string> text_arg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
      return oracle::number_text(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
      return oracle::number_text(sqlite3_value_double(v));
    // Each byte gives two digits, high half first: the bytes 0x0A 0xFF give "0AFF".
    case SQLITE_BLOB: {  // RAW as text: upper-case hexadecimal
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_value_blob(v));
      std::string out;
      for (int i = 0; i < sqlite3_value_bytes(v); ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
      }
      if (out.empty()) return std::nullopt;
      return out;
    }
    default: {
      // The text is fetched before its byte count so that the count measures the UTF-8 form just
      // produced.
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
      const int size = sqlite3_value_bytes(v);
      if (size == 0) return std::nullopt;
      return std::string(text, static_cast<std::size_t>(size));
    }
  }
}

// INTEGER and FLOAT are widened to double; text is parsed the Oracle way, and text that is not a
// number throws ORA-01722, which guarded turns into a SQL error. Empty text is NULL, not an error.
std::optional<double> number_arg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    default: {
      const auto text = text_arg(v);
      if (!text) return std::nullopt;
      const auto n = oracle::parse_number(*text);
      if (!n) throw std::runtime_error("ORA-01722: invalid number");
      return n;
    }
  }
}

// Positions and counts: Oracle cuts the fraction off.
std::optional<long long> integer_arg(sqlite3_value* v) {
  const auto n = number_arg(v);
  if (!n) return std::nullopt;
  // Truncation goes toward zero, so -2.7 becomes -2 and 2.7 becomes 2.
  const double t = std::trunc(*n);
  // Clamping before the cast keeps out-of-range doubles from being cast, since that is undefined;
  // 9.2e18 lies just under LLONG_MAX (about 9.223e18).
  if (t >= 9.2e18) return LLONG_MAX;
  if (t <= -9.2e18) return LLONG_MIN + 1;
  return static_cast<long long>(t);
}

// An empty result becomes NULL. SQLITE_TRANSIENT makes SQLite copy the bytes, because s may die as
// soon as this returns.
void result_text(sqlite3_context* ctx, const std::string& s) {
  if (s.empty())
    sqlite3_result_null(ctx);
  else
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// Whole results of number conversions are INTEGER, as the plant database stores whole numbers.
void result_number(sqlite3_context* ctx, double v) {
  // The 9.0e15 bound keeps the value under 2^53, where every whole double is exact: 3.0 becomes
  // INTEGER 3, while 2.5 and 1e16 stay REAL.
  if (v == std::trunc(v) && std::fabs(v) < 9.0e15)
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
  else
    sqlite3_result_double(ctx, v);
}

bool any_null(int argc, Args argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// Texts are appended where SQLite holds them; the report concatenates on every row.
void ora_concat(sqlite3_context* ctx, int argc, Args argv) {
  // The views in parts point into these strings, so the reserve of argc must happen first. At most
  // argc strings are added, so the vector never reallocates, and reallocating would move short
  // strings and leave their views dangling.
  std::vector<std::string> converted;  // the arguments that are not texts, as texts
  converted.reserve(static_cast<std::size_t>(argc));
  std::vector<std::string_view> parts;
  parts.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    // Text arguments are viewed where SQLite holds them, with no copy. Any other argument that is
    // NULL or empty yields nullopt and is skipped, so 'a' with NULL concatenates to 'a'.
    if (sqlite3_value_type(argv[i]) == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[i]));
      parts.emplace_back(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[i])));
    } else if (auto t = text_arg(argv[i])) {
      parts.push_back(converted.emplace_back(std::move(*t)));
    }
  }
  result_text(ctx, oracle::concat(parts));
}

// A text of no more bytes than the characters asked for from its start is its own substring (a
// character takes at least one byte): the report cuts every row's farm, rancher and anomaly texts
// to a length they seldom reach.
void ora_substr(sqlite3_context* ctx, int argc, Args argv) {
  // A NULL start is not returned at once; it is checked after the fast path, which already
  // requires a start.
  const auto start = integer_arg(argv[1]);
  std::optional<long long> count;
  if (argc > 2) {
    count = integer_arg(argv[2]);
    if (!count) return sqlite3_result_null(ctx);
  }
  // Starts 0 and 1 both mean the first character. A text of 7 bytes cut to 30 characters is handed
  // back as the same SQLite value with no conversion. An empty text (0 bytes) falls through to
  // text_arg and comes out NULL.
  if (start && (*start == 0 || *start == 1) && sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (bytes > 0 && (!count || *count >= bytes)) return sqlite3_result_value(ctx, argv[0]);
  }
  const auto s = text_arg(argv[0]);
  if (!s || !start) return sqlite3_result_null(ctx);
  result_text(ctx, oracle::substr(*s, *start, count));
}

// ltrim or rtrim against a character set that defaults to a single space; a NULL or empty set
// gives NULL.
template <std::string (*Trim)(std::string_view, std::string_view)>
void ora_trim_set(sqlite3_context* ctx, int argc, Args argv) {
  const auto s = text_arg(argv[0]);
  const auto set = argc > 1 ? text_arg(argv[1]) : std::optional<std::string>(" ");
  if (!s || !set) return sqlite3_result_null(ctx);
  result_text(ctx, Trim(*s, *set));
}

// ORA_TRIM(x[, c[, 'LEADING' | 'TRAILING']]): c is one character.
void ora_trim(sqlite3_context* ctx, int argc, Args argv) {
  const auto s = text_arg(argv[0]);
  const auto c = argc > 1 ? text_arg(argv[1]) : std::optional<std::string>(" ");
  if (!s || !c) return sqlite3_result_null(ctx);
  // length counts characters, not bytes, so a one-character multibyte set such as 'ç' is accepted.
  if (oracle::length(*c) != 1)
    throw std::runtime_error("ORA-30001: trim set should have only one character");
  // A missing or NULL third argument trims both ends, and so does any text other than the exact
  // upper-case words LEADING or TRAILING.
  const auto side = argc > 2 ? text_arg(argv[2]) : std::nullopt;
  std::string out = *s;
  if (side != "TRAILING") out = oracle::ltrim(out, *c);
  if (side != "LEADING") out = oracle::rtrim(out, *c);
  result_text(ctx, out);
}

template <std::string (*Map)(std::string_view)>
void ora_case(sqlite3_context* ctx, int, Args argv) {
  const auto s = text_arg(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  result_text(ctx, Map(*s));
}

// A NULL or empty escape gives NULL even before the text and pattern are looked at. A match
// answers INTEGER 1, otherwise 0.
void ora_like(sqlite3_context* ctx, int argc, Args argv) {
  const auto s = text_arg(argv[0]);
  const auto pattern = text_arg(argv[1]);
  std::optional<std::string> escape;
  if (argc > 2) {
    escape = text_arg(argv[2]);
    if (!escape) return sqlite3_result_null(ctx);
  }
  if (!s || !pattern) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, oracle::like(*s, *pattern, escape) ? 1 : 0);
}

// The length is in characters; an empty text counts as NULL, not 0.
void ora_length(sqlite3_context* ctx, int, Args argv) {
  const auto s = text_arg(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(oracle::length(*s)));
}

void ora_instr(sqlite3_context* ctx, int argc, Args argv) {
  // The NULL check covers the optional position and occurrence as well; text_arg can still give
  // nullopt afterwards for an empty text.
  if (any_null(argc, argv)) return sqlite3_result_null(ctx);
  const auto s = text_arg(argv[0]);
  const auto sub = text_arg(argv[1]);
  const auto position = argc > 2 ? integer_arg(argv[2]) : 1;
  const auto occurrence = argc > 3 ? integer_arg(argv[3]) : 1;
  if (!s || !sub || !position || !occurrence) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, oracle::instr(*s, *sub, *position, *occurrence));
}

// A NULL or empty search text returns s unchanged. A missing, NULL or empty replacement is passed
// as empty text, so replace is called with nothing to put in place of each match.
void ora_replace(sqlite3_context* ctx, int argc, Args argv) {
  const auto s = text_arg(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  const auto from = text_arg(argv[1]);
  const auto to = argc > 2 ? text_arg(argv[2]) : std::nullopt;
  result_text(ctx, from ? oracle::replace(*s, *from, to.value_or("")) : *s);
}

template <bool Left>
void ora_pad(sqlite3_context* ctx, int argc, Args argv) {
  const auto s = text_arg(argv[0]);
  const auto width = integer_arg(argv[1]);
  const auto fill = argc > 2 ? text_arg(argv[2]) : std::optional<std::string>(" ");
  if (!s || !width || !fill) return sqlite3_result_null(ctx);
  result_text(ctx, oracle::pad(*s, *width, *fill, Left));
}

// With one argument, the value is given back as its Oracle text. With a format, the format decides
// the branch: a number format formats the value as a number, and any other format treats the value
// as a day count, which must be INTEGER or REAL or ORA-01722 is thrown.
void ora_to_char(sqlite3_context* ctx, int argc, Args argv) {
  const int type = sqlite3_value_type(argv[0]);
  if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (argc == 1) {
    const auto t = text_arg(argv[0]);
    return t ? result_text(ctx, *t) : sqlite3_result_null(ctx);
  }
  const auto format = text_arg(argv[1]);
  if (!format) return sqlite3_result_null(ctx);
  if (oracle::is_number_format(*format)) {
    const auto n = number_arg(argv[0]);
    return n ? result_text(ctx, oracle::format_number(*n, *format)) : sqlite3_result_null(ctx);
  }
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
    throw std::runtime_error("ORA-01722: invalid number");
  result_text(ctx, oracle::format_date(sqlite3_value_double(argv[0]), *format));
}

void ora_to_date(sqlite3_context* ctx, int argc, Args argv) {
  const int type = sqlite3_value_type(argv[0]);
  // A number is taken as a day count already and is only passed through date_value. Text is parsed
  // with the session format unless a format is given, and today's date is handed to parse_date.
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)  // already a day count
    return sqlite3_result_double(ctx, oracle::date_value(sqlite3_value_double(argv[0])));
  const auto text = text_arg(argv[0]);
  const auto format =
      argc > 1 ? text_arg(argv[1]) : std::optional<std::string>(oracle::kSessionDateFormat);
  if (!text || !format) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, oracle::parse_date(*text, *format, DateTime::today().date()));
}

void ora_to_number(sqlite3_context* ctx, int, Args argv) {
  const auto n = number_arg(argv[0]);
  if (!n) return sqlite3_result_null(ctx);
  result_number(ctx, oracle::number_value(*n));
}

// ROUND / TRUNC keep the argument's kind: an INTEGER stays INTEGER (unless rounding carries it
// past the 64-bit range), a day count stays REAL.
template <double (*Decimal)(double, long long), bool DatesToo>
void ora_round_or_trunc(sqlite3_context* ctx, int argc, Args argv) {
  // Text that does not parse as a number is a date unit; only ORA_TRUNC (DatesToo) accepts one,
  // and ORA_ROUND throws ORA-01821 for it. Numeric text such as '2' falls through and is used as
  // the number of places.
  if (any_null(argc, argv)) return sqlite3_result_null(ctx);
  if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
    const auto format = text_arg(argv[1]);
    if (format && !oracle::parse_number(*format)) {
      if (!DatesToo) throw std::runtime_error("ORA-01821: date format not recognized");
      const auto days = number_arg(argv[0]);
      return sqlite3_result_double(ctx, oracle::trunc_date(*days, *format));
    }
  }
  const auto places = argc > 1 ? integer_arg(argv[1]) : 0;
  if (!places) return sqlite3_result_null(ctx);
  // An INTEGER with 0 or more places is already exact and comes back unchanged: ROUND(7, 2) is 7.
  // With negative places it is computed as a double and goes back to INTEGER while it stays under
  // 9.2e18.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const auto v = sqlite3_value_int64(argv[0]);
    if (*places >= 0) return sqlite3_result_int64(ctx, v);
    const double r = Decimal(static_cast<double>(v), *places);
    if (std::fabs(r) < 9.2e18) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
    return sqlite3_result_double(ctx, r);
  }
  const auto v = number_arg(argv[0]);
  if (!v) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, oracle::number_value(Decimal(*v, *places)));
}

void ora_mod(sqlite3_context* ctx, int argc, Args argv) {
  if (any_null(argc, argv)) return sqlite3_result_null(ctx);
  // MOD(a, 0) is a, as in Oracle. A divisor of -1 answers 0 directly, because LLONG_MIN % -1
  // overflows. % truncates, so the sign follows a: MOD(-7, 3) is -1.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER &&
      sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
    const auto a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    return sqlite3_result_int64(ctx, b == 0 ? a : b == -1 ? 0 : a % b);
  }
  const auto a = number_arg(argv[0]), b = number_arg(argv[1]);
  if (!a || !b) return sqlite3_result_null(ctx);
  // a - b·trunc(a/b) matches the integer branch: MOD(7.5, 2) = 7.5 - 2·3 = 1.5.
  sqlite3_result_double(ctx, *b == 0 ? *a : *a - *b * std::trunc(*a / *b));
}

// Oracle's / is exact division, left to right over the arguments (a / b / c is ORA_DIV(a, b, c),
// so a long chain is one call rather than nested ones); a quotient stays INTEGER while it is the
// whole quotient of INTEGERs.
void ora_div(sqlite3_context* ctx, int argc, Args argv) {
  if (any_null(argc, argv)) return sqlite3_result_null(ctx);
  std::optional<sqlite3_int64> whole;
  double real = 0;
  // An INTEGER first argument starts the exact path; any other kind starts the REAL path and stays
  // on it.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
    whole = sqlite3_value_int64(argv[0]);
  else
    real = *number_arg(argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (whole && sqlite3_value_type(argv[i]) == SQLITE_INTEGER) {
      const auto b = sqlite3_value_int64(argv[i]);
      if (b == 0) throw std::runtime_error("ORA-01476: divisor is equal to zero");
      // Dividing stays INTEGER only while the remainder is zero: ORA_DIV(12, 3, 2) gives 4, then
      // 2. ORA_DIV(7, 2) leaves this path and gives 3.5. A divisor of -1 is excluded because
      // LLONG_MIN / -1 overflows.
      if (b != -1 && *whole % b == 0) {
        *whole /= b;
        continue;
      }
    }
    // Once the quotient is REAL it never returns to INTEGER, and each REAL divisor is checked for
    // zero again.
    const double a = whole ? static_cast<double>(*whole) : real;
    const double b = *number_arg(argv[i]);
    if (b == 0) throw std::runtime_error("ORA-01476: divisor is equal to zero");
    real = oracle::number_value(a / b);
    whole.reset();
  }
  if (whole) return sqlite3_result_int64(ctx, *whole);
  sqlite3_result_double(ctx, real);
}

// Oracle's DATE has whole seconds.
void ora_sysdate(sqlite3_context* ctx, int, Args) {
  const double now = DateTime::now().days();
  // The day count is rounded to milliseconds, then integer division drops the leftover
  // milliseconds, so the result lands on a whole second.
  const long long seconds = std::llround(now * 86400000.0) / 1000;
  sqlite3_result_double(ctx, static_cast<double>(seconds) / 86400.0);
}

using Function = void (*)(sqlite3_context*, int, Args);

// Keeps C++ exceptions from unwinding through SQLite's C frames. Any std::exception becomes the
// statement's error, and length -1 tells SQLite to read the message up to its terminator.
template <Function F>
void guarded(sqlite3_context* ctx, int argc, Args argv) {
  try {
    F(ctx, argc, argv);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

struct Builtin {
  const char* name;
  int min_args;
  // A fixed range is registered once per count, so a call with a wrong count fails when the
  // statement is prepared.
  int max_args;  // -1: any number
  Function function;
};

// Only ORA_TRUNC accepts a date-unit text; ORA_ROUND refuses one.
constexpr Builtin kBuiltins[] = {
    {"ORA_CONCAT", 1, -1, guarded<ora_concat>},
    {"ORA_SUBSTR", 2, 3, guarded<ora_substr>},
    {"ORA_LTRIM", 1, 2, guarded<ora_trim_set<oracle::ltrim>>},
    {"ORA_RTRIM", 1, 2, guarded<ora_trim_set<oracle::rtrim>>},
    {"ORA_TRIM", 1, 3, guarded<ora_trim>},
    {"ORA_UPPER", 1, 1, guarded<ora_case<oracle::upper>>},
    {"ORA_LOWER", 1, 1, guarded<ora_case<oracle::lower>>},
    {"ORA_LIKE", 2, 3, guarded<ora_like>},
    {"ORA_LENGTH", 1, 1, guarded<ora_length>},
    {"ORA_INSTR", 2, 4, guarded<ora_instr>},
    {"ORA_REPLACE", 2, 3, guarded<ora_replace>},
    {"ORA_LPAD", 2, 3, guarded<ora_pad<true>>},
    {"ORA_RPAD", 2, 3, guarded<ora_pad<false>>},
    {"ORA_TO_CHAR", 1, 2, guarded<ora_to_char>},
    {"ORA_TO_DATE", 1, 2, guarded<ora_to_date>},
    {"ORA_TO_NUMBER", 1, 1, guarded<ora_to_number>},
    {"ORA_TRUNC", 1, 2, guarded<ora_round_or_trunc<oracle::trunc_to, true>>},
    {"ORA_ROUND", 1, 2, guarded<ora_round_or_trunc<oracle::round_to, false>>},
    {"ORA_MOD", 2, 2, guarded<ora_mod>},
    {"ORA_DIV", 2, -1, guarded<ora_div>},
};

// A failed registration throws with the function name and SQLite's message for the connection.
void create(sqlite3* db, const char* name, int argc, int flags, Function f) {
  if (sqlite3_create_function_v2(db, name, argc, flags, nullptr, f, nullptr, nullptr, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error(std::string("não foi possível registrar a função ") + name + ": " +
                             sqlite3_errmsg(db));
}

}  // namespace

void register_oracle_builtins(sqlite3* db) {
  // The functions are marked deterministic and innocuous, so SQLite may use them in indexes and
  // generated columns and in schemas it has not built itself.
  constexpr int kPure = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  for (const Builtin& b : kBuiltins) {
    if (b.max_args < 0) {
      create(db, b.name, -1, kPure, b.function);
      continue;
    }
    for (int n = b.min_args; n <= b.max_args; ++n) create(db, b.name, n, kPure, b.function);
  }
  // Registered without SQLITE_DETERMINISTIC, because its answer changes from call to call.
  create(db, "ORA_SYSDATE", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, guarded<ora_sysdate>);
  // Turns off double-quoted string literals in DML, so a double-quoted name that matches no column
  // is an error instead of quietly becoming text.
  if (sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr)) != SQLITE_OK)
    throw std::runtime_error("não foi possível desligar os textos entre aspas duplas do SQLite");
}

}  // namespace calha::dialect
