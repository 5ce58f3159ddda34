// Splitting at CR LF, lone LF and lone CR alike, so hosts that write any of the three agree. A text
// saved by an editor as UTF-8 may open with a byte order mark; it is UTF-8 then, not ANSI.
#include "core/settings_text.h"

#include "core/text.h"

namespace calha {

SettingsText::SettingsText(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t eq = line.find('=');
    if (eq != std::string_view::npos)
      lines_.emplace_back(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
    if (end == text.size()) break;
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

SettingsText SettingsText::from_host(const char* ansi) {
  if (!ansi) return SettingsText();
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view text(ansi);
  if (text.starts_with(kByteOrderMark)) return SettingsText(text.substr(kByteOrderMark.size()));
  return SettingsText(ansi_to_utf8(text));
}

std::string SettingsText::value(std::string_view key) const {
  for (const auto& [k, v] : lines_)
    if (iequals_ascii(k, key)) return v;
  return {};
}

namespace {

// Blanks around a server, a user or a company are nobody's intent and invisible in an editor (a
// blank after a database path named another file); a password is taken byte for byte.
std::string without_surrounding_blanks(const std::string& value) {
  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

}  // namespace

ConnectionParameters connection_parameters(const SettingsText& settings) {
  ConnectionParameters out = {
      {"Database", without_surrounding_blanks(settings.value("SERVER NAME"))},
      {"User_Name", without_surrounding_blanks(settings.value("USER NAME"))},
      {"Password", settings.value("PASSWORD")},
  };
  if (std::string company = without_surrounding_blanks(settings.value("DEFAULT COMPANY"));
      !company.empty())
    out.emplace_back("DEFAULT COMPANY", std::move(company));
  return out;
}

}  // namespace calha
