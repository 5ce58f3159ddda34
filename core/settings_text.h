// The host's settings text: lines of key=value. Keys are compared without regard to case and are
// not trimmed (a blank before the equals sign makes another key); the value is everything after
// the first equals sign; the first line with a key wins. A text that opens with a UTF-8 byte order
// mark is UTF-8 (the mark dropped).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace calha {

class SettingsText {
 public:
  SettingsText() = default;
  explicit SettingsText(std::string_view utf8);
  // A null pointer is an empty text. The bytes are in the ANSI code page.
  static SettingsText from_host(const char* ansi);

  // The value of the first line with this key; empty when there is none.
  std::string value(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, std::string>> lines_;
};

// The connection parameters the session takes from the settings, in the order they are set:
// Database, User_Name, Password, then "DEFAULT COMPANY" only when its value is not empty. Blanks
// around the server, the user and the company are dropped; the password is kept as written.
using ConnectionParameters = std::vector<std::pair<std::string, std::string>>;
ConnectionParameters connection_parameters(const SettingsText& settings);

}  // namespace calha
