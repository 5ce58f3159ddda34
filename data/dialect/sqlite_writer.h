// Writes SQLite SQL with Oracle's meaning from a parsed statement: quoted upper-case names, tables
// "SCHEMA.TABLE", package functions S__P__F, ORA_ emulations, LEFT JOINs for (+), ?N parameters
// and an explicit AS "NAME" on every select item so every level carries Oracle's column names.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "data/dialect/ast.h"
#include "data/dialect/lexer.h"
#include "data/dialect/translator.h"

namespace calha::dialect {

struct SqliteText {
  std::string sql;
  std::vector<ParameterColumn> parameter_columns;
};

// tokens: those the statement was parsed from (expression columns are named from them);
// parameters: the distinct upper-case names, ?N standing for parameters[N-1]; dates: the
// statement's expressions that are dates by their form (date_forms). Throws Unsupported.
SqliteText write_sqlite(const Statement& statement, const std::vector<Token>& tokens,
                        const std::vector<std::string>& parameters,
                        const std::unordered_set<const Expr*>& dates);

}  // namespace calha::dialect
