#pragma once

#include <cstdlib>
#include <memory>
#include <utility>

#include "bench/support/bench_dir.h"
#include "localbackend/local_backend.h"
#include "platform/engine/clock.h"

namespace tri::bench {

// The local backend on a fresh file of its own folder, with the handlers given, one connection
// to it and its exchange of one request for its reply.
class BenchBackend {
 public:
  explicit BenchBackend(ScriptTable scripts) {
    LocalBackendOptions options;
    options.databaseFile = dir_ / "backend.db";
    options.passwordRounds = 1;
    auto opened = LocalBackend::Open(options, clock_, std::move(scripts));
    if (!opened.backend) std::abort();
    backend_ = std::move(opened.backend);
    connection_ = backend_->Connect();
  }

  nlohmann::ordered_json Exchange(const nlohmann::ordered_json& request) {
    nlohmann::ordered_json reply;
    connection_->Exchange(request, [&](nlohmann::ordered_json r) { reply = std::move(r); });
    return reply;
  }

  LocalBackend& backend() { return *backend_; }

 private:
  BenchDir dir_;
  ManualClock clock_{FromUnixSeconds(1'767'225'600)};
  std::unique_ptr<LocalBackend> backend_;
  std::unique_ptr<LocalTransport> connection_;
};

}  // namespace tri::bench
