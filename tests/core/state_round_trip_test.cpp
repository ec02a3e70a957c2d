// The reload and the save over the game's own client and the embedded backend: what one run
// saves, the next run gets back, and a second device that takes the account ends the first.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/all_scripts.h"
#include "platform/backend/protocol_client.h"
#include "platform/engine/clock.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/localization/localization_table.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/settings/settings.h"
#include "support/temp_dir.h"

namespace tri::test {
namespace {

// Runs the home screen against a backend opened in the same process and checks that state saved by
// one run is restored in another. The fixture owns the clock, engine and backend, which outlive
// the runs; a run brings its own store, client and home object. A test signs a run in with Start,
// changes values, calls SaveExits and runs frames so the reply can arrive. A later run begins with
// an empty store, so what it gets back came through the backend.
constexpr const char* kPassword = "pass-1234";
constexpr const char* kAccount = "linux-dev42";

class StateRoundTrip : public ::testing::Test {
 protected:
  // One run of the game on one device: its own store and client, over the shared backend.
  struct Run {
    // The initialisers follow the order of the members: the client needs the transport, and the
    // home screen needs the client, store and services. The object is added to the active scene,
    // so one must be loaded.
    Run(StateRoundTrip& test, const std::string& device)
        : folder(),
          prefs(folder / "prefs.db"),
          services(test.engine, ServicesConfig{folder.path(), "", {}, 0.3}),
          transport(test.backend->Connect()),
          client(*transport, test.engine, "Linux", device),
          object(test.engine.activeScene()->Add("Home-" + device)),
          home(object.AddComponent<HomeUI>(
              HomeContext{test.engine, client, prefs, test.texts, test.settings, services})) {
      // The save loops over the trainings, so TrainStart2 travels only because trainCounter
      // reaches 2.
      home.catalogues.trainCounter = 2;
      home.catalogues.trialCounter = 1;
      home.catalogues.improveCounter = 1;
    }
    // Ends the object, and the home screen on it, while the store, client and services it was
    // given still exist; the scene would otherwise keep it past them.
    ~Run() { object.DestroyImmediate(); }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    TempDir folder;
    PrefsStore prefs;
    PlatformServices services;
    std::unique_ptr<LocalTransport> transport;
    ProtocolClient client;
    GameObject& object;
    HomeUI& home;
  };

  StateRoundTrip() {
    texts.Set("OtherLogin", "English", "Opened elsewhere");
    engine.app().version = "1.05";
    engine.RegisterScene("RoundTrip", [](Scene&) {});
    engine.LoadScene("RoundTrip");
    LocalBackendOptions options;
    options.databaseFile = backendFolder / "backend.db";
    options.passwordRounds = 50;
    ScriptTable scripts;
    RegisterAllScripts(scripts, BackendConfig{});
    // The backend shares the fixture's clock, so advancing it moves server time and game time
    // together.
    auto opened = LocalBackend::Open(options, clock, std::move(scripts));
    EXPECT_TRUE(opened.backend) << opened.error;
    backend = std::move(opened.backend);
  }

  void Frames(int count = 3) {
    for (int i = 0; i < count; ++i) {
      clock.AdvanceSeconds(0.05);
      engine.RunFrame(0.05);
    }
  }

  // Signs the run in and leaves it as the player load does: the player's values, a login token
  // of its own, the server clock, and the first reload answered.
  void Start(Run& run, bool first_ever, const std::string& token) {
    bool done = false;
    if (first_ever) {
      run.client.Register("Ana", kAccount, kPassword, [&](const RegistrationReply& r) { done = !r.hasErrors; });
    } else {
      run.client.Authenticate(kAccount, kPassword, [&](const AuthenticationReply& r) { done = !r.hasErrors; });
    }
    Frames();
    ASSERT_TRUE(done);
    HomeUI& home = run.home;
    home.STime = clock.Now();
    // Starting values that the reload must replace: a second run still showing 100 coins would
    // have restored nothing.
    home.player.lvCoins = "100";
    home.player.lvNivel = "1";
    home.player.lvEnergy = "10";
    home.player.lvMaxEnergy = "10";
    // Stored before the reload and later sent with a save as ActiveLog; the tests give the two
    // runs different tokens.
    WriteKey(run.prefs, keys::ActiveLog, token);
    home.LoadExits(false);
    Frames();
    // A save is sent only when isStart and Cload both hold, and Cload needs the answered reload.
    home.flags.isStart = true;
    ASSERT_TRUE(home.flags.Cload);
  }

  ScopedLogCapture log;
  ManualClock clock{FromUnixSeconds(1'773'144'000)};  // 2026-03-10 12:00 UTC
  RandomSource random{7};
  Engine engine{clock, random};
  TempDir backendFolder;
  LocalizationTable texts;
  Settings settings;
  std::unique_ptr<LocalBackend> backend;
};

// The stored 200 s bring the first point; with a step of 600 s the other 7300 s hold twelve more,
// so 3 becomes 16.
TEST_F(StateRoundTrip, WhatOneRunSavesTheNextGetsBackWithTheEnergyOfTheTimeAway) {
  {
    Run first(*this, "dev42");
    Start(first, true, "111");
    HomeUI& home = first.home;
    home.player.lvCoins = "2750";
    home.player.lvNivel = "7";
    home.player.lvEnergy = "3";
    home.player.lvMaxEnergy = "16";
    home.vitals.TimeDeltaLife = std::chrono::seconds(200);
    WriteKey(first.prefs, keys::TrainStart(2), home.Current() - 90);
    WriteKey(first.prefs, keys::OnExit, home.Current());
    home.SaveExits(kExitSaveKey, "0");
    Frames();
    EXPECT_FALSE(home.flags.dontsave);
  }
  // Two hours and five minutes later, on a wiped device store.
  clock.AdvanceSeconds(7500);
  Run second(*this, "dev42");
  Start(second, false, "222");
  EXPECT_EQ(second.home.player.lvCoins, "2750");
  EXPECT_EQ(second.home.player.lvNivel, "7");
  EXPECT_EQ(second.home.player.lvEnergy, "16");  // 3 + 13 points, up to the maximum
  // Fifteen frames add 0.75 s in this test, under one whole second, so the difference between the
  // runs is expected to be exactly 7500.
  EXPECT_EQ(second.prefs.GetLong("TrainStart2"), second.home.Current() - 7500 - 90);
}

// An hour is 3600 s, 40 % more makes 5040, and a sixtieth of that is 84, so tiredness falls from
// 500 to 416.
TEST_F(StateRoundTrip, AnHourAwayTakesTheRestOfThatHourOffTheTiredness) {
  {
    Run first(*this, "dev42");
    Start(first, true, "111");
    first.home.player.lvTired = "500";
    WriteKey(first.prefs, keys::OnExit, first.home.Current());
    first.home.SaveExits(kExitSaveKey, "0");
    Frames();
  }
  clock.AdvanceSeconds(3600);
  Run second(*this, "dev42");
  Start(second, false, "222");
  // An hour's rest with no recovery improvement: (3600 + 40 %) / 60 hundredths.
  EXPECT_EQ(second.home.player.lvTired, "416");
  ASSERT_TRUE(second.home.caches.ImproveUnlock.has_value());
  EXPECT_EQ(second.home.player.lvMaxEnergy, "10");  // level 1 without energy improvements
}

TEST_F(StateRoundTrip, TheClaimedShareRewardAndTheAcceptedTermsComeBackOnAnotherStore) {
  // The panel belongs to the shared scene and outlives the first run, so its last state shows that
  // the second reload did not leave it open.
  GameObject& terms = engine.activeScene()->Add("TermPanel");
  terms.SetActive(false);
  {
    Run first(*this, "dev42");
    Start(first, true, "111");
    EXPECT_EQ(first.home.player.CanClaim, "0");
    EXPECT_TRUE(terms.activeSelf()) << "a new player has not accepted the terms";
    first.home.AcceptTerm();
    first.home.ClaimShare();
    Frames();
    // The save carries Terms only when the stored value is 1, so this must hold before SaveExits.
    ASSERT_EQ(ReadKey(first.prefs, keys::Terms), 1);
    first.home.SaveExits("NoExit", "0");
    Frames();
  }
  clock.AdvanceSeconds(60);
  Run second(*this, "dev42");
  Start(second, false, "222");
  EXPECT_EQ(second.home.player.CanClaim, "1");
  EXPECT_FALSE(terms.activeSelf());
}

// The runs overlap here and differ in both device and login token. The first saves before the
// second, so the account's last save is from dev43 when the first reloads.
TEST_F(StateRoundTrip, ASecondDeviceThatSavesEndsTheFirstAtItsNextReload) {
  Run first(*this, "dev42");
  Start(first, true, "111");
  first.home.SaveExits("NoExit", "0");
  Frames();

  Run second(*this, "dev43");
  Start(second, false, "222");
  second.home.SaveExits("NoExit", "0");
  Frames();

  // The first device returns from the background.
  first.home.LoadExits(false);
  Frames();
  EXPECT_FALSE(first.home.flags.isStart);
  EXPECT_TRUE(first.home.flags.dontsave);
  EXPECT_EQ(first.prefs.size(), 0u);
  // The second plays on.
  second.home.LoadExits(false);
  Frames();
  EXPECT_TRUE(second.home.flags.isStart);
  EXPECT_TRUE(second.home.flags.Cload);
}

}  // namespace
}  // namespace tri::test
