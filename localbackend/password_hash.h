#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tri {

// A stored password: a random salt and the PBKDF2-HMAC-SHA256 of the password with it, both as
// hexadecimal text. The number of rounds is kept with each account, so raising the default
// later leaves the existing accounts readable.
struct PasswordHash {
  std::string saltHex;
  std::string hashHex;
  std::uint32_t iterations = 0;
};

inline constexpr std::uint32_t kDefaultPasswordIterations = 10'000;
// More rounds than any account is hashed with: a stored count above it is damage, not a setting.
inline constexpr std::int64_t kMostPasswordIterations = 1'000'000;

PasswordHash HashPassword(std::string_view password, std::uint32_t iterations);

// Compares in time that does not depend on where the digests differ. A stored record with no
// rounds or a salt that is not hexadecimal never matches.
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

// How many times this process has run the full hash (a new hash or a check), for the tests and
// benchmarks that show which logins paid for it.
std::uint64_t PasswordDerivations();

}  // namespace tri
