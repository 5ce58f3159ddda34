// The catalogue of Oracle built-in functions the dialect translates, and the form each takes on
// SQLite: a same-meaning SQLite function, an ORA_ emulation, or a rewrite (DECODE, NVL2, ...).
// A function missing here is refused rather than passed through with SQLite's meaning.
#pragma once

#include <string_view>

namespace calha::dialect {

enum class FunctionForm {
  Plain,      // sqlite_name(args)
  Aggregate,  // sqlite_name([DISTINCT] args | *) [OVER (...)]
  Ranking,    // sqlite_name() OVER (...)
  Decode,     // CASE WHEN e IS s1 THEN r1 ... ELSE d END
  Nvl2,       // CASE WHEN a IS NOT NULL THEN b ELSE c END
  Extremum,   // sqlite_name(a, b, ...) as the scalar max / min; one argument stands alone
};

struct OracleFunction {
  std::string_view name;
  int min_args;
  int max_args;
  FunctionForm form;
  std::string_view sqlite_name;
};

// name in upper case; nullptr when the function is not in the subset.
const OracleFunction* find_oracle_function(std::string_view name);

}  // namespace calha::dialect
