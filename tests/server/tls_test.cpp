/*
 * Runs the real server program with a certificate and talks to it through the game's transport.
 * SetUp writes a fresh key and certificate, names both in the server's configuration and then
 * starts it. Exchange opens a new transport for each request, so each one is judged by the value
 * SSL_CERT_FILE has at that moment. The variable belongs to the whole process, which is why
 * TearDown clears it.
 */
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/backend/wire_format.h"
#include "platform/backend/ws_transport.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "support/temp_dir.h"
#include "tests/server/server_process.h"

namespace tri::test {
namespace {

// A self-signed certificate for localhost and 127.0.0.1, and its key, as PEM files.
bool WriteSelfSignedCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key_file) {
  // There is one way out for success and failure: both free calls at the end accept null,
  // whichever allocation failed.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* x509 = X509_new();
  bool ok = key != nullptr && x509 != nullptr;
  if (ok) {
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // The offsets are seconds from now: valid since a minute ago and for one hour.
    X509_gmtime_adj(X509_getm_notBefore(x509), -60);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // The issuer equals the subject and the key signs its own certificate, which is what makes it
    // self-signed.
    X509_set_issuer_name(x509, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    // Clients match the host against the alternative names, so both the name and the address are
    // listed. CA:TRUE lets the certificate act as its own trust root.
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      // X509_add_ext stores a copy, so the extension is freed in each round, whether or not it was
      // added.
      ok = ok && extension != nullptr && X509_add_ext(x509, extension, -1) == 1;
      X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all the fields set above. It returns the
    // signature's length, hence the test for more than zero.
    ok = ok && X509_sign(x509, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* out = std::fopen(certificate.c_str(), "w");
    ok = out != nullptr && PEM_write_X509(out, x509) == 1;
    if (out) std::fclose(out);
    out = std::fopen(key_file.c_str(), "w");
    // With no cipher given the key is written unencrypted, so reading it takes no passphrase.
    ok = ok && out != nullptr && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (out) std::fclose(out);
  }
  X509_free(x509);
  EVP_PKEY_free(key);
  return ok;
}

class TlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteSelfSignedCertificate(dir / "server.pem", dir / "server.key"));
    WriteServerConfig(
        dir / "config.json",
        {{"server",
          {{"certificateFile", (dir / "server.pem").string()}, {"privateKeyFile", (dir / "server.key").string()}}}});
    server.emplace(dir / "server", dir / "config.json");
    ASSERT_EQ(server->Start(), "");
  }
  void TearDown() override { unsetenv("SSL_CERT_FILE"); }

  Json Exchange(const std::string& url, const Json& request) {
    std::optional<Json> reply;
    WsTransport transport(*ParseBackendAddress(url), engine);
    transport.Exchange(request, [&](Json r) { reply = std::move(r); });
    EXPECT_TRUE(transport.WaitIdle(std::chrono::seconds(20)));
    // WaitIdle runs no frames, and the reply is handed over in one. Up to three are run, ending
    // early once it is there.
    for (int i = 0; i < 3 && !reply; ++i) engine.RunFrame(0.016);
    return reply.value_or(Json());
  }

  TempDir dir;
  std::optional<ServerProcess> server;
  RealClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
};

TEST_F(TlsTest, WithACertificateEveryConnectionIsTls) {
  const std::string port = std::to_string(server->port());
  // Trusted (as the system's certificates would be), the game's requests go through.
  setenv("SSL_CERT_FILE", (dir / "server.pem").c_str(), 1);
  const Json registered =
      Exchange("wss://localhost:" + port, wire::RegistrationRequest("Ann", "linux-ann", "secret-1"));
  EXPECT_FALSE(registered.contains("error")) << registered.dump();

  // Plain WebSocket to a TLS port, and a certificate nobody vouches for, reach nothing.
  EXPECT_EQ(Exchange("ws://localhost:" + port, wire::AccountDetailsRequest()),
            wire::ErrorReply(wire::kNoConnectionError));
  // Without the variable nothing vouches for the certificate, so the address that worked above
  // must now fail.
  unsetenv("SSL_CERT_FILE");
  EXPECT_EQ(Exchange("wss://localhost:" + port, wire::AccountDetailsRequest()),
            wire::ErrorReply(wire::kNoConnectionError));
  EXPECT_EQ(server->Stop(), 0);
}

}  // namespace
}  // namespace tri::test
