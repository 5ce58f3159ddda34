// The rule is Oracle's for an unquoted identifier, which is how SET ROLE reads the password.
#include "core/role_password.h"

namespace calha {

bool is_valid_role_password(std::string_view password) {
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  if (password.empty() || !letter(password[0])) return false;
  for (char c : password)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '_' && c != '$' && c != '#') return false;
  return true;
}

}  // namespace calha
