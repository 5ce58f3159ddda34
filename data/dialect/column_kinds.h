// The kind a computed column of a SQLite back end's results takes, for every driver that reaches
// one (the embedded driver, and ODBC through the SQLite ODBC driver), by what the translation
// tells of it: SQLite keeps no date type. A stored column's kind comes from its declared type
// (data/column_kind.h). Platform-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "data/dialect/translator.h"

namespace calha::dialect {

// A computed column that is a date by its form (SELECT SYSDATE "Data" ...) or echoes a bound
// date-time (SELECT :DATA_ABATE P_DATA_ABATE ...) is a date-time; nullopt for anything else.
std::optional<Value::Kind> translated_kind(
    const Translation& translation, std::string_view column,
    const std::vector<std::pair<std::string, Value>>& params);

}  // namespace calha::dialect
