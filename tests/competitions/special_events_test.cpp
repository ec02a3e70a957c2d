/*
 * Covers the special event rules at two depths: SpecialEventRows and SpecialRunPrice alone, then a
 * start through HomeUI with a backend that holds its answer back.
 */
#include <gtest/gtest.h>

#include <string>

#include "competitions/special_events.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/competitions.h"
#include "support/home_fixture.h"

namespace tri {
namespace {

using namespace test;

RecordList<Events21Manager> Catalogue() {
  RecordList<Events21Manager> events;
  // Both events reach day 12 with the base 7 added, but through different fields: event 1 by dia1
  // and event 2 by dia2.
  for (auto [id, d1, d2] : {std::tuple{1, 5, 9}, std::tuple{2, 3, 5}}) {
    auto event = std::make_shared<Events21Manager>();
    event->idEvent = id;
    event->idTrial = 12;
    event->dia1 = d1;
    event->dia2 = d2;
    event->dia3 = 1;
    event->dia4 = 1;
    events.push_back(event);
  }
  return events;
}

TEST(SpecialEvents, TheListFollowsLevelRaceDayAndMonthCycle) {
  struct Case {
    int kind, day, cycle;
    double level;
    std::vector<int> positions;
    bool below;
  };
  const Case cases[] = {
      {0, 12, 1, 24, {}, true},      // level 24 sees none at all
      {0, 12, 1, 25, {0}, false},    // January: dia1 5 + 7
      {0, 12, 2, 25, {1}, false},    // February: dia2 5 + 7
      {0, 13, 1, 25, {}, false},     // no event that day
      {2, 13, 1, 25, {1, 0}, false}  // any other kind lists every event, last first
  };
  for (const Case& c : cases) {
    // A level below 25 sets below_level, while a day without races gives an empty list with the
    // flag off, so the two cases can be told apart.
    const SpecialEventListBuild build = SpecialEventRows(c.kind, c.day, c.cycle, c.level, Catalogue());
    EXPECT_EQ(build.positions, c.positions) << c.day << "/" << c.cycle;
    EXPECT_EQ(build.below_level, c.below);
  }
}

TEST(SpecialEvents, FourRunsAreFreeThenEachCostsTwentyFiveMore) {
  // From counter 1 on, the price is the counter times 25; 0 and below cost nothing.
  const std::pair<int, std::int64_t> cases[] = {{-3, 0}, {0, 0}, {1, 25}, {3, 75}};
  for (auto [counter, price] : cases) EXPECT_EQ(SpecialRunPrice(counter), price) << counter;
}

class SpecialRuns : public HomeFixture {};

TEST_F(SpecialRuns, NoSecondStartWhileARunWaitsForItsReply) {
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  auto trial = std::make_shared<TrialManager>();
  trial->idTrial = 12;
  trial->trialtype = 4;
  trial->mediatime = 8361;
  trial->factor = 219.96f;
  home.catalogues.TrialAData = {trial};
  home.player.lvPCoins = "100";
  backend.NeverReply(events::EventT21.key);
  const RecordList<Events21Manager> events = Catalogue();
  // Nothing has raised the counter yet, so this run is free and goes out without a confirmation.
  home.CheckLiga21(*events[0]);
  ASSERT_EQ(backend.Count(events::EventT21.key), 1);
  const auto sent = backend.LastRequest(events::EventT21.key);
  EXPECT_EQ(sent->AttributeNames(),
            (std::vector<std::string>{"Time", "Flag", "Temp", "Event", "Pres", "Rep", "Trial", "Day"}));
  // The price would still be the old one: the start does nothing until the reply.
  WriteKey(home.prefs(), keys::E21Cost, 2);
  home.CheckLiga21(*events[0]);
  home.StartE21();
  EXPECT_EQ(backend.Count(events::EventT21.key), 1);
  EXPECT_EQ(home.player.lvPCoins, "100");
}

}  // namespace
}  // namespace tri
