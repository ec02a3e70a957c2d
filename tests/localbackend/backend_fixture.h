#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localbackend/local_backend.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "protocol/events/core.h"
#include "support/temp_dir.h"
#include "tests/localbackend/test_database.h"

namespace tri::test {

using Json = nlohmann::ordered_json;

// A password for test accounts only; the game's own comes from the settings.
inline constexpr const char* kTestPassword = "test-password-1";

// One client connection: sends a request and hands back its reply (which the local backend
// gives inside the call), and keeps every message pushed to it.
class TestConnection {
 public:
  explicit TestConnection(LocalBackend& backend) : transport_(backend.Connect()) {
    transport_->SetPushHandler([this](Json message) { pushes.push_back(std::move(message)); });
  }

  Json Send(const Json& request) {
    std::optional<Json> reply;
    int replies = 0;
    transport_->Exchange(request, [&](Json r) {
      reply = std::move(r);
      ++replies;
    });
    EXPECT_EQ(replies, 1) << "a request is answered exactly once";
    return reply.value_or(Json());
  }

  Json Register(const std::string& user_name, const std::string& display_name = "",
                const std::string& password = kTestPassword) {
    return Send(wire::RegistrationRequest(display_name, user_name, password));
  }
  Json Login(const std::string& user_name, const std::string& password = kTestPassword) {
    return Send(wire::AuthenticationRequest(user_name, password));
  }
  Json Event(const BackendEvent& event) { return Send(wire::EventRequest(event)); }

  // Registers and returns the new player's id.
  std::string SignUp(const std::string& user_name, const std::string& display_name = "") {
    const Json reply = Register(user_name, display_name);
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
    return reply.value("userId", std::string());
  }

  const std::string& playerId() const { return transport_->playerId(); }
  LocalTransport& transport() { return *transport_; }
  void Close() { transport_.reset(); }

  std::vector<Json> pushes;

 private:
  std::unique_ptr<LocalTransport> transport_;
};

inline bool IsError(const Json& reply) { return reply.is_object() && reply.contains("error"); }

// The state reload as the game sends it.
inline BackendEvent ReloadEvent() {
  BackendEvent event(events::LoadExits);
  event.SetString("Ver", "1.05").SetString("UserDev", "dev1");
  return event;
}

// A state save of the player values `dll` alone, with empty timers, items and completions.
inline BackendEvent SaveValuesEvent(const Json& dll) {
  BackendEvent event(events::SaveExits);
  event.SetString("All", "{}").SetString("Dll", dll.dump()).SetString("Ill", "{}").SetString("Sll", "{}");
  return event;
}
inline Json Errors(const Json& reply) { return IsError(reply) ? reply["error"] : Json(); }

// A backend on a fresh database (a file in a temporary folder, or its schema on PostgreSQL), on
// a manual clock. Tests register their
// handlers and leaderboards in `scripts` before calling Open (or OpenWith).
class BackendTest : public ::testing::Test {
 protected:
  void Open() {
    auto opened = LocalBackend::Open(Options(), clock, scripts);
    ASSERT_TRUE(opened.backend) << opened.error;
    backend = std::move(opened.backend);
  }

  LocalBackendOptions Options() const {
    LocalBackendOptions options;
    options.databaseFile = databaseFile();
    UseTestStorage(options);
    // Few rounds keep the many accounts of the tests quick; the hashing itself is the same.
    options.passwordRounds = 50;
    options.blockedRole = blockedRole;
    options.limits = limits;
    return options;
  }

  // More backends on the database of `backend`, as the workers of one server open them: they
  // take turns with it to write and share its verified logins. Fewer when one fails to open.
  std::vector<std::unique_ptr<LocalBackend>> OpenWorkers(int count) {
    auto lock = std::make_shared<std::mutex>();
    backend->ShareWriteLock(lock);
    std::vector<std::unique_ptr<LocalBackend>> workers;
    for (int w = 0; w < count; ++w) {
      auto opened = LocalBackend::Open(Options(), clock, scripts);
      EXPECT_TRUE(opened.backend) << opened.error;
      if (!opened.backend) break;
      opened.backend->ShareWriteLock(lock);
      opened.backend->ShareVerifiedLogins(backend->verifiedLogins());
      workers.push_back(std::move(opened.backend));
    }
    return workers;
  }

  // Closes the backend (its connections are cut off) and opens the same file again.
  void Reopen() {
    backend.reset();
    Open();
  }

  std::filesystem::path databaseFile() const { return dir / "backend.db"; }

  TempDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};  // 2026-01-01 00:00:00 UTC
  ScriptTable scripts;
  // The role of blocked accounts the backend opens with; none by default.
  std::string blockedRole;
  BackendLimits limits;  // a test may lower them before Open
  std::unique_ptr<LocalBackend> backend;
};

}  // namespace tri::test
