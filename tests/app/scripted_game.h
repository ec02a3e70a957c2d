#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_session.h"
#include "app/options.h"
#include "core/home_scene.h"
#include "core/loading_scene.h"
#include "localbackend/local_backend.h"
#include "platform/engine/clock.h"
#include "support/temp_dir.h"

namespace tri::test {

// The options of a scripted run on the shipped resources with seed 1: `script` is written to a
// file in `temp`, and the data folder is temp/data.
inline Options ScriptedRunOptions(const TempDir& temp, std::string_view script) {
  const std::filesystem::path file = temp / "play.script";
  std::ofstream(file) << script;
  Options options;
  options.dataDir = temp / "data";
  options.scriptFile = file;
  options.resourcesDir = SourceDir() / "data";
  options.seed = 1;
  return options;
}

// The game's scenes as the executable registers them, with the static game data of the run's
// resources, starting at the loading scene.
inline SceneSetup GameScenesSetup() {
  return [](Engine& engine, GameContext& context) {
    auto documents = std::make_shared<const StaticDocuments>(ReadStaticDocuments(context.resourcesDir / "gamedata"));
    RegisterGameScenes(
        engine,
        HomeContext{engine, *context.backend, context.prefs, context.texts, context.settings, *context.services},
        std::move(documents));
    return std::string(kLoadingSceneName);
  };
}

// The embedded backend over the database a run left, without scripts: to read what it keeps.
// Null (and a test failure) when it does not open.
inline std::unique_ptr<LocalBackend> OpenStoredBackend(const std::filesystem::path& database, const Clock& clock) {
  LocalBackendOptions options;
  options.databaseFile = database;
  auto opened = LocalBackend::Open(options, clock, ScriptTable{});
  EXPECT_TRUE(opened.backend) << opened.error;
  return std::move(opened.backend);
}

}  // namespace tri::test
