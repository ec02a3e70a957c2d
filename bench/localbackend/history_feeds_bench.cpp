// The activity history's reads at scale: the latest records feed and the shared records feed
// over 1,000,000 entries each, and the own history of a player with 10,000 entries. World and
// national records are rare in a history of runs and levels: one entry in 10,000 here, so the
// 50 newest lie spread over the newer half of the table.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_backend.h"
#include "localbackend/scripts/rankings/records_scripts.h"
#include "localbackend/sql_database.h"
#include "platform/backend/wire_format.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kHistoryPlayers = 1'000;
constexpr int kFeedEntries = 1'000'000;
constexpr int kRecordEvery = 10'000;
constexpr int kOwnEntries = 10'000;
constexpr std::int64_t kHistoryStartMs = 1'767'225'600'000;

ScriptTable HistoryScripts() {
  ScriptTable scripts;
  RegisterRecordsScripts(scripts, BackendConfig{});
  return scripts;
}

struct HistoryTables {
  HistoryTables() {
    const Json joined = service.Exchange(wire::RegistrationRequest("", "linux-reader", "pw"));
    const std::string reader_id = joined.value("userId", std::string());
    const bool built = service.backend().Transaction([&reader_id](ServerApi& server) {
      SqlDatabase& db = server.db();
      std::vector<std::string> ids;
      for (int i = 0; i < kHistoryPlayers; ++i) {
        auto account = server.CreateAccount("Player " + std::to_string(i), "linux-" + std::to_string(i), "pw");
        if (!account) return false;
        ids.push_back(account->playerId);
      }
      // The reader's own entries are among the first, so his newest 100 lie deep in the table.
      for (int i = 0; i < kOwnEntries; ++i) {
        if (!db.Execute("INSERT INTO player_history (player_id, entry_type, action, entry_value, snapshot, "
                        "received_ms) VALUES ($1, '1', '100.25', 'Trial1', '{}', $2)",
                        reader_id, kHistoryStartMs + i)) {
          return false;
        }
      }
      for (int i = 0; i < kFeedEntries; ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i % kHistoryPlayers)];
        const bool record = i % kRecordEvery == kRecordEvery - 1;
        const char* type = record ? (i / kRecordEvery % 2 == 0 ? "5" : "4") : (i % 7 == 0 ? "0" : "1");
        if (!db.Execute("INSERT INTO player_history (player_id, entry_type, action, entry_value, snapshot, "
                        "received_ms) VALUES ($1, $2, '95.50', 'Trial2', '{}', $3)",
                        id, type, kHistoryStartMs + kOwnEntries + i) ||
            !db.Execute("INSERT INTO shared_records (player_id, entry_type, action, entry_value, info, flag, "
                        "received_ms) VALUES ($1, '5', '95.50', 'Trial2', '', '', $2)",
                        id, kHistoryStartMs + i)) {
          return false;
        }
      }
      return true;
    });
    if (!built) std::abort();
  }

  bench::BenchBackend service{HistoryScripts()};
};

HistoryTables& HistoryOnce() {
  static HistoryTables tables;
  return tables;
}

// One request of `spec` and its reply; the list of `object` must hold `rows` entries.
void AskHistory(benchmark::State& state, const events::EventSpec& spec, const char* object, std::size_t rows) {
  HistoryTables& tables = HistoryOnce();
  const Json request = wire::EventRequest(BackendEvent(spec));
  for (auto _ : state) {
    Json reply = tables.service.Exchange(request);
    const Json& records = reply["scriptData"][object]["Record"];
    if (!records.is_array() || records.size() != rows) state.SkipWithError("a short list");
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
}

void BM_LoadLastOver1MHistoryEntries(benchmark::State& state) { AskHistory(state, events::Load_Last, "Last", 50); }
BENCHMARK(BM_LoadLastOver1MHistoryEntries)->Unit(benchmark::kMicrosecond);

void BM_LoadShareOver1MSharedRecords(benchmark::State& state) { AskHistory(state, events::Load_Share, "Share", 50); }
BENCHMARK(BM_LoadShareOver1MSharedRecords)->Unit(benchmark::kMicrosecond);

void BM_LoadHistoryOfAPlayerWith10kEntries(benchmark::State& state) {
  AskHistory(state, events::Load_History, "History", 100);
}
BENCHMARK(BM_LoadHistoryOfAPlayerWith10kEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
