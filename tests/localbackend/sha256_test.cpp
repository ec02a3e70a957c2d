#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "localbackend/password_hash.h"
#include "localbackend/sha256.h"

namespace tri {
namespace {

TEST(Sha256Test, KnownDigests) {
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToHex(Sha256Of(c.message)), c.digest) << c.message.size() << " bytes";
}

TEST(Sha256Test, FedInPiecesGivesTheSameDigest) {
  const std::string message(200, 'q');
  Sha256 hash;
  for (std::size_t i = 0; i < message.size(); i += 7) hash.Update(std::string_view(message).substr(i, 7));
  EXPECT_EQ(hash.Finish(), Sha256Of(message));
}

TEST(Sha256Test, HmacKnownAnswers) {
  EXPECT_EQ(ToHex(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // A key longer than a block is hashed first.
  EXPECT_EQ(ToHex(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Sha256Test, Pbkdf2KnownAnswers) {
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 1)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 2)),
            "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
  EXPECT_EQ(ToHex(Pbkdf2Sha256("password", "salt", 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

// Published vectors for PBKDF2-HMAC-SHA-256 (first 32 bytes of each).
TEST(Sha256Test, Pbkdf2PublishedVectors) {
  EXPECT_EQ(ToHex(Pbkdf2Sha256("passwd", "salt", 1)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  EXPECT_EQ(ToHex(Pbkdf2Sha256("Password", "NaCl", 80'000)),
            "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56");
}

std::string PatternBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + seed) & 0xff);
  return bytes;
}

Sha256Digest OpenSslPbkdf2(const std::string& password, const std::string& salt, int rounds) {
  Sha256Digest out{};
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                              rounds, EVP_sha256(), static_cast<int>(out.size()), out.data()),
            1);
  return out;
}

// The derivation must give what OpenSSL's general PBKDF2 gives, bit for bit: every stored record
// was made by it. Password lengths sit around the block's edges (55 and 56 bytes end where the
// length no longer fits, 64 is a whole block, 65 and longer are hashed first), salts around the
// first round's block, and the rounds cover the first one alone and the saved-state ones after.
TEST(Sha256Test, Pbkdf2MatchesOpenSslAcrossBlockEdges) {
  for (std::size_t password_size : {0, 1, 55, 56, 63, 64, 65, 200}) {
    const std::string password = PatternBytes(password_size, 11);
    for (std::size_t salt_size : {0, 16, 100}) {
      const std::string salt = PatternBytes(salt_size, 3);
      for (int rounds : {1, 2, 3, 10'000}) {
        EXPECT_EQ(ToHex(Pbkdf2Sha256(password, salt, static_cast<std::uint32_t>(rounds))),
                  ToHex(OpenSslPbkdf2(password, salt, rounds)))
            << "password " << password_size << " bytes, salt " << salt_size << " bytes, " << rounds << " rounds";
      }
    }
  }
  // No rounds is read as one, as before.
  EXPECT_EQ(Pbkdf2Sha256("k7Rw", "salt", 0), Pbkdf2Sha256("k7Rw", "salt", 1));
}

TEST(PasswordHashTest, VerifiesOnlyTheRightPassword) {
  const PasswordHash stored = HashPassword("k7Rw-example", 100);
  EXPECT_EQ(stored.iterations, 100u);
  EXPECT_EQ(stored.saltHex.size(), 32u);
  EXPECT_TRUE(VerifyPassword("k7Rw-example", stored));
  for (const char* wrong : {"", "k7Rw-exampl", "k7Rw-example ", "K7RW-EXAMPLE"}) {
    EXPECT_FALSE(VerifyPassword(wrong, stored)) << wrong;
  }
  EXPECT_NE(HashPassword("same", 10).hashHex, HashPassword("same", 10).hashHex) << "salts differ";
}

TEST(PasswordHashTest, DamagedRecordsNeverMatch) {
  PasswordHash stored = HashPassword("secret", 10);
  PasswordHash no_rounds = stored;
  no_rounds.iterations = 0;
  PasswordHash bad_salt = stored;
  bad_salt.saltHex = "zz";
  PasswordHash short_hash = stored;
  short_hash.hashHex.pop_back();
  for (const PasswordHash& damaged : {no_rounds, bad_salt, short_hash}) EXPECT_FALSE(VerifyPassword("secret", damaged));
}

// Accounts hashed by earlier implementations keep their records; each must still let its own
// password in, and no other. The records were written by those implementations.
TEST(PasswordHashTest, RecordsHashedBeforeStillVerify) {
  const struct {
    const char* password;
    PasswordHash stored;
  } cases[] = {
      {"k7Rw-example",
       {"00112233445566778899aabbccddeeff", "ece7d2449efe11517a41d108fe7e9069a7ab00488d93d1bc0324aa0d0d0bbde6",
        10'000}},
      // Text beyond ASCII is hashed as its UTF-8 bytes.
      {"p\xc3\xa4ssw\xc3\xb6rd",
       {"00112233445566778899AABBCCDDEEFF", "963f7f8a4dbb0c6475f8d796c84d67d457b8b9eb3b7c243677722516f8fe0d12", 1}},
      // Written by OpenSSL's PBKDF2 at the stored rounds; the password is longer than a block.
      {"a passphrase longer than one block of the hash, which HMAC hashes first",
       {"0f1e2d3c4b5a69788796a5b4c3d2e1f0", "9269249439e76f7df2f4889672fe6d3969878ac184fcf9cdbfd4d9316079f13b",
        10'000}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(VerifyPassword(c.password, c.stored)) << c.password;
    EXPECT_FALSE(VerifyPassword(std::string(c.password) + "x", c.stored)) << c.password;
    PasswordHash other_rounds = c.stored;
    other_rounds.iterations += 1;
    EXPECT_FALSE(VerifyPassword(c.password, other_rounds)) << c.password;
  }
}

}  // namespace
}  // namespace tri
