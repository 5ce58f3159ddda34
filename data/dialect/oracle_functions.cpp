// The table of built-ins. NVL maps to COALESCE (same meaning once '' is NULL); text functions go
// to ORA_ emulations because SQLite's own ones differ on NULL/'' , on numbers as text and on
// accented letters; aggregates keep SQLite's, which agree with Oracle's on NULLs.
#include "data/dialect/oracle_functions.h"

#include <algorithm>
#include <iterator>

namespace calha::dialect {
namespace {

constexpr int kMany = 255;

constexpr OracleFunction kFunctions[] = {
    {"ABS", 1, 1, FunctionForm::Plain, "abs"},
    {"AVG", 1, 1, FunctionForm::Aggregate, "avg"},
    {"COALESCE", 2, kMany, FunctionForm::Plain, "coalesce"},
    {"CONCAT", 2, 2, FunctionForm::Plain, "ORA_CONCAT"},
    {"COUNT", 1, 1, FunctionForm::Aggregate, "count"},
    {"DECODE", 3, kMany, FunctionForm::Decode, ""},
    {"DENSE_RANK", 0, 0, FunctionForm::Ranking, "dense_rank"},
    {"GREATEST", 1, kMany, FunctionForm::Extremum, "max"},
    {"INSTR", 2, 4, FunctionForm::Plain, "ORA_INSTR"},
    {"LEAST", 1, kMany, FunctionForm::Extremum, "min"},
    {"LENGTH", 1, 1, FunctionForm::Plain, "ORA_LENGTH"},
    {"LOWER", 1, 1, FunctionForm::Plain, "ORA_LOWER"},
    {"LPAD", 2, 3, FunctionForm::Plain, "ORA_LPAD"},
    {"LTRIM", 1, 2, FunctionForm::Plain, "ORA_LTRIM"},
    {"MAX", 1, 1, FunctionForm::Aggregate, "max"},
    {"MIN", 1, 1, FunctionForm::Aggregate, "min"},
    {"MOD", 2, 2, FunctionForm::Plain, "ORA_MOD"},
    {"NVL", 2, 2, FunctionForm::Plain, "coalesce"},
    {"NVL2", 3, 3, FunctionForm::Nvl2, ""},
    {"RANK", 0, 0, FunctionForm::Ranking, "rank"},
    {"REPLACE", 2, 3, FunctionForm::Plain, "ORA_REPLACE"},
    {"ROUND", 1, 2, FunctionForm::Plain, "ORA_ROUND"},
    {"ROW_NUMBER", 0, 0, FunctionForm::Ranking, "row_number"},
    {"RPAD", 2, 3, FunctionForm::Plain, "ORA_RPAD"},
    {"RTRIM", 1, 2, FunctionForm::Plain, "ORA_RTRIM"},
    {"SUBSTR", 2, 3, FunctionForm::Plain, "ORA_SUBSTR"},
    {"SUM", 1, 1, FunctionForm::Aggregate, "sum"},
    {"TO_CHAR", 1, 2, FunctionForm::Plain, "ORA_TO_CHAR"},
    {"TO_DATE", 1, 2, FunctionForm::Plain, "ORA_TO_DATE"},
    {"TO_NUMBER", 1, 1, FunctionForm::Plain, "ORA_TO_NUMBER"},
    {"TRUNC", 1, 2, FunctionForm::Plain, "ORA_TRUNC"},
    {"UPPER", 1, 1, FunctionForm::Plain, "ORA_UPPER"},
};

}  // namespace

const OracleFunction* find_oracle_function(std::string_view name) {
  const auto it =
      std::lower_bound(std::begin(kFunctions), std::end(kFunctions), name,
                       [](const OracleFunction& f, std::string_view n) { return f.name < n; });
  return it != std::end(kFunctions) && it->name == name ? it : nullptr;
}

}  // namespace calha::dialect
