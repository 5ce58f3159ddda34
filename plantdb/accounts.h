// Database users and roles of the plant database stand-in, with hashed passwords, and the
// application's company permissions. Passwords come from the caller (in the end from the
// installation's environment); only their hashes reach the file.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "plantdb/password_hash.h"

namespace calha {

// Oracle's rule for unquoted names: a letter, then letters, digits, '_', '$' or '#'; at most 30.
bool is_valid_account_name(std::string_view name);

// Names are stored in upper case, as Oracle keeps unquoted names; the password's hash with
// hash_iterations (password_hash.h). Throw std::invalid_argument for an invalid name, an empty
// password or iterations out of range, std::runtime_error for a database failure (an existing name
// included).
void create_role(sqlite3* db, std::string_view role, std::string_view password,
                 int hash_iterations = kPasswordHashIterations);
// all_companies: the user may see every company, also those inserted later; otherwise only the
// companies granted with grant_company.
void create_user(sqlite3* db, std::string_view user, std::string_view password, bool all_companies,
                 int hash_iterations = kPasswordHashIterations);
void grant_company(sqlite3* db, std::string_view user, int company_code);

}  // namespace calha
