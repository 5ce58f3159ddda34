// The convention's line edits. A search keeps the order lines and a sort keeps the search line,
// because each edit only touches the lines its own marker owns.
#include "lookup/lookup_sql.h"

#include <stdexcept>

namespace calha::lookup_sql {
namespace {

// Both line edits find their markers through this, so a query without the marker line fails before
// any of its lines has been changed.
std::size_t require_marker(const Lines& lines, std::string_view marker) {
  if (const auto at = find_marker(lines, marker)) return *at;
  throw std::logic_error("a linha " + std::string(marker) + " falta no texto da pesquisa");
}

std::string_view without_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // The length runs from the first to the last non-blank character: for "  NOME " first is 2 and
  // last is 5, so the result is the 4 characters "NOME".
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

Lines single_selection(const std::string& select, std::string_view order_field) {
  Lines lines = {"SELECT * FROM (", select, ")", std::string(kWhereMarker),
                 std::string(kOrderByMarker)};
  if (!order_field.empty()) lines.push_back("ORDER BY " + quoted(without_blanks(order_field)));
  return lines;
}

Lines multi_selection(const std::string& select) {
  return {"SELECT T.*  FROM (", select, ") T ", std::string(kWhereMarker),
          std::string(kOrderByMarker)};
}

std::string quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    // Each inner double quote is written twice, so the name a"b becomes "a""b".
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::optional<std::size_t> find_marker(const Lines& lines, std::string_view marker) {
  // The scan runs from the end, so the last line holding the marker wins. The test i-- > 0 stops
  // after index 0 without wrapping the unsigned index, and an empty list answers nullopt.
  for (std::size_t i = lines.size(); i-- > 0;)
    if (lines[i].find(marker) != std::string::npos) return i;
  return std::nullopt;
}

void put_search_line(Lines& lines, const std::string& search_line) {
  const std::size_t where = require_marker(lines, kWhereMarker);
  const std::size_t order_by = require_marker(lines, kOrderByMarker);
  if (order_by > where) lines.erase(lines.begin() + where, lines.begin() + order_by);
  lines.insert(lines.begin() + where, {std::string(kWhereMarker), search_line});
}

void put_order_line(Lines& lines, std::string_view field_name) {
  // Everything from the marker line on is dropped and the marker is written again, so exactly one
  // order line follows it.
  lines.erase(lines.begin() + require_marker(lines, kOrderByMarker), lines.end());
  lines.push_back(std::string(kOrderByMarker));
  lines.push_back("ORDER BY " + quoted(field_name));
}

}  // namespace calha::lookup_sql
