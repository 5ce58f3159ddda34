// Password hashes: salted, never the password, checked exactly, and nothing that is not a hash of
// the expected form ever verifies.
#include "plantdb/password_hash.h"

#include <gtest/gtest.h>

namespace calha {
namespace {

TEST(PlantdbPasswordHash, VerifiesOnlyTheExactPassword) {
  const std::string hash = hash_password("Senha-Forte-7");
  EXPECT_TRUE(verify_password("Senha-Forte-7", hash));
  for (const char* wrong :
       {"senha-forte-7", "Senha-Forte-", "Senha-Forte-77", "", " Senha-Forte-7"})
    EXPECT_FALSE(verify_password(wrong, hash)) << wrong;
}

TEST(PlantdbPasswordHash, IsSaltedAndHidesThePassword) {
  const std::string first = hash_password("Senha-Forte-7");
  const std::string second = hash_password("Senha-Forte-7");
  EXPECT_NE(first, second);
  EXPECT_EQ(first.find("Senha-Forte-7"), std::string::npos);
  EXPECT_EQ(first.rfind("pbkdf2-sha256$20000$", 0), 0u) << first;
}

TEST(PlantdbPasswordHash, KeepsItsOwnIterationCount) {
  const std::string hash = hash_password("x", 1000);
  EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u) << hash;
  EXPECT_EQ(password_hash_iterations(hash), 1000);
  EXPECT_TRUE(verify_password("x", hash));
  EXPECT_THROW(hash_password("x", 0), std::invalid_argument);
  EXPECT_THROW(hash_password("x", kMaxPasswordHashIterations + 1), std::invalid_argument);
}

// A hash stored by another PBKDF2-HMAC-SHA256 (Python's hashlib): databases made by earlier
// builds, whatever library derived their keys, keep their passwords.
TEST(PlantdbPasswordHash, VerifiesAHashMadeByAnotherImplementation) {
  const std::string stored =
      "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$"
      "b2456bcdf3fb80bd8679e1bb6b12e880ed2822c964fd1b209545f5ee129d33ed";
  EXPECT_TRUE(verify_password("senha-da-função", stored));
  EXPECT_FALSE(verify_password("senha-da-funcao", stored));
}

// What a missing account is checked against: the count asked, and no password matches it.
TEST(PlantdbPasswordHash, AnUnmatchableHashHasTheCountAndMatchesNothing) {
  const std::string decoy = unmatchable_password_hash(30'000);
  EXPECT_EQ(password_hash_iterations(decoy), 30'000);
  for (const char* password : {"", "x", "0", "00000000"})
    EXPECT_FALSE(verify_password(password, decoy)) << password;
}

TEST(PlantdbPasswordHash, RefusesStoredTextsThatAreNoHash) {
  const std::string good = hash_password("x", 1000);
  const std::string salt_and_key = good.substr(good.find('$', 15));  // "$<salt>$<key>"
  const std::string cases[] = {
      "",
      "x",
      "pbkdf2-sha256$1000",
      "pbkdf2-sha1$1000" + salt_and_key,
      "pbkdf2-sha256$0" + salt_and_key,
      "pbkdf2-sha256$-5" + salt_and_key,
      "pbkdf2-sha256$99999999999" + salt_and_key,
      "pbkdf2-sha256$1000$zz$00112233445566778899aabbccddeeff",
      "pbkdf2-sha256$1000$00112233445566778899aabbccddeeff$abc",
      "pbkdf2-sha256$1000$0011$00112233445566778899aabbccddeeff",
      good + "$",
  };
  for (const auto& stored : cases) {
    EXPECT_FALSE(verify_password("x", stored)) << stored;
    EXPECT_EQ(password_hash_iterations(stored), std::nullopt) << stored;
  }
}

}  // namespace
}  // namespace calha
