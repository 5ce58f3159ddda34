// The CSV writer: one switch on the value's kind decides a field's text, and texts alone go through
// quoting, and through the spreadsheet-safe pass when asked, so numbers, dates and blobs never
// pick up a leading quote or a replaced character.
#include "apps/calha/csv_output.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "core/decimal_digits.h"
#include "core/text.h"

namespace calha {
namespace {

// One pass over the text (find_first_of would search the four characters for each of its bytes).
bool needs_quotes(std::string_view text) {
  for (const char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void append_text(std::string& out, std::string_view text) {
  if (!needs_quotes(text)) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool is_control_or_direction_mark(char32_t c) {
  if (c == '\t' || c == '\n' || c == '\r') return false;
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

bool printable_ascii(char c) {
  return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
}

bool needs_leading_quote(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// The text a spreadsheet shows as text: see CsvTexts::ForSpreadsheets. Runs of printable ASCII
// are copied whole; only the other characters are decoded one by one.
std::string spreadsheet_text(std::string_view text) {
  std::string safe;
  safe.reserve(text.size() + 1);
  if (needs_leading_quote(text)) safe += '\'';
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && printable_ascii(text[end])) ++end;
    safe.append(text, i, end - i);
    if ((i = end) == text.size()) break;
    const char32_t c = next_code_point(text, i);
    append_utf8(safe, is_control_or_direction_mark(c) ? char32_t{0xFFFD} : c);
  }
  return safe;
}

void append_shown_text(std::string& out, std::string_view text, CsvTexts texts) {
  // Most texts are printable ASCII that starts no formula: they go out as stored, uncopied.
  if (texts == CsvTexts::ForSpreadsheets &&
      (needs_leading_quote(text) || !std::all_of(text.begin(), text.end(), printable_ascii)))
    append_text(out, spreadsheet_text(text));
  else
    append_text(out, text);
}

void append_field(std::string& out, const Value& value, CsvTexts texts) {
  static constexpr char kHex[] = "0123456789abcdef";
  if (value.is_null()) return;
  switch (value.kind()) {
    case Value::Kind::DateTime:
      out += value.as_date_time().format_iso();
      return;
    case Value::Kind::Single:
    case Value::Kind::Double:
    case Value::Kind::Currency:
      out += decimal_text(value.as_double());
      return;
    case Value::Kind::Blob:
      out += "0x";
      for (std::uint8_t b : value.as_blob()) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
      return;
    case Value::Kind::AnsiText:
    case Value::Kind::WideText:
      return append_shown_text(out, value.text_view(), texts);
    default:
      return append_text(out, value.as_text());
  }
}

}  // namespace

// Lines are gathered and written some at a time: the rows are read where they are, never copied.
void print_csv(const DataSet& data, const std::function<void(std::string_view)>& write,
               CsvTexts texts) {
  std::string lines;
  for (std::size_t c = 0; c < data.field_count(); ++c) {
    if (c) lines += ',';
    append_shown_text(lines, data.column(c).name, texts);
  }
  lines += '\n';
  for (std::size_t r = 0; r < data.record_count(); ++r) {
    for (std::size_t c = 0; c < data.field_count(); ++c) {
      if (c) lines += ',';
      append_field(lines, data.value(r, c), texts);
    }
    lines += '\n';
    if (lines.size() >= 64 * 1024) {
      write(lines);
      lines.clear();
    }
  }
  write(lines);
}

void print_csv(const DataSet& data, std::ostream& out, CsvTexts texts) {
  print_csv(
      data,
      [&out](std::string_view lines) {
        out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
      },
      texts);
}

}  // namespace calha
