/*
 * Turns a password into a salted PBKDF2 record and checks a password against such a record. Both
 * paths derive through DerivePassword, so one process-wide counter sees each full derivation,
 * while a record refused for its round count or salt costs none. The salt is stored as hexadecimal
 * but hashed as raw bytes, so a check decodes it first.
 */
#include "localbackend/password_hash.h"

#include <sys/random.h>

#include <atomic>
#include <random>

#include "localbackend/sha256.h"

namespace tri {
namespace {

constexpr std::size_t kSaltBytes = 16;

std::atomic<std::uint64_t> password_derivations{0};

Sha256Digest DerivePassword(std::string_view password, std::string_view salt, std::uint32_t iterations) {
  password_derivations.fetch_add(1, std::memory_order_relaxed);
  return Pbkdf2Sha256(password, salt, iterations);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two digits make one byte: "1f" gives 1 * 16 + 15 = 31. After a bad digit, bytes keeps what was
// decoded before it, so use it only on true.
bool FromHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

}  // namespace

PasswordHash HashPassword(std::string_view password, std::uint32_t iterations) {
  // The raised count is also the one stored, since VerifyPassword refuses a record with zero
  // rounds.
  if (iterations == 0) iterations = 1;
  std::string salt(kSaltBytes, '\0');
  // The kernel's generator is fast and never blocks once the system has booted; the library's
  // device is the fallback for a kernel that refuses the call.
  if (getrandom(salt.data(), salt.size(), 0) != static_cast<ssize_t>(salt.size())) {
    // A short read lands here too, and the whole salt is drawn again.
    std::random_device device;
    for (char& byte : salt) byte = static_cast<char>(device() & 0xff);
  }
  const Sha256Digest digest = DerivePassword(password, salt, iterations);
  return {ToHex(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()), ToHex(digest), iterations};
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
  std::string salt;
  if (stored.iterations == 0 || !FromHex(stored.saltHex, salt)) return false;
  const Sha256Digest digest = DerivePassword(password, salt, stored.iterations);
  // The all-zero digest is what a failed hashing gives; it never stands for a password.
  if (digest == Sha256Digest{}) return false;
  const std::string computed = ToHex(digest);
  // The loop below indexes both texts by the computed length, so unequal lengths must leave here.
  if (computed.size() != stored.hashHex.size()) return false;
  unsigned difference = 0;
  for (std::size_t i = 0; i < computed.size(); ++i) {
    difference |= static_cast<unsigned char>(computed[i]) ^ static_cast<unsigned char>(stored.hashHex[i]);
  }
  return difference == 0;
}

std::uint64_t PasswordDerivations() { return password_derivations.load(std::memory_order_relaxed); }

}  // namespace tri
