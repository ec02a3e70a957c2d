// PBKDF2-HMAC-SHA-256 for one 32-byte block, the way password storage uses it.
//
// A generic PBKDF2 runs every round through a full HMAC: two hash contexts set up, fed and
// finished, with the key's pad blocks hashed again each time. Most of a derivation's cost was
// that bookkeeping, not the hashing. Here the two pad blocks are compressed once, and every
// round after the first is exactly two compressions of one block that already carries its
// padding, started from those two saved states. The result is the same function, bit for bit,
// so every hash stored before still verifies.
//
// The one-block compression is OpenSSL's SHA256_Transform, which uses the CPU's SHA instructions
// where it has them. OpenSSL 3 marks the low-level SHA-256 calls deprecated in favour of its EVP
// interface, which cannot compress a single block from a given state. This source is therefore
// kept out of the unity batches (see localbackend/CMakeLists.txt), so that turning the
// deprecation warnings off here reaches no other source.
#define OPENSSL_SUPPRESS_DEPRECATED

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "localbackend/sha256.h"

namespace tri {
namespace {

constexpr std::size_t kBlockBytes = SHA256_CBLOCK;          // 64
constexpr std::size_t kDigestBytes = SHA256_DIGEST_LENGTH;  // 32

static_assert(kDigestBytes == std::tuple_size_v<Sha256Digest>);

void StoreBigEndian(const SHA256_CTX& context, std::uint8_t* out) {
  for (std::size_t i = 0; i < 8; ++i) {
    const std::uint32_t word = context.h[i];
    out[4 * i] = static_cast<std::uint8_t>(word >> 24);
    out[4 * i + 1] = static_cast<std::uint8_t>(word >> 16);
    out[4 * i + 2] = static_cast<std::uint8_t>(word >> 8);
    out[4 * i + 3] = static_cast<std::uint8_t>(word);
  }
}

// Everything a derivation holds that depends on the password; wiped when it ends.
struct Pbkdf2Work {
  std::array<std::uint8_t, kBlockBytes> key{};
  std::array<std::uint8_t, kBlockBytes> pad{};
  SHA256_CTX inner{};
  SHA256_CTX outer{};
  SHA256_CTX step{};
  // The 32-byte message of a later round with its padding already in place: the previous
  // digest, the end marker, zeros, and the length of pad block plus digest in bits.
  std::array<std::uint8_t, kBlockBytes> round{};
  std::array<std::uint8_t, kDigestBytes> first{};

  ~Pbkdf2Work() { OPENSSL_cleanse(this, sizeof(*this)); }

  // The key's inner and outer pad blocks, each compressed once into its own state.
  bool StartKey(std::string_view password) {
    if (password.size() > key.size()) {
      // A key longer than a block is hashed first, as HMAC does.
      if (SHA256_Init(&step) != 1 || SHA256_Update(&step, password.data(), password.size()) != 1 ||
          SHA256_Final(key.data(), &step) != 1) {
        return false;
      }
    } else if (!password.empty()) {
      std::memcpy(key.data(), password.data(), password.size());
    }
    for (std::size_t i = 0; i < key.size(); ++i) pad[i] = key[i] ^ 0x36;
    if (SHA256_Init(&inner) != 1 || SHA256_Update(&inner, pad.data(), pad.size()) != 1) return false;
    for (std::size_t i = 0; i < key.size(); ++i) pad[i] = key[i] ^ 0x5c;
    return SHA256_Init(&outer) == 1 && SHA256_Update(&outer, pad.data(), pad.size()) == 1;
  }

  // The first round: HMAC of the salt followed by the block number 1, in full.
  bool FirstRound(std::string_view salt, Sha256Digest& result) {
    static constexpr std::uint8_t kBlockNumber[4] = {0, 0, 0, 1};
    step = inner;
    if (SHA256_Update(&step, salt.data(), salt.size()) != 1 ||
        SHA256_Update(&step, kBlockNumber, sizeof(kBlockNumber)) != 1 || SHA256_Final(first.data(), &step) != 1) {
      return false;
    }
    step = outer;
    if (SHA256_Update(&step, first.data(), first.size()) != 1 || SHA256_Final(result.data(), &step) != 1) {
      return false;
    }
    std::memcpy(round.data(), result.data(), kDigestBytes);
    round[kDigestBytes] = 0x80;
    constexpr std::uint64_t kRoundBits = (kBlockBytes + kDigestBytes) * 8;  // 768
    round[kBlockBytes - 2] = static_cast<std::uint8_t>(kRoundBits >> 8);
    round[kBlockBytes - 1] = static_cast<std::uint8_t>(kRoundBits);
    return true;
  }

  // One later round: the inner and the outer hash are one compression each.
  void NextRound(Sha256Digest& result) {
    std::memcpy(step.h, inner.h, sizeof(step.h));
    SHA256_Transform(&step, round.data());
    StoreBigEndian(step, round.data());
    std::memcpy(step.h, outer.h, sizeof(step.h));
    SHA256_Transform(&step, round.data());
    StoreBigEndian(step, round.data());
    for (std::size_t i = 0; i < kDigestBytes; ++i) result[i] ^= round[i];
  }
};

}  // namespace

Sha256Digest Pbkdf2Sha256(std::string_view password, std::string_view salt, std::uint32_t iterations) {
  // The rounds are capped where the earlier implementation (OpenSSL's PBKDF2, which counts them
  // in an int) capped them, and none counts as one, so every stored record keeps its meaning.
  const std::uint32_t rounds =
      std::clamp<std::uint32_t>(iterations, 1, static_cast<std::uint32_t>(std::numeric_limits<int>::max()));
  Sha256Digest result{};
  Pbkdf2Work work;
  if (!work.StartKey(password) || !work.FirstRound(salt, result)) {
    // Only a failure inside OpenSSL gets here; an all-zero digest matches no stored hash, so the
    // login is refused rather than let through.
    result.fill(0);
    return result;
  }
  for (std::uint32_t i = 1; i < rounds; ++i) work.NextRound(result);
  return result;
}

}  // namespace tri
