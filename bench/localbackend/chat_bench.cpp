// The chat's reads on the backend: a page of a room of 1,000,000 messages at its newest end and
// 500,000 messages deep, which cost the same since both start from a place in the room's own
// order; and the conversations list of a player who wrote with 2,000 others.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_backend.h"
#include "localbackend/backend_config.h"
#include "localbackend/scripts/social/chat_scripts.h"
#include "localbackend/scripts/social/chat_store.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kChatRoomMessages = 1'000'000;
constexpr int kChatPageDepth = 500'000;
constexpr int kChatPage = 50;
constexpr int kChatConversations = 2'000;
constexpr std::int64_t kChatNowMs = 1'767'225'600'000;
constexpr const char* kChatRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";

// The scripts' registration, made before the backend that takes them.
ScriptTable ChatScripts() {
  ScriptTable scripts;
  RegisterChatScripts(scripts, BackendConfig{});
  return scripts;
}

struct ChatBackend {
  ChatBackend() {
    readerId = bench.Exchange(wire::RegistrationRequest("Reader", "linux-reader", "pw")).value("userId", "");
    const bool built = bench.backend().Transaction([this](ServerApi& server) {
      SqlDatabase& db = server.db();
      if (!server.EnsureTeam(kChatRoom, kChatRoomTeamType, "ALL").ok() ||
          !server.JoinTeam(readerId, "", kChatRoom).ok()) {
        return false;
      }
      // The room: one message a second, the newest last; the one 500,000 deep is remembered.
      for (int i = 0; i < kChatRoomMessages; ++i) {
        const std::string id = "m" + std::to_string(i);
        if (!db.Execute("INSERT INTO team_chat (message_id, team_id, from_id, message, when_ms) VALUES ($1, $2, $3,"
                        " $4, $5)",
                        id, kChatRoom, readerId, "a message of the room, number " + std::to_string(i),
                        kChatNowMs - (kChatRoomMessages - i) * 1000LL)) {
          return false;
        }
        if (i == kChatRoomMessages - kChatPageDepth) deepId = id;
      }
      // The partners, each with a player document of the size a player's is, and the reader's
      // conversation with each, every third one unopened.
      const std::string values = Json{{"Avatar", "Avatar2"}, {"CAvatar", "CAvatar1"}, {"playerGold", "120000"},
                                      {"playerNivel", "42"}, {"playerFlag", "ES"},    {"Tired", "12"},
                                      {"Team", "0"},         {"playerXP", "987654"}}
                                     .dump();
      for (int i = 0; i < kChatConversations; ++i) {
        auto partner = server.CreateAccount("Partner " + std::to_string(i), "linux-p" + std::to_string(i), "pw");
        if (!partner ||
            !db.Execute("INSERT INTO player_state (player_id, timers, player_values, items, completions, saved_ms)"
                        " VALUES ($1, '{}', $2, '{}', '{}', $3)",
                        partner->playerId, values, kChatNowMs) ||
            !db.Execute("INSERT INTO private_conversations (player_id, partner_id, last_ms, last_seq, is_open)"
                        " VALUES ($1, $2, $3, $4, $5)",
                        readerId, partner->playerId, kChatNowMs - i * 60'000LL, kChatConversations - i,
                        i % 3 == 0 ? 0 : 1)) {
          return false;
        }
      }
      return true;
    });
    if (!built || deepId.empty()) std::abort();
  }

  // Its clock stands at kChatNowMs.
  bench::BenchBackend bench{ChatScripts()};
  std::string readerId;
  std::string deepId;
};

ChatBackend& ChatBackendOnce() {
  static ChatBackend chat;
  return chat;
}

void ReadChatPage(benchmark::State& state, const std::optional<std::string>& before) {
  ChatBackend& chat = ChatBackendOnce();
  const Json request = wire::ListTeamChatRequest(kChatRoom, kChatPage, before);
  for (auto _ : state) {
    Json reply = chat.bench.Exchange(request);
    if (reply["messages"].size() != kChatPage) state.SkipWithError("a short page");
    benchmark::DoNotOptimize(reply);
  }
}

void BM_TeamChatFirstPageOf1M(benchmark::State& state) { ReadChatPage(state, std::nullopt); }
BENCHMARK(BM_TeamChatFirstPageOf1M)->Unit(benchmark::kMicrosecond);

void BM_TeamChatPage500kDeepOf1M(benchmark::State& state) { ReadChatPage(state, ChatBackendOnce().deepId); }
BENCHMARK(BM_TeamChatPage500kDeepOf1M)->Unit(benchmark::kMicrosecond);

void BM_ListChat2Of2000Conversations(benchmark::State& state) {
  ChatBackend& chat = ChatBackendOnce();
  const Json request = wire::EventRequest(BackendEvent(events::ListChat2));
  for (auto _ : state) {
    Json reply = chat.bench.Exchange(request);
    if (reply["scriptData"]["chatList"].size() != kChatConversations) state.SkipWithError("a short list");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * kChatConversations);
}
BENCHMARK(BM_ListChat2Of2000Conversations)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
