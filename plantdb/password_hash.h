// Password hashes of the plant database's users and roles: PBKDF2-HMAC-SHA256 with a random salt,
// stored as one text "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" so that the cost can be
// raised later without breaking hashes already stored.
#pragma once

#include <string>
#include <string_view>

namespace calha {

// Iterations for new hashes. Every session checks two hashes when it opens (user and role), so the
// cost is kept to a few milliseconds: the hashes keep the clear passwords out of the file, they do
// not have to withstand an offline attack on a stolen demo database for years.
inline constexpr int kPasswordHashIterations = 20000;

std::string hash_password(std::string_view password, int iterations = kPasswordHashIterations);

// False for a wrong password and for a stored text that is not a hash of this form.
bool verify_password(std::string_view password, std::string_view stored_hash);

}  // namespace calha
