// What the ODBC driver connects with, made from the connection's Database, User_Name and Password.
// A Database that holds an "=" is an ODBC connection string and is used as it stands; anything
// else is an Oracle net service name (a TNS alias) or an EZConnect text (host:1521/service), handed
// as DBQ to the Oracle ODBC driver that the installation names (a user/password@ in front of it is
// a secret too). The user name and the password are added as UID and PWD, and may hold nothing a
// driver could read as the end of a value. The result carries a password: it never goes into a
// log or a message, and the driver's messages are cleaned of its secrets before they go anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calha {

// The installation setting (an environment variable) with the name of the Oracle ODBC driver, as
// the workstation's ODBC administrator lists it ("Oracle in OraClient19Home1", say).
inline constexpr const char* kOdbcDriverSetting = "CALHA_ODBC_DRIVER";

struct OdbcConnectString {
  std::string text;
  // Every password value the text carries, as a driver that honours braces reads it and as one
  // that does not.
  std::vector<std::string> secrets;
};

// oracle_driver: the value of CALHA_ODBC_DRIVER, nullopt (or empty) when it is not set. Throws
// DatabaseError, naming the setting, for a service name without it, and for a user or a password
// holding ";", "{", "}" or NUL (naming neither value).
OdbcConnectString odbc_connect_string(std::string_view database, std::string_view user,
                                      std::string_view password,
                                      std::optional<std::string> oracle_driver);

// An attribute value as ODBC wants it: braced, with "}" doubled, when it holds ";", "{", "}" or a
// blank; otherwise as it stands.
std::string odbc_attribute_value(std::string_view value);

// The text with every non-empty secret replaced by "****".
std::string without_secrets(std::string text, const std::vector<std::string>& secrets);

// A Database value as it may be shown to a person: every password it carries replaced by "(set)",
// the value of each PWD= or PASSWORD= in a connection string (pieces without "=" carry nothing, as
// ODBC reads them; braced or not, as a driver may read them), the password of an Oracle connect
// string user/password@service.
std::string database_shown(std::string_view database);

}  // namespace calha
