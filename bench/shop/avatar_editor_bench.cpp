// How long the avatar editor takes to page through its seven part families (each page rebuilt
// from the offer rule and shown, up to 100 cells), and one "Save_Avatar" answered by the local
// backend: the seven parts checked against the stored player and written in one transaction.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/avatar_scripts.h"
#include "platform/backend/scripted_backend.h"
#include "platform/backend/wire_format.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/rules/avatar_offer.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

using Json = nlohmann::ordered_json;

// The home scene of a level 60 supporter with all three ranking flags and high attributes, so
// that every family offers most of its parts.
struct EditingPlayer {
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

  EditingPlayer() {
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
    for (const AvatarFamily& family : kAvatarFamilies) {
      texts.Set(std::string(family.titleKey), "English", std::string(family.titleKey));
    }
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services});
    engine.LoadScene(kHomeSceneName);
    engine.RunFrame(0.1);
    home = HomeUI::instance;
    if (home == nullptr) std::abort();
    home->player.lvNivel = "60";
    home->player.IsSupX = "1/1/2030 12:00:00 AM";
    home->player.lvRank1 = home->player.lvRank2 = home->player.lvRank3 = "1";
    home->ShowCA();
    engine.RunFrame(0.1);
  }
};

void BM_PageThroughTheSevenFamilies(benchmark::State& state) {
  EditingPlayer player;
  int cells = 0;
  for (auto _ : state) {
    cells = 0;
    for (int family = 0; family < 7; ++family) {
      player.home->CAAdelante();
      player.engine.RunFrame(0.1);
      cells += player.home->shop.avatarScroll->totalitems;
    }
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_PageThroughTheSevenFamilies)->Unit(benchmark::kMicrosecond);

void BM_SaveAvatarRoundTripOnTheLocalBackend(benchmark::State& state) {
  bench::BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  ScriptTable scripts;
  RegisterAvatarScripts(scripts, BackendConfig{});
  LocalBackendOptions options;
  options.databaseFile = dir / "backend.db";
  options.passwordRounds = 1;
  auto opened = LocalBackend::Open(options, clock, std::move(scripts));
  if (!opened.backend) std::abort();
  auto connection = opened.backend->Connect();
  Json reply;
  connection->Exchange(wire::RegistrationRequest("Ann", "bench-dev", "bench-password"),
                       [&](Json r) { reply = std::move(r); });
  const std::string id = reply.value("userId", "");
  Json document = {{"playerNivel", "60"}, {"SupporterX", "1/1/2030 12:00:00 AM"}};
  for (const AvatarFamily& family : kAvatarFamilies) {
    document[std::string(family.layerKey)] = std::string(family.layerKey) + "0";
  }
  const bool seeded = opened.backend->Transaction(
      [&](ServerApi& server) { return static_cast<bool>(WritePlayerDocument(server, id, document)); });
  if (id.empty() || !seeded) state.SkipWithError("set-up failed");
  // Two outfits in turn, the blank parts and the last part each family offers, so that every
  // save changes the stored parts.
  AvatarOfferTexts texts;
  texts.level = "60";
  texts.supporterEnd = "1/1/2030 12:00:00 AM";
  const AvatarOfferInputs inputs = AvatarOfferFromTexts(texts, "", {});
  Json requests[2];
  for (int k = 0; k < 2; ++k) {
    BackendEvent event(events::SaveAvatar);
    for (const events::AttributeSpec& attribute : events::kSaveAvatarAttributes) {
      for (const AvatarFamily& family : kAvatarFamilies) {
        if (family.layerKey != attribute.name) continue;
        const std::vector<AvatarPart> offered = OfferedAvatarParts(family.type, inputs, 0, 0);
        event.SetString(attribute.name,
                        k == 0 || offered.empty() ? std::string(family.layerKey) + "0" : offered.back().nombre);
      }
    }
    requests[k] = wire::EventRequest(event);
  }
  int turn = 0;
  for (auto _ : state) {
    connection->Exchange(requests[turn], [&](Json r) { reply = std::move(r); });
    if (reply.contains("error")) state.SkipWithError("the save was refused");
    turn = 1 - turn;
  }
}
BENCHMARK(BM_SaveAvatarRoundTripOnTheLocalBackend)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tri
