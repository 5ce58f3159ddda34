// Splitting at CR LF, lone LF and lone CR alike, so hosts that write any of the three agree.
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
  return ansi ? SettingsText(ansi_to_utf8(ansi)) : SettingsText();
}

std::string SettingsText::value(std::string_view key) const {
  for (const auto& [k, v] : lines_)
    if (iequals_ascii(k, key)) return v;
  return {};
}

ConnectionParameters connection_parameters(const SettingsText& settings) {
  ConnectionParameters out = {
      {"Database", settings.value("SERVER NAME")},
      {"User_Name", settings.value("USER NAME")},
      {"Password", settings.value("PASSWORD")},
  };
  if (std::string company = settings.value("DEFAULT COMPANY"); !company.empty())
    out.emplace_back("DEFAULT COMPANY", std::move(company));
  return out;
}

}  // namespace calha
