#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "bench/support/bench_dir.h"
#include "core/home_scene.h"
#include "core/home_ui.h"
#include "core/static_data/static_data_loader.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"

namespace tri::bench {

// The home scene over a scripted backend and a store in a folder of its own, its start-up run.
// With `resources` (the shipped data folder) it reads their texts and game data.
struct BenchHome {
  explicit BenchHome(const std::optional<std::filesystem::path>& resources = std::nullopt) {
    std::shared_ptr<const StaticDocuments> documents;
    if (resources) {
      if (!texts.Load(*resources / "lang" / "texts.tsv")) std::abort();
      documents = std::make_shared<const StaticDocuments>(ReadStaticDocuments(*resources / "gamedata"));
    }
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts, settings, services}, documents);
    engine.LoadScene(kHomeSceneName);
    engine.RunFrame(0.1);
    home = HomeUI::instance;
    if (home == nullptr) std::abort();
  }

  BenchDir dir;
  ManualClock clock{FromUnixSeconds(1'767'225'600)};
  RandomSource random{3};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "bench-device"};
  PrefsStore prefs{dir / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{dir.path(), "", {}, 0.3}};
  HomeUI* home = nullptr;
};

}  // namespace tri::bench
