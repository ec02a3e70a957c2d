// The mailbox on the home scene with the shipped game data and texts: a reply of 500 mails (the
// most a busy week brings) replacing the cache, sorted newest first, and the list's one-frame
// rebuild with the fill of the recycled rows in sight; and a frame with the full mailbox open.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "core/store_keys.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"

namespace tri {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMails = 500;

using Json = nlohmann::ordered_json;

// 500 mails of the templates a player meets most, arriving a minute apart, oldest first as a
// reply may list them: event results, club pay, shop packs, friend notices and equipment.
BackendReply MailReply(std::int64_t now_ms) {
  static constexpr const char* kTemplates[] = {"5", "28", "15", "1", "2", "34", "16", "9"};
  Json mails = Json::array();
  for (int i = 0; i < kMails; ++i) {
    const std::string tpl = kTemplates[i % 8];
    const std::string kind = tpl == "1" || tpl == "2" ? "1" : (tpl == "34" ? "3" : "2");
    Json mail{{"_id", {{"$oid", std::to_string(100000000 + i) + "0000000000000000"}}},
              {"IDMail", tpl},
              {"Type", kind},
              {"Status", i % 3 == 0 ? "1" : "0"},
              {"Open", i % 3 == 0 ? "1" : "0"},
              {"Info", "3"},
              {"Msg", tpl == "5" ? "2[Pos][With] 99 [Points] [And] 190 [Fans]" : "Ana"},
              {"FromID", "2"},
              {"Temp", "7"},
              {"CodeTemp", ""},
              {"Time", now_ms - static_cast<std::int64_t>(kMails - i) * 60'000}};
    for (int k = 1; k <= 8; ++k) {
      mail["PT" + std::to_string(k)] = k <= 2 ? std::to_string(k + 1) : "0";
      mail["PV" + std::to_string(k)] = k <= 2 ? "1000" : "0";
    }
    mails.push_back(std::move(mail));
  }
  BackendReply reply;
  reply.scriptData = ScriptData(Json{{"Mails", std::move(mails)}});
  return reply;
}

// A loaded player with the mailbox open.
struct Mailbox {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  HomeUI* home = nullptr;
  BackendReply reply;

  Mailbox() {
    const std::filesystem::path resources = TRI_RESOURCES_DIR;
    if (!texts.Load(resources / "lang" / "texts.tsv")) std::abort();
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services},
                       std::make_shared<const StaticDocuments>(ReadStaticDocuments(resources / "gamedata")));
    engine.LoadScene(kHomeSceneName);
    Frame();
    home = HomeUI::instance;
    if (home == nullptr || !home->social.mailScroll) std::abort();
    home->flags.isStart = true;
    home->flags.Cload = true;
    home->flags.loadfinish = true;
    home->STime = clock.Now();
    reply = MailReply(ToUnixMillis(clock.Now()));
    // A fresh, empty cache: the mailbox opens on it without asking the backend, and the reply
    // fills it.
    home->social.MailData = DocumentList{};
    WriteKey(prefs, keys::lastMail, ToUnixMillis(clock.Now()) + 1000);
    home->openmail();
    Frame();
    home->UpdateMailCache(reply);
    Frame();
    if (home->social.mailScroll->totalitems != kMails) std::abort();
  }

  void Frame() {
    clock.AdvanceSeconds(kFrameSeconds);
    engine.RunFrame(kFrameSeconds);
  }
};

// A mail reply: the cache replaced and sorted, then the next frame's rebuild of the rows from
// it and the fill of the rows in sight.
void BM_FiveHundredMailReplyIntoRecycledRows(benchmark::State& state) {
  Mailbox box;
  for (auto _ : state) {
    box.home->UpdateMailCache(box.reply);
    box.Frame();
  }
  const RecycledListView& view = box.home->social.mailScroll->view();
  state.counters["rows_in_sight"] = static_cast<double>(view.lastVisible() - view.firstVisible() + 1);
}
BENCHMARK(BM_FiveHundredMailReplyIntoRecycledRows)->Unit(benchmark::kMicrosecond);

// A frame with the full mailbox open and nothing changing.
void BM_FrameWithTheFullMailboxOpen(benchmark::State& state) {
  Mailbox box;
  for (auto _ : state) box.Frame();
}
BENCHMARK(BM_FrameWithTheFullMailboxOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
