#include "data/odbc/odbc_connect_string.h"

#include "core/text.h"
#include "data/database_error.h"

namespace calha {
namespace {

// Attributes key=value separated by ";", a value optionally braced with "}}" standing for "}".
// Answers the values of the password keys (PWD, PASSWORD) of a connection string.
std::vector<std::string> password_values(std::string_view text) {
  std::vector<std::string> values;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t eq = text.find('=', at);
    if (eq == std::string_view::npos) break;
    std::string key(text.substr(at, eq - at));
    while (!key.empty() && key.front() == ' ') key.erase(key.begin());
    while (!key.empty() && key.back() == ' ') key.pop_back();
    std::string value;
    std::size_t next = eq + 1;
    if (next < text.size() && text[next] == '{') {
      for (++next; next < text.size(); ++next) {
        if (text[next] == '}') {
          if (next + 1 < text.size() && text[next + 1] == '}') {
            value += '}';
            ++next;
            continue;
          }
          ++next;
          break;
        }
        value += text[next];
      }
      const std::size_t semicolon = text.find(';', next);
      next = semicolon == std::string_view::npos ? text.size() : semicolon;
    } else {
      const std::size_t semicolon = text.find(';', next);
      const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
      value = text.substr(next, end - next);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      while (!value.empty() && value.back() == ' ') value.pop_back();
      next = end;
    }
    if (iequals_ascii(key, "PWD") || iequals_ascii(key, "PASSWORD")) values.push_back(value);
    at = next + 1;
  }
  return values;
}

std::string braced(std::string_view value) {
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  return out + "}";
}

void add_attribute(std::string& text, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  if (!text.empty() && text.back() != ';') text += ';';
  text += key;
  text += '=';
  text += odbc_attribute_value(value);
}

}  // namespace

std::string odbc_attribute_value(std::string_view value) {
  if (value.find_first_of(";{} \t\r\n") == std::string_view::npos) return std::string(value);
  return braced(value);
}

OdbcConnectString odbc_connect_string(std::string_view database, std::string_view user,
                                      std::string_view password,
                                      std::optional<std::string> oracle_driver) {
  OdbcConnectString connect;
  if (database.find('=') != std::string_view::npos) {
    connect.text = database;
    connect.secrets = password_values(database);
  } else {
    if (!oracle_driver || oracle_driver->empty())
      throw DatabaseError(std::string("Para conectar ao Oracle pelo nome de serviço do SERVER "
                                      "NAME, defina a configuração ") +
                          kOdbcDriverSetting + " (o nome do driver ODBC do Oracle nesta estação).");
    connect.text = "DRIVER=" + braced(*oracle_driver);
    add_attribute(connect.text, "DBQ", database);
  }
  add_attribute(connect.text, "UID", user);
  add_attribute(connect.text, "PWD", password);
  if (!password.empty()) connect.secrets.emplace_back(password);
  return connect;
}

std::string without_secrets(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 4))
      text.replace(at, secret.size(), "****");
  }
  return text;
}

}  // namespace calha
