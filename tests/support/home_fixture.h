#pragma once

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/home_scene.h"
#include "core/home_ui.h"
#include "platform/backend/scripted_backend.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "support/dates.h"
#include "support/temp_dir.h"

namespace tri::test {

// 2026-03-10 12:00:00 UTC: the device clock every home test starts from.
inline UtcTime TestStart() {
  return UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 10}} + std::chrono::hours{12};
}

// A game of its own for one case of a table (a fixture's members serve one game only): its
// clock, engine, scripted backend, store and services. Start builds the home scene over them,
// with the fixture's texts and settings; its start-up runs in the next frame.
class CaseGame {
 public:
  CaseGame(LocalizationTable& texts, Settings& settings, UtcTime start, const char* version = "1.05")
      : clock(start), texts_(texts), settings_(settings) {
    engine.app().version = version;
  }
  void Start() {
    RegisterGameScenes(engine, HomeContext{engine, backend, prefs, texts_, settings_, services});
    engine.LoadScene(kHomeSceneName);
  }
  // Frames of 0.1 s that leave the clock where it is.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(0.1);
  }
  GameObject* Find(std::string_view name) { return engine.activeScene()->FindIncludingInactive(name); }

  ManualClock clock;
  RandomSource random{1};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "Dev42"};
  PrefsStore prefs;
  TempDir data;
  PlatformServices services{engine, ServicesConfig{data.path(), "", {}, 0.3}};

 private:
  LocalizationTable& texts_;
  Settings& settings_;
};

// The home scene over a manual clock, a scripted backend, a store in a temporary folder and the
// simulated services, with texts of its own so that a test can tell each message apart.
class HomeFixture : public ::testing::Test {
 protected:
  HomeFixture() {
    settings.accountPassword = "pass-1234";
    settings.pushAppId = "push-app";
    settings.rewardedAdUnitId = "rewarded-unit";
    settings.storePageLink = "https://store.example/triathlon";
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"No Internet", "No connection"},
                                                                    {"OtherLogin", "Opened elsewhere"},
                                                                    {"New Version", "Update the game"},
                                                                    {"ServerClosed", "Closed from [Time] until [End]"},
                                                                    {"ConfirmQuit", "Quit?"},
                                                                    {"dias", " days "},
                                                                    {"GooglePlay", "Sign in"}}) {
      texts.Set(key, "English", text);
    }
    engine.app().version = "1.05";
  }

  ~HomeFixture() override = default;

  HomeContext Context(BackendClient& client) { return HomeContext{engine, client, prefs, texts, settings, services}; }

  // Builds the home scene and runs the frame in which its start-up runs.
  HomeUI& StartHome() { return StartHome(backend); }
  HomeUI& StartHome(BackendClient& client) {
    RegisterGameScenes(engine, Context(client));
    engine.LoadScene(kHomeSceneName);
    Frame();
    return *HomeUI::instance;
  }

  // The state a loaded player leaves: the frame loop, the pause and the quit then do their work.
  void LoadPlayer(HomeUI& home, UtcTime server_time) {
    home.flags.isStart = true;
    home.flags.Cload = true;
    home.STime = server_time;
    home.player.lvEnergy = "10";
    home.player.lvMaxEnergy = "10";
  }

  void Frame(double seconds = 0.1) {
    clock.AdvanceSeconds(seconds);
    engine.RunFrame(seconds);
  }
  void Frames(int count, double seconds = 0.1) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  GameObject* Find(std::string_view name) { return engine.activeScene()->FindIncludingInactive(name); }
  bool Shown(std::string_view name) {
    GameObject* object = Find(name);
    return object != nullptr && object->activeInHierarchy();
  }
  std::string TextOf(std::string_view name) {
    GameObject* object = Find(name);
    if (object == nullptr || object->GetComponent<Text>() == nullptr) return "<none>";
    return object->GetComponent<Text>()->text;
  }

  ScopedLogCapture log;
  ManualClock clock{TestStart()};
  RandomSource random{7};
  Engine engine{clock, random};
  ScriptedBackend backend{engine, "Linux", "Dev42"};
  TempDir data;
  PrefsStore prefs{data / "prefs.db"};
  LocalizationTable texts;
  Settings settings;
  PlatformServices services{engine, ServicesConfig{data.path(), "", {}, 0.3}};
};

}  // namespace tri::test
