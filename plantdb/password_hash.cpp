// PBKDF2-HMAC-SHA256 from Nettle (small: a logon maps a few hundred kilobytes of it, where
// OpenSSL's libcrypto made 3.5 MB resident); the salt comes from the kernel's random generator and
// the comparison takes the same time wherever the keys differ.
#include "plantdb/password_hash.h"

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace calha {
namespace {

// The first of the four '$'-separated fields of a stored hash; parse refuses a text with any other
// scheme.
constexpr std::string_view kScheme = "pbkdf2-sha256";
// New hashes get a 16-byte salt and a 32-byte key; parse still accepts salts of 8 bytes or more
// and keys of 16 to 64 bytes.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kKeyBytes = 32;

using Bytes = std::vector<unsigned char>;

// Each byte becomes two lower-case digits, high nibble first: byte 0xA3 gives "a3", so the text is
// always twice the byte count.
std::string to_hex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0f]);
  }
  return hex;
}

// Refuses empty or odd-length text. The ptr check makes each pair count only when both characters
// are digits: "ag" stops after 'a' and fails.
std::optional<Bytes> from_hex(std::string_view hex) {
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  Bytes bytes(hex.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto result = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, bytes[i], 16);
    if (result.ec != std::errc{} || result.ptr != hex.data() + 2 * i + 2) return std::nullopt;
  }
  return bytes;
}

// Derives exactly length bytes, so verify can match a stored key of any accepted length; the cast
// to unsigned relies on callers keeping iterations at 1 or more.
Bytes derive(std::string_view password, const Bytes& salt, int iterations, std::size_t length) {
  Bytes key(length);
  pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                     static_cast<unsigned>(iterations), salt.size(), salt.data(), key.size(),
                     key.data());
  return key;
}

struct StoredHash {
  int iterations = 0;
  Bytes salt, key;
};

// Splits at the first three '$'. The key field takes the rest, so a fourth '$' lands in it and
// from_hex fails there: "pbkdf2-sha256$20000$<32 hex>$<64 hex>" gives 20000 iterations, a 16-byte
// salt and a 32-byte key.
std::optional<StoredHash> parse(std::string_view text) {
  std::string_view parts[4];
  for (int i = 0; i < 3; ++i) {
    const auto dollar = text.find('$');
    if (dollar == std::string_view::npos) return std::nullopt;
    parts[i] = text.substr(0, dollar);
    text.remove_prefix(dollar + 1);
  }
  parts[3] = text;
  StoredHash hash;
  const auto& digits = parts[1];
  const auto result =
      std::from_chars(digits.data(), digits.data() + digits.size(), hash.iterations);
  // The count must fill its whole field and lie in 1 to kMaxPasswordHashIterations.
  if (parts[0] != kScheme || result.ec != std::errc{} ||
      result.ptr != digits.data() + digits.size() || hash.iterations < 1 ||
      hash.iterations > kMaxPasswordHashIterations)
    return std::nullopt;
  auto salt = from_hex(parts[2]);
  auto key = from_hex(parts[3]);
  if (!salt || !key || salt->size() < 8 || key->size() < 16 || key->size() > 64)
    return std::nullopt;
  hash.salt = std::move(*salt);
  hash.key = std::move(*key);
  return hash;
}

}  // namespace

std::string hash_password(std::string_view password, int iterations) {
  if (iterations < 1 || iterations > kMaxPasswordHashIterations)
    throw std::invalid_argument("password hash iterations out of range");
  Bytes salt(kSaltBytes);
  // A short read or -1 throws rather than hashing with a partly filled salt.
  if (getrandom(salt.data(), salt.size(), 0) != static_cast<ssize_t>(salt.size()))
    throw std::runtime_error("no random bytes for a password salt");
  const Bytes key = derive(password, salt, iterations, kKeyBytes);
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + to_hex(salt) + "$" +
         to_hex(key);
}

std::string password_hash_iterations_rule() {
  return "the password hash iterations must be a whole number from " +
         std::to_string(kPasswordHashIterations) + " to " +
         std::to_string(kMaxPasswordHashIterations);
}

std::optional<int> password_hash_iterations(std::string_view stored_hash) {
  const auto stored = parse(stored_hash);
  if (!stored) return std::nullopt;
  return stored->iterations;
}

// A key of zeros has a chance of 2^-256 of matching a password: none.
std::string unmatchable_password_hash(int iterations) {
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" +
         std::string(kSaltBytes * 2, '0') + "$" + std::string(kKeyBytes * 2, '0');
}

bool verify_password(std::string_view password, std::string_view stored_hash) {
  const auto stored = parse(stored_hash);
  if (!stored) return false;
  const Bytes key = derive(password, stored->salt, stored->iterations, stored->key.size());
  // memeql_sec answers nonzero for equal bytes; both keys have the stored key's length.
  return memeql_sec(key.data(), stored->key.data(), key.size()) != 0;
}

}  // namespace calha
