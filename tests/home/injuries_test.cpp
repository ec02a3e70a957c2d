/*
 * Checks the injuries of an athlete: the roll that causes one, the harder re-injury, the
 * countdown, the cure, and the way through save and reload. An injury lives in the preference
 * store as a start time under the key of its duration class, plus the kind under TypeLesion; the
 * time left follows from start, class and the home screen's clock. Tests prepare a player with
 * Athlete(), place an injury in the past with RunningInjury(), and compare the store, the buttons
 * and the countdown text.
 */
#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/home_ui.h"
#include "protocol/events/core.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class Injuries : public HomeFixture {
 protected:
  Injuries() {
    texts.Set("Oh No!", "English", "Oh no!");
    texts.Set("compitiendo", "English", "racing");
    texts.Set("entrenando", "English", "training");
    // [Type] is filled with the racing or training word. In the two-digit keys below, the kind
    // comes first and the duration class second.
    texts.Set("Lesion41", "English", "Hurt again while [Type]");
    for (int k = 1; k <= 4; ++k) texts.Set("Lesion" + std::to_string(k), "English", "Injury " + std::to_string(k));
    for (int k = 1; k <= 3; ++k) {
      for (int d = 1; d <= 3; ++d) {
        texts.Set("Lesion" + std::to_string(k) + std::to_string(d), "English",
                  "Kind " + std::to_string(k) + " for class " + std::to_string(d));
      }
    }
  }

  HomeUI& Athlete(const char* level, const char* tired) {
    if (home_ == nullptr) home_ = &StartHome();
    HomeUI& home = *home_;
    LoadPlayer(home, TestStart());
    // The cases share one home screen, so the injury, the improvements and the reward panel of the
    // case before are cleared away. CalcTired() runs after lvTired is set, so that what it derives
    // matches the new tiredness.
    home.ClearLesion();
    home.caches.ImproveUnlock.reset();
    home.player.lvNivel = level;
    home.player.lvTired = tired;
    home.CalcTired();
    if (home.scene.RewardPanel != nullptr) home.scene.RewardPanel->SetActive(false);
    return home;
  }
  static void WithImprovement16(HomeUI& home, int level) {
    Json improves = Json::array();
    // Improvement 16 sits at index 15, so the array needs all sixteen entries; the others stay at
    // level 0.
    for (int i = 0; i < 16; ++i) improves.push_back({{"Level", i == 15 ? level : 0}});
    home.caches.ImproveUnlock = ScriptData(Json{{"Improves", improves}});
  }
  // Starts an injury of class `duration_class` that began `ago` seconds before now.
  void RunningInjury(HomeUI& home, int duration_class, int kind, std::int64_t ago) {
    // The start is taken from the clock at activation, so the clock goes back, the injury starts,
    // and the clock returns. Moving it back to the present last leaves the injury `ago` seconds
    // old.
    home.STime -= std::chrono::seconds{ago};
    home.ActivateLesion(duration_class, kind);
    home.STime += std::chrono::seconds{ago};
  }
  // -1 means the key is absent and 0 that no injury of this class runs; otherwise it is the start
  // time.
  std::int64_t Start(int j) { return prefs.GetLong("ActivateLesion" + std::to_string(j), -1); }
  int ShownButton() {
    int shown = 0;
    // Gives the kind whose button is shown, 0 for none, and -1 once a second one is visible.
    for (int k = 1; k <= 4; ++k) {
      if (Shown("LesionButton" + std::to_string(k))) shown = shown == 0 ? k : -1;
    }
    return shown;
  }

 private:
  HomeUI* home_ = nullptr;
};

// The roll takes the engine's random source: a twin source on the same seed tells the draws.
TEST_F(Injuries, TheRollInjuresFromTheTirednessLimitOrOnTheBandsLuckyNumber) {
  struct Case {
    const char* tired;
    int improvement16;  // -1: no improvement document
    bool certain;
  };
  const Case cases[] = {
      {"1200", -1, true},   // 12 shown units reach the limit of 12
      {"1199", -1, false},  // 1 in 99
      {"1200", 1, false},   // improvement 16 raises the limit to 13
      {"1300", 1, true},   {"1201", -1, true},
  };
  for (const Case& c : cases) {
    int injured = 0;
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
      HomeUI& home = Athlete("40", c.tired);
      if (c.improvement16 >= 0) WithImprovement16(home, c.improvement16);
      // The twin must draw in the same order as the roll: lucky number, duration class, kind. The
      // lucky number is drawn even when tiredness makes the injury certain, and leaving it out
      // would shift the two later draws.
      RandomSource twin(seed);
      random.Seed(seed);
      const bool lucky = twin.Range(1, home.vitals.lesionmax - 1) == home.vitals.lesionfound;
      home.isLesion();
      const bool expected = c.certain || lucky;
      ASSERT_EQ(home.haveLesion(), expected) << c.tired << " seed " << seed;
      if (!expected) {
        EXPECT_EQ(home.player.lvTired, c.tired);
        EXPECT_FALSE(home.scene.RewardPanel->activeSelf());
        continue;
      }
      ++injured;
      const int duration_class = twin.Range(1, 3);
      const int kind = twin.Range(1, 3);
      EXPECT_EQ(Start(duration_class), home.Current());
      EXPECT_EQ(prefs.GetLong("TypeLesion"), kind);
      EXPECT_EQ(ShownButton(), kind);
      EXPECT_EQ(home.player.lvTired, "0");
      EXPECT_EQ(TextOf("TiredText"), "0.00");
      EXPECT_TRUE(home.scene.RewardPanel->activeSelf());
      EXPECT_EQ(TextOf("RewardTituloText"), "Oh no!");
      EXPECT_EQ(TextOf("RewardsBText"), "Injury " + std::to_string(kind));
      EXPECT_EQ(TextOf("RewardsText"), "Kind " + std::to_string(kind) + " for class " + std::to_string(duration_class));
      EXPECT_EQ(Find("RewardsButton")->GetComponent<Image>()->sprite, "Kesu/Lesion" + std::to_string(kind));
      // A class lasts its number times four hours: class 2 gives 2 * 4 * 3600 = 28800 seconds.
      EXPECT_FLOAT_EQ(home.vitals.trsecondsle, static_cast<float>(duration_class * 4 * 3600));
    }
    if (c.certain) {
      EXPECT_EQ(injured, 60) << c.tired;
    }
  }
}

TEST_F(Injuries, NoRollBelowLevel40BeforeTheGameStartsOrDuringAnInjury) {
  // 5000 is 50 shown units, far above the limit of 12, so tiredness alone would injure; the level,
  // the start flag and the running injury must each hold the roll back.
  HomeUI& low = Athlete("39", "5000");
  low.isLesion();
  EXPECT_FALSE(low.haveLesion());
  low.player.lvNivel = "40";
  low.flags.isStart = false;
  low.isLesion();
  EXPECT_FALSE(low.haveLesion());

  HomeUI& hurt = Athlete("45", "5000");
  RunningInjury(hurt, 1, 2, 0);
  hurt.isLesion();
  EXPECT_EQ(Start(1), hurt.Current());
  EXPECT_EQ(prefs.GetLong("TypeLesion"), 2);
  EXPECT_EQ(hurt.player.lvTired, "5000");
  // The re-injury roll needs a running injury.
  HomeUI& fit = Athlete("45", "5000");
  fit.isReLesion(5);
  EXPECT_FALSE(fit.haveHardLesion());
}

TEST_F(Injuries, AReinjuryReplacesTheInjuryAndRunsTwelveHoursFromItsStart) {
  HomeUI& home = Athlete("45", "1300");
  RunningInjury(home, 1, 3, 3 * 3600);  // a 4-hour injury with one hour left
  // The argument picks the word in the message: 4 gives racing, 5 training. The new injury starts
  // now, and the hour left of the old one is not added.
  home.isReLesion(4);
  ASSERT_TRUE(home.haveHardLesion());
  EXPECT_FALSE(home.haveLesion());
  EXPECT_EQ(Start(4), home.Current());
  EXPECT_EQ(prefs.GetLong("TypeLesion"), 4);
  EXPECT_EQ(ShownButton(), 4);
  EXPECT_EQ(TextOf("RewardsText"), "Hurt again while racing");
  EXPECT_EQ(TextOf("RewardsBText"), "Injury 4");
  home.isReLesion(5);  // no second re-injury
  EXPECT_EQ(Start(4), home.Current());

  Frame(0);
  EXPECT_EQ(TextOf("TimeLesionText"), "12:00:00");
  // 719 of the 720 minutes have passed. The text shows the two minutes that were left one frame
  // earlier, and the next minute ends the injury.
  Frames(719, 60);
  EXPECT_EQ(TextOf("TimeLesionText"), "00:02:00");
  EXPECT_TRUE(home.haveHardLesion());
  Frame(60);
  EXPECT_FALSE(home.haveHardLesion());
  EXPECT_EQ(prefs.GetLong("TypeLesion", -1), 0);
  EXPECT_FALSE(Shown("TimeLesionText"));
  EXPECT_EQ(ShownButton(), 0);

  HomeUI& training = Athlete("45", "1300");
  RunningInjury(training, 2, 1, 0);
  training.isReLesion(5);
  EXPECT_EQ(TextOf("RewardsText"), "Hurt again while training");
}

TEST_F(Injuries, TheCureTakesFourHoursOffAndEndsAShorterRest) {
  struct Case {
    int duration_class;
    std::int64_t ago;
    std::int64_t left;  // 0: the injury is over
  };
  // Classes 1 to 3 last 4, 8 and 12 hours, and class 4 lasts 12 as well. Class 2 after 2 hours
  // keeps 8 - 2 - 4 = 2 hours; after 4 hours 8 - 4 - 4 = 0 remain, and zero counts as over.
  const Case cases[] = {
      {2, 2 * 3600, 2 * 3600}, {3, 2 * 3600, 6 * 3600},
      {4, 2 * 3600, 6 * 3600}, {1, 0, 0},  // a 4-hour injury always ends
      {2, 4 * 3600, 0},
  };
  for (const Case& c : cases) {
    HomeUI& home = Athlete("45", "0");
    RunningInjury(home, c.duration_class, 1, c.ago);
    const std::int64_t start = Start(c.duration_class);
    home.RedLesion();
    if (c.left == 0) {
      EXPECT_EQ(Start(c.duration_class), 0) << c.duration_class;
      EXPECT_FALSE(Shown("TimeLesionText"));
      EXPECT_EQ(ShownButton(), 0);
      continue;
    }
    // The cure moves the stored start back rather than keeping a shortened length, so the time
    // left can still be worked out from start and class.
    EXPECT_EQ(Start(c.duration_class), start - 4 * 3600) << c.duration_class;
    EXPECT_FLOAT_EQ(home.vitals.trsecondsle, static_cast<float>(c.left));
    EXPECT_EQ(home.vitals.TimeLesionFin, home.STime + std::chrono::seconds{c.left});
    EXPECT_EQ(ShownButton(), 1);
  }

  // Without an injury the cure does nothing.
  HomeUI& fit = Athlete("45", "0");
  fit.RedLesion();
  // The starts read 0, not the -1 of an absent key, because Athlete() has already cleared them.
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(Start(j), 0);
}

TEST_F(Injuries, AnEndedInjuryLeavesNoStartNoKindAndNothingShown) {
  HomeUI& home = Athlete("45", "0");
  RunningInjury(home, 3, 2, 60);
  Frame();
  EXPECT_TRUE(Shown("TimeLesionText"));
  home.ClearLesion();
  EXPECT_FALSE(home.haveLesion());
  EXPECT_EQ(prefs.GetLong("TypeLesion", -1), 0);
  EXPECT_FALSE(Shown("TimeLesionText"));
  EXPECT_EQ(ShownButton(), 0);
}

// The state save carries the start keys, so the reload after a restart picks the countdown up.
TEST_F(Injuries, TheCountdownGoesOnFromTheSavedStartAfterARestart) {
  HomeUI& home = Athlete("45", "0");
  home.catalogues.trainCounter = 4;  // the save writes the start keys along the trainings
  home.ActivateLesion(2, 2);
  const std::int64_t start = home.Current();
  home.SaveExits("NoExit", "0");
  const RecordedRequest* saved = backend.LastRequest(events::SaveExits.key);
  ASSERT_NE(saved, nullptr);
  // The start keys travel as JSON text inside the first attribute. The parsed object is later
  // handed back unchanged as the load's reply, which closes the round trip.
  const Json active = Json::parse(std::get<std::string>(saved->attributes[0].value));
  EXPECT_EQ(active["ActivateLesion2"], start);
  EXPECT_EQ(active["TypeLesion"], 2);

  // Three hours later, on a device whose store lost the injury.
  home.ClearLesion();
  home.STime += std::chrono::hours{3};
  home.flags.Cload = false;
  backend.Reply(events::LoadExits.key, Json{{"player_Data", {{"playerNivel", "45"}}}, {"player_Active", active}});
  home.LoadExits(false);
  // Frames of zero length let the reply arrive without moving the clock, so 8 - 3 = 5 hours must
  // be left to the second.
  Frames(2, 0);
  EXPECT_EQ(Start(2), start);
  EXPECT_TRUE(Shown("LesionButton2"));
  EXPECT_EQ(TextOf("TimeLesionText"), "05:00:00");
}

}  // namespace
}  // namespace tri::test
