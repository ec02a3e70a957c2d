// The social list on the home scene with the shipped game data and texts: 2,000 private
// conversations (far more than a player keeps) in the list, scrolled a screen at a time, each step
// with the frame that fills the recycled rows coming into sight; and the friends tab's reply of
// 100 friends (the cap) rebuilt into the list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_home.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

constexpr double kListFrameSeconds = 1.0 / 60;
constexpr int kConversations = 2000;
constexpr int kFriends = 100;

using Json = nlohmann::ordered_json;

Json Player(int i, std::int64_t now_ms) {
  return Json{{"displayName", "Player" + std::to_string(i)},
              {"friendId", std::to_string(500000000 + i) + "0000000000000000"},
              {"Lvl", std::to_string(10 + i % 50)},
              {"Online", i % 7 == 0},
              {"LastSeen", now_ms - static_cast<std::int64_t>(i) * 90'000},
              {"last", now_ms - static_cast<std::int64_t>(i) * 60'000},
              {"open", i % 3 != 0},
              {"Avatar", "Avatar" + std::to_string(i % 9)},
              {"CAvatar", "CAvatar1"},
              {"FAvatar", "FAvatar2"},
              {"requestid", std::to_string(900000000 + i) + "0000000000000000"},
              {"Energy", i % 2 == 0 ? "0" : "1"},
              {"Yest", i % 5 == 0 ? "1" : "0"}};
}

// A loaded player with the friends panel's list on screen.
struct SocialList {
  bench::BenchHome scene{std::filesystem::path(TRI_RESOURCES_DIR)};
  ManualClock& clock = scene.clock;
  Engine& engine = scene.engine;
  ScriptedBackend& backend = scene.backend;
  HomeUI* home = scene.home;
  RecycledListView* view = nullptr;

  SocialList() {
    home->flags.isStart = true;
    home->flags.Cload = true;
    home->flags.loadfinish = true;
    home->STime = clock.Now();
    GameObject* list = engine.activeScene()->FindIncludingInactive("FriendsScroll");
    view = list != nullptr ? list->GetComponent<RecycledListView>() : nullptr;
    if (view == nullptr) std::abort();
    // A phone screen's height of rows.
    view->SetViewportSize(700);
    home->ChangeContent(6);
  }

  // Shows the list of `kind` from a reply of `count` players.
  void Fill(const std::string& kind, int count) {
    const std::int64_t now_ms = ToUnixMillis(clock.Now());
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) rows.push_back(Player(i, now_ms));
    if (kind == "-1") {
      backend.Reply(events::ListChat2.key, {{"chatList", std::move(rows)}});
    } else {
      backend.Reply(events::GetPlayerFriends.key, {{"friendsList", std::move(rows)}});
    }
    home->social.StatusFL = kind;
    home->social.friendScroll->OnItemCountChangeRequested(0);
    for (int i = 0; i < 3; ++i) Frame();
  }

  void Frame() {
    clock.AdvanceSeconds(kListFrameSeconds);
    engine.RunFrame(kListFrameSeconds);
  }
};

// One screen further down the 2,000 conversations (back to the top at the end), with the frame
// that fills the rows coming into sight.
void BM_ScrollTwoThousandConversations(benchmark::State& state) {
  SocialList list;
  list.Fill("-1", kConversations);
  if (list.view->itemCount() != kConversations) std::abort();
  int top = 0;
  for (auto _ : state) {
    const int in_sight = list.view->lastVisible() - list.view->firstVisible() + 1;
    top = top + in_sight >= kConversations ? 0 : top + in_sight;
    list.view->ScrollTo(top);
    list.Frame();
  }
  state.counters["rows_in_sight"] = static_cast<double>(list.view->lastVisible() - list.view->firstVisible() + 1);
}
BENCHMARK(BM_ScrollTwoThousandConversations)->Unit(benchmark::kMicrosecond);

// The friends tab's reply of 100 friends turned into rows, with the frames up to their fill.
void BM_HundredFriendsIntoTheList(benchmark::State& state) {
  SocialList list;
  for (auto _ : state) list.Fill("3", kFriends);
  if (list.view->itemCount() != kFriends) std::abort();
}
BENCHMARK(BM_HundredFriendsIntoTheList)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
