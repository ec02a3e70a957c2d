// One password derivation at the stored rounds, as a registration or a first login makes it,
// beside OpenSSL's general PBKDF2 computing the same result.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <string>

#include "localbackend/sha256.h"

namespace tri {
namespace {

constexpr std::uint32_t kStoredRounds = 10'000;
const std::string kBenchPassword = "k7Rw-example-password";
const std::string kBenchSalt(16, '\x5a');

void BM_Pbkdf2Sha256(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Pbkdf2Sha256(kBenchPassword, kBenchSalt, kStoredRounds));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pbkdf2Sha256)->Unit(benchmark::kMicrosecond);

void BM_Pbkdf2OpenSslGeneral(benchmark::State& state) {
  Sha256Digest out{};
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC(kBenchPassword.data(), static_cast<int>(kBenchPassword.size()),
                      reinterpret_cast<const unsigned char*>(kBenchSalt.data()), static_cast<int>(kBenchSalt.size()),
                      static_cast<int>(kStoredRounds), EVP_sha256(), static_cast<int>(out.size()), out.data());
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Pbkdf2OpenSslGeneral)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
