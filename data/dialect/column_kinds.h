// The kinds the columns of a SQLite back end's results take, for every driver that reaches one
// (the embedded driver, and ODBC through the SQLite ODBC driver): by the declared Oracle type the
// way the connection's mapping rules treat Oracle's, and, for a computed column, by what the
// translation tells of it. Platform-free.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "data/dialect/translator.h"

namespace calha::dialect {

// NUMBER(p) / NUMBER(p,0) by width (precision 0-2, 3-4, 5-8: 8-, 16-, 32-bit; wider 64-bit),
// NUMBER(p,s) with s > 0 and NUMBER without precision as 8-byte float, DATE as date-time, text,
// blob and SQLite's own type names by affinity; nullopt for no or an unknown declared type.
std::optional<Value::Kind> declared_kind(std::string_view declared);

// A computed column that is a date by its form (SELECT SYSDATE "Data" ...) or echoes a bound
// date-time (SELECT :DATA_ABATE P_DATA_ABATE ...) is a date-time; nullopt for anything else.
std::optional<Value::Kind> translated_kind(
    const Translation& translation, std::string_view column,
    const std::vector<std::pair<std::string, Value>>& params);

}  // namespace calha::dialect
