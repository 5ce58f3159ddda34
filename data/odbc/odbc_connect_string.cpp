// Parses a connection string into attributes that remember where each value stands, so that the
// user and password can be put in place without disturbing the rest, read the way the driver
// that will receive it reads it (ODBC braces or the SQLite driver's literal values).
#include "data/odbc/odbc_connect_string.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/text.h"
#include "data/database_error.h"

namespace calha {
namespace {

// One key=value attribute of a connection string: the value as read, and where it stands in the
// text (braces included).
struct Attribute {
  std::string key, value;
  std::size_t value_begin = 0, value_end = 0;
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// How a driver reads a connection string. Odbc: pieces separated by ";", a value braced when it
// begins with "{" (up to the "}" that is not doubled), as the ODBC grammar has it. Literal: a
// value runs to the next ";" whatever its braces, as the SQLite ODBC driver reads it. Either way a
// piece without "=" (an empty one, a bare word) carries nothing.
enum class Reading { Odbc, Literal };

std::vector<Attribute> attributes(std::string_view text, Reading reading) {
  std::vector<Attribute> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t piece_end = std::min(text.find(';', at), text.size());
    const std::size_t eq = text.find('=', at);
    if (eq >= piece_end) {
      at = piece_end + 1;
      continue;
    }
    Attribute a;
    a.key = trimmed(text.substr(at, eq - at));
    std::size_t next = eq + 1;
    a.value_begin = next;
    if (reading == Reading::Odbc && next < text.size() && text[next] == '{') {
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
      next = std::min(text.find(';', next), text.size());
    } else {
      a.value = trimmed(text.substr(next, piece_end - next));
      a.value_end = next = piece_end;
    }
    out.push_back(std::move(a));
    at = next + 1;
  }
  return out;
}

bool is_password_key(std::string_view key) {
  return iequals_ascii(key, "PWD") || iequals_ascii(key, "PASSWORD");
}

// Every password a connection string carries, read as any driver may read it.
std::vector<Attribute> passwords(std::string_view text) {
  std::vector<Attribute> out;
  for (const Reading reading : {Reading::Odbc, Reading::Literal})
    for (Attribute& a : attributes(text, reading))
      if (is_password_key(a.key) && !a.value.empty()) out.push_back(std::move(a));
  return out;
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

// The user and the password go into the text as values, and no way of writing them keeps every
// driver from reading more into them: the SQLite ODBC driver ignores braces, so a braced
// "x;LoadExt=..." would load a library. What could end or open a value is refused instead.
void check_plain(std::string_view value, const char* what) {
  if (value.find_first_of(std::string_view(";{}\0", 4)) != std::string_view::npos)
    throw DatabaseError(std::string(what) +
                        " não pode conter ';', '{', '}' nem o caractere NUL numa conexão ODBC: o "
                        "driver os leria como outros atributos da conexão.");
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
    for (Attribute& a : passwords(database))
      if (std::find(connect.secrets.begin(), connect.secrets.end(), a.value) ==
          connect.secrets.end())
        connect.secrets.push_back(std::move(a.value));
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
  check_plain(user, "O nome do usuário");
  check_plain(password, "A senha");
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
  std::vector<std::pair<std::size_t, std::size_t>> hidden;
  if (database.find('=') != std::string_view::npos) {
    for (const Attribute& a : passwords(database)) hidden.emplace_back(a.value_begin, a.value_end);
  } else if (const auto p = connect_password(database)) {
    hidden.push_back(*p);
  }
  // The two readings of a password may overlap: each stretch of text is hidden once.
  std::sort(hidden.begin(), hidden.end());
  std::string shown;
  std::size_t copied = 0;
  for (const auto& [begin, end] : hidden) {
    if (end <= copied) continue;
    if (begin >= copied) {
      shown.append(database.substr(copied, begin - copied));
      shown += "(set)";
    }
    copied = end;
  }
  shown.append(database.substr(copied));
  return shown;
}

}  // namespace calha
