// The club room's log open while 100 messages are pushed in a burst (a busy club answering an
// event's result): each push reads the room again and the log replaces its 50 rows with the
// reply, measured and drawn where the view stands. A frame of the game lasts 1/60 s (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_home.h"
#include "core/store_keys.h"
#include "social/chat_log.h"

namespace tri {
namespace {

constexpr const char* kChatBenchClub = "c1ub00000000000000000001";
constexpr int kClubPushes = 100;
constexpr double kChatFrameSeconds = 1.0 / 60;

// A room page as the backend sends it, newest first: 50 messages of varying length a minute
// apart, from the club's ten members.
std::vector<ChatEntry> ClubPage(std::int64_t newest_ms) {
  std::vector<ChatEntry> page;
  for (int i = 0; i < kChatPageSize; ++i) {
    const std::string member = "Member " + std::to_string(i % 10);
    std::string text = "Relay at nine, who takes the bike leg?";
    for (int k = 0; k < i % 4; ++k) text += " Bring the spare tubes and the club's jerseys, please.";
    page.push_back(ChatEntry{"m" + std::to_string(100000 + i), "id-" + std::to_string(i % 10), member, text,
                             newest_ms - static_cast<std::int64_t>(i) * 60'000});
  }
  return page;
}

// A member of a club on the home scene with the chat open on the club's room.
struct OpenClubRoom {
  bench::BenchHome scene{std::filesystem::path(TRI_RESOURCES_DIR)};
  HomeUI* home = scene.home;
  std::vector<ChatEntry> page = ClubPage(1'767'261'600'000);

  OpenClubRoom() {
    scene.settings.globalChatRoomId = "5f3a9c1e7b2d4a6f8e0c1b3d";
    WriteKey(scene.prefs, keys::ClubID, std::string(kChatBenchClub));
    WriteKey(scene.prefs, keys::Club, std::string("Harriers"));
    scene.backend.ReplyTeamChatList(page);
    home->ShowHideClubChat();
    RunUntilAnswered();
    if (home->social.chat.log == nullptr || home->social.chat.log->rows().size() != page.size()) std::abort();
  }

  // Frames run until every read of the room has its reply shown.
  void RunUntilAnswered() {
    for (int frame = 0; frame < 20; ++frame) {
      scene.engine.RunFrame(kChatFrameSeconds);
      if (scene.backend.QueuedReplies("TeamChatList") == 0 && scene.backend.waitingRequests() == 0) return;
    }
  }
};

void BM_HundredClubPushesWithTheLogOpen(benchmark::State& state) {
  OpenClubRoom room;
  for (auto _ : state) {
    state.PauseTiming();
    room.scene.backend.ClearRequests();
    for (int i = 0; i < kClubPushes; ++i) room.scene.backend.ReplyTeamChatList(room.page);
    state.ResumeTiming();
    for (int i = 0; i < kClubPushes; ++i) {
      room.scene.backend.PushTeamChatMessage(TeamChatMessage{kChatBenchClub, "CLUB", {}});
    }
    room.RunUntilAnswered();
    if (room.scene.backend.Count("TeamChatList") != kClubPushes ||
        room.scene.backend.QueuedReplies("TeamChatList") != 0) {
      state.SkipWithError("not every push read the room once");
    }
  }
  if (room.home->social.chat.log->rows().size() != room.page.size()) state.SkipWithError("rows lost");
  state.SetItemsProcessed(state.iterations() * kClubPushes);
}
BENCHMARK(BM_HundredClubPushesWithTheLogOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tri
