// The database role's password, an installation setting. It goes into "SET ROLE ... IDENTIFIED BY"
// as it stands (Oracle takes no bound parameter there), so it must be what Oracle reads as a
// password without quotes; the library that sends it and the plant database stand-in's maker that
// stores its hash apply the same rule, so a password one accepts the other never refuses.
#pragma once

#include <string_view>

namespace calha {

// The environment variable that holds it.
inline constexpr const char* kRolePasswordSetting = "CALHA_ROLE_PASSWORD";

// What is said of a value that breaks the rule: it names the setting, never the value.
inline constexpr const char* kRolePasswordRule =
    "A configuração da instalação CALHA_ROLE_PASSWORD (a senha do papel do banco de dados) deve "
    "começar por uma letra e conter só letras, dígitos, _, $ e #.";

// Oracle's rule for a password without quotes: an ASCII letter, then letters, digits, '_', '$'
// or '#'.
bool is_valid_role_password(std::string_view password);

}  // namespace calha
