#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tri {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256, fed in pieces. The backend keys its verified logins' fingerprints with it (HmacSha256),
// a few short messages a login, so it favours being short and obviously right over speed; the
// password derivation (Pbkdf2Sha256) runs on OpenSSL's compression instead.
class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  void Update(std::string_view text) { Update(text.data(), text.size()); }
  // Ends the message and gives its digest; the object must not be fed afterwards.
  Sha256Digest Finish();

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t total_bytes_ = 0;
};

Sha256Digest Sha256Of(std::string_view data);
Sha256Digest HmacSha256(std::string_view key, std::string_view message);

// PBKDF2 with HMAC-SHA256, one output block (32 bytes), as password storage uses it; built on
// OpenSSL's SHA-256 compression (pbkdf2_sha256.cpp). No rounds count as one. The all-zero digest
// is what a failure inside OpenSSL gives.
Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations);

std::string ToHex(const std::uint8_t* data, std::size_t size);
template <std::size_t N>
std::string ToHex(const std::array<std::uint8_t, N>& bytes) {
  return ToHex(bytes.data(), bytes.size());
}

}  // namespace tri
