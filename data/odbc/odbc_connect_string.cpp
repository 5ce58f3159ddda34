#include "data/odbc/odbc_connect_string.h"

#include <optional>
#include <utility>

#include "core/text.h"
#include "data/database_error.h"

namespace calha {
namespace {

// One key=value attribute of a connection string: the value without its braces, and where the
// value stands in the text (braces included).
struct Attribute {
  std::string key, value;
  std::size_t value_begin = 0, value_end = 0;
};

// Attributes key=value separated by ";", a value optionally braced with "}}" standing for "}".
std::vector<Attribute> attributes(std::string_view text) {
  std::vector<Attribute> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t eq = text.find('=', at);
    if (eq == std::string_view::npos) break;
    Attribute a;
    a.key = text.substr(at, eq - at);
    while (!a.key.empty() && a.key.front() == ' ') a.key.erase(a.key.begin());
    while (!a.key.empty() && a.key.back() == ' ') a.key.pop_back();
    std::size_t next = eq + 1;
    a.value_begin = next;
    if (next < text.size() && text[next] == '{') {
      for (++next; next < text.size(); ++next) {
        if (text[next] == '}') {
          if (next + 1 < text.size() && text[next + 1] == '}') {
            a.value += '}';
            ++next;
            continue;
          }
          ++next;
          break;
        }
        a.value += text[next];
      }
      a.value_end = next;
      const std::size_t semicolon = text.find(';', next);
      next = semicolon == std::string_view::npos ? text.size() : semicolon;
    } else {
      const std::size_t semicolon = text.find(';', next);
      const std::size_t end = semicolon == std::string_view::npos ? text.size() : semicolon;
      a.value = text.substr(next, end - next);
      while (!a.value.empty() && a.value.front() == ' ') a.value.erase(a.value.begin());
      while (!a.value.empty() && a.value.back() == ' ') a.value.pop_back();
      a.value_end = end;
      next = end;
    }
    out.push_back(std::move(a));
    at = next + 1;
  }
  return out;
}

bool is_password_key(std::string_view key) {
  return iequals_ascii(key, "PWD") || iequals_ascii(key, "PASSWORD");
}

// Where the password of an Oracle connect string user/password@service stands: between the first
// "/" and the last "@" outside double quotes; nothing when there is no "@" (EZConnect has none).
std::optional<std::pair<std::size_t, std::size_t>> connect_password(std::string_view database) {
  std::size_t at = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < database.size(); ++i) {
    if (database[i] == '"') quoted = !quoted;
    if (database[i] == '@' && !quoted) at = i;
  }
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t slash = database.substr(0, at).find('/');
  if (slash == std::string_view::npos || slash + 1 == at) return std::nullopt;
  return std::pair(slash + 1, at);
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
    for (const Attribute& a : attributes(database))
      if (is_password_key(a.key)) connect.secrets.push_back(a.value);
  } else {
    if (!oracle_driver || oracle_driver->empty())
      throw DatabaseError(std::string("Para conectar ao Oracle pelo nome de serviço do SERVER "
                                      "NAME, defina a configuração ") +
                          kOdbcDriverSetting + " (o nome do driver ODBC do Oracle nesta estação).");
    connect.text = "DRIVER=" + braced(*oracle_driver);
    add_attribute(connect.text, "DBQ", database);
    if (const auto p = connect_password(database))
      connect.secrets.emplace_back(database.substr(p->first, p->second - p->first));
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

std::string database_shown(std::string_view database) {
  std::string shown;
  std::size_t copied = 0;
  const auto hide = [&](std::size_t begin, std::size_t end) {
    shown.append(database.substr(copied, begin - copied));
    shown += "(set)";
    copied = end;
  };
  if (database.find('=') != std::string_view::npos) {
    for (const Attribute& a : attributes(database))
      if (is_password_key(a.key) && !a.value.empty()) hide(a.value_begin, a.value_end);
  } else if (const auto p = connect_password(database)) {
    hide(p->first, p->second);
  }
  shown.append(database.substr(copied));
  return shown;
}

}  // namespace calha
