// The lookup SQL convention both lookup dialogs share: the caller's SELECT wrapped as a derived
// table, followed by two marker lines; the search line goes right after the WHERE marker line and
// the order line after the ORDER BY marker line. Each marker is found as the last line holding
// its text, so the caller's SELECT, which comes first, never counts. Names are written as quoted
// identifiers (inner double quotes doubled), so search and sort name the caller's columns or
// aliases exactly as the result set names them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calha::lookup_sql {

inline constexpr std::string_view kWhereMarker = "/* Clausula WHERE */";
inline constexpr std::string_view kOrderByMarker = "/* Clausula ORDER BY */";

using Lines = std::vector<std::string>;

// "SELECT * FROM (", the SELECT, ")", the two marker lines, and "ORDER BY" the order column when
// one is named (blanks around it removed). The single-selection dialog's query.
Lines single_selection(const std::string& select, std::string_view order_field);
// "SELECT T.*  FROM (", the SELECT, ") T ", the two marker lines. The multi-selection dialog's.
Lines multi_selection(const std::string& select);

// The name as a double-quoted identifier, each double quote inside it doubled.
std::string quoted(std::string_view name);

// Position of the last line that holds the marker text anywhere in it.
std::optional<std::size_t> find_marker(const Lines& lines, std::string_view marker);

// A new search: the lines from the WHERE marker line up to the ORDER BY marker line give way to
// the WHERE marker line and the search line. Throws when a marker line is missing.
void put_search_line(Lines& lines, const std::string& search_line);
// A new sort: the lines from the ORDER BY marker line to the end give way to the ORDER BY marker
// line and "ORDER BY" the quoted name.
void put_order_line(Lines& lines, std::string_view field_name);

}  // namespace calha::lookup_sql
