// Password hashes of the plant database's users and roles: PBKDF2-HMAC-SHA256 with a random salt,
// stored as one text "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" so that the cost can be
// raised later without breaking hashes already stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calha {

// Iterations for new hashes by default, and the least a site may choose for its accounts: every
// session checks two hashes when it opens (user and role), at about 7 ms each with this count
// (bench/password_hash). A site raises the count for the hashes it makes (calha plantdb create
// --iterations), up to kMaxPasswordHashIterations; each hash keeps its own count, so older ones
// still check. Hashes are closed to sessions; the count is what an offline guess at a copied file
// costs.
inline constexpr int kPasswordHashIterations = 20'000;
inline constexpr int kMaxPasswordHashIterations = 10'000'000;

// What a site may choose, as one line: "the password hash iterations must be a whole number from
// 20000 to 10000000".
std::string password_hash_iterations_rule();

// iterations: 1 to kMaxPasswordHashIterations (std::invalid_argument otherwise).
std::string hash_password(std::string_view password, int iterations = kPasswordHashIterations);

// The count a stored hash was made with; nullopt for a text that is not a hash of this form.
std::optional<int> password_hash_iterations(std::string_view stored_hash);

// A stored text of this form with that count that no password matches: checked in place of a
// missing account's hash, it takes as long as a real one of that count.
std::string unmatchable_password_hash(int iterations);

// False for a wrong password and for a stored text that is not a hash of this form.
bool verify_password(std::string_view password, std::string_view stored_hash);

}  // namespace calha
