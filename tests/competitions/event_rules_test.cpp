/*
 * Checks the competition rules as plain functions, mostly as tables of inputs and expected
 * results: rewards, calendar rows, the countdown, the badge, and event titles, posters and lists.
 * The tests build their own records and pass in small text and trial lookups, so no home screen or
 * backend takes part. Calendar rows and event lists refer to events by their place in the list
 * passed in, so the order in which a test pushes its records decides the numbers it expects.
 */
#include "competitions/event_rules.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/text/numbers.h"

namespace tri {
namespace {

// The number formatter handed to EstimateRewards, giving bare digits so that the table needs no
// separators. nearbyint follows the current rounding mode, by default with halves going to the
// even neighbour, so 2.5 becomes 2.
std::string Plain(double value) { return ToText(static_cast<std::int64_t>(std::nearbyint(value))); }

TEST(RewardEstimate, IndividualAndClubFigures) {
  struct Case {
    int type, position;
    float prestige, reputation;
    RewardEstimate want;
  };
  // Type 1 fills four figures and type 2 two; the others stay blank because they do not apply. A
  // position of 0 or below is different: the figures that apply are still written, as "0".
  const Case cases[] = {
      {1, 3, 1.0f, 2.0f, {"", "117336", "102", "138", "71"}},
      {1, 1, 2.0f, 1.0f, {"", "133654", "126", "170", "85"}},
      {1, 0, 2.0f, 1.0f, {"", "0", "0", "0", "0"}},
      {1, -4, 2.0f, 1.0f, {"", "0", "0", "0", "0"}},
      {2, 2, 1.5f, 0.0f, {"150804", "", "", "", "62"}},
      {2, 1, 2.0f, 0.0f, {"217532", "", "", "", "93"}},
      {2, 0, 2.0f, 0.0f, {"0", "", "", "", "0"}},
  };
  for (const Case& c : cases) {
    const RewardEstimate got = EstimateRewards(c.type, c.position, c.prestige, c.reputation, Plain);
    // Has to stand before the checks, as it names the table row just in failures raised after it
    // in the same scope.
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " position " << c.position);
    EXPECT_EQ(got.rgold, c.want.rgold);
    EXPECT_EQ(got.gold, c.want.gold);
    EXPECT_EQ(got.xp, c.want.xp);
    EXPECT_EQ(got.fans, c.want.fans);
    EXPECT_EQ(got.points, c.want.points);
  }
}

TEST(RewardEstimate, ResolutionPrizesByPlace) {
  // The last argument is the place. These prizes come back as numbers, before any formatter, and
  // are compared exactly, so a rounding step that moves one of them by a single unit fails here.
  const EventPrizes second = IndividualEventPrizes(2, 3, 2);
  EXPECT_EQ(second.gold, 193639);
  EXPECT_EQ(second.exp, 139);
  EXPECT_EQ(second.fans, 190);
  EXPECT_EQ(second.points, 99);
  const EventPrizes tenth = IndividualEventPrizes(3, 5, 10);
  EXPECT_EQ(tenth.gold, 169649);
  EXPECT_EQ(tenth.exp, 88);
  EXPECT_EQ(tenth.fans, 122);
  EXPECT_EQ(tenth.points, 66);
}

TEST(RewardEstimate, TypedPositionTakesOnlyWholeNumbers) {
  // Text that is not a whole number in int range gives 0, the same as an empty field: "2.5" is not
  // cut to 2 and 99999999999 does not wrap. Outer spaces are dropped and a minus sign is kept, so
  // callers can still receive a negative position.
  const std::pair<const char*, int> cases[] = {{"3", 3},   {"  7 ", 7}, {"", 0},           {"2.5", 0},
                                               {"abc", 0}, {"-2", -2},  {"99999999999", 0}};
  for (const auto& [text, want] : cases) EXPECT_EQ(TypedPosition(text), want) << text;
}

TEST(CompetitionCalendar, MonthCycleAndRelaxAllowance) {
  // The cycle is (month - 1) % 4 + 1, so June gives 5 % 4 + 1 = 2.
  const int cycles[] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(MonthCycle(month), cycles[month - 1]) << month;
  // The allowance stays at 28 through age 18, falls with each year from 19, and rests at 3 from 24
  // on.
  const std::pair<int, int> ages[] = {{15, 28}, {18, 28}, {19, 20}, {20, 16}, {21, 12},
                                      {22, 8},  {23, 5},  {24, 3},  {40, 3}};
  for (const auto& [age, allowed] : ages) EXPECT_EQ(RelaxAllowance(age), allowed) << age;
  // Shown as the allowance less the used count, which may go below 0.
  EXPECT_EQ(RelaxAllowance(19) - 20, 0);
  EXPECT_EQ(RelaxAllowance(24) - 5, -2);
}

TEST(CompetitionCalendar, IconsByTrialAndDiscipline) {
  // Ids 1 to 32 form four bands of eight, tested at both ends: 8 is still swimming, 9 already
  // cycling. From 33 to 44 the four icons come round again in shorter bands. Ids outside, 0 and
  // 45, give an empty name, not a default icon.
  const std::pair<int, std::string_view> trials[] = {{1, "Swim-cuadro2"},
                                                     {8, "Swim-cuadro2"},
                                                     {9, "Cycling-cuadro2"},
                                                     {16, "Cycling-cuadro2"},
                                                     {17, "Running-cuadro2"},
                                                     {24, "Running-cuadro2"},
                                                     {25, "Combinadas-cuadro2"},
                                                     {32, "Combinadas-cuadro2"},
                                                     {33, "Swim-cuadro2"},
                                                     {35, "Swim-cuadro2"},
                                                     {36, "Cycling-cuadro2"},
                                                     {39, "Running-cuadro2"},
                                                     {42, "Combinadas-cuadro2"},
                                                     {44, "Combinadas-cuadro2"},
                                                     {45, ""},
                                                     {0, ""}};
  for (const auto& [id, icon] : trials) EXPECT_EQ(TrialIcon(id), icon) << id;
  EXPECT_EQ(DisciplineIcon(4), "Combinadas-cuadro2");
  EXPECT_EQ(DisciplineIcon(5), "");
}

std::shared_ptr<EventsManager> MakeEvent(int id, int day, int trial) {
  auto event = std::make_shared<EventsManager>();
  event->idEvent = id;
  event->dia = day;
  event->idTrial = trial;
  return event;
}

// Returns the key as its own text, so an expected "Trial14" shows which key was looked up.
std::string Echo(std::string_view key) { return std::string(key); }

TEST(CompetitionCalendar, RegularRowsCountASixthEventButShowFive) {
  RecordList<EventsManager> events;
  // Positions 0 to 5 on day 1 carry trials 10 to 15, so the fifth and last one shown is trial 14.
  for (int k = 0; k < 6; ++k) events.push_back(MakeEvent(k + 1, 1, 10 + k));
  events.push_back(MakeEvent(7, 2, 3));
  auto trial = std::make_shared<TrialManager>();
  trial->trialtype = 2;
  // The lookup has no record for trial 3, the event of day 2, and gives one shared record of type
  // 2 for other ids. That type is what image[0] holds.
  const auto rows = RegularCalendarRows(
      events, [&](int id) { return id == 3 ? std::shared_ptr<TrialManager>() : trial; }, Echo);
  ASSERT_EQ(rows.size(), 28u);
  EXPECT_EQ(rows[0].Msg[4], "Trial14");
  // type2 is one more than the day's number of events: 6 + 1 here, and 0 + 1 on the empty last
  // day.
  EXPECT_EQ(rows[0].type2, 7);
  EXPECT_EQ(rows[0].image[0], 2);
  // The next day starts its positions after all six.
  EXPECT_EQ(rows[1].id, 6);
  EXPECT_EQ(rows[1].Msg[0], "Trial3");
  EXPECT_EQ(rows[1].image[0], 0);  // no trial record: no icon
  EXPECT_EQ(rows[1].Msg[1], "");
  // id is the position at which the day's events would start; all 7 events come before the last
  // day.
  EXPECT_EQ(rows[27].id, 7);
  EXPECT_EQ(rows[27].type2, 1);
}

TEST(CompetitionCalendar, ClubRowsByCycleWithShortCatalogue) {
  RecordList<EventClubsManager> events;
  for (int k = 0; k < 4; ++k) {
    auto event = std::make_shared<EventClubsManager>();
    event->idEvent = k + 1;
    event->idTrial = 20 + k;
    events.push_back(event);
  }
  // An empty text for the second event in cycle 4 forces the fallback name, which is built from
  // its trial, 21.
  const TextLookup text = [](std::string_view key) { return key == "EventC24" ? std::string() : std::string(key); };
  const auto rows = ClubCalendarRows(events, 4, text);
  ASSERT_EQ(rows.size(), 28u);
  // The key is the event number followed by the cycle, so event 1 in cycle 4 asks for EventC14.
  // Row 0 takes three events, in slots 0, 2 and 4, which leaves event 4 at position 3 to open row
  // 1.
  EXPECT_EQ(rows[0].Msg[0], "EventC14");
  EXPECT_EQ(rows[0].Msg[2], "Club Individual Event: Trial21");
  EXPECT_EQ(rows[0].image[4], 22);
  EXPECT_EQ(rows[1].id, 3);
  EXPECT_EQ(rows[1].Msg[0], "EventC44");
  // Positions past the catalogue stay empty rather than read past it.
  EXPECT_EQ(rows[1].Msg[2], "");
  EXPECT_EQ(rows[27].Msg[0], "");
}

// The month is fixed to March, which has more than 28 days, so the evening of the 28th can count
// as the game's 29th without leaving the month.
UtcTime At(int day, int hour, int minute, int second) {
  using namespace std::chrono;
  return UtcTime{sys_days{year{2026} / 3 / day} + hours{hour} + minutes{minute} + seconds{second}};
}

TEST(EventCountdown, EndsWhenTheServerClockPasses22) {
  // Time left until 22:00: 10:15:30 plus 11:44:30. From 22:00 on, the target is 22:00 of the next
  // day, so 22:30 leaves 23h 30m.
  EXPECT_EQ(EventCountdown(At(5, 10, 15, 30), true), "11h 44m 30s");
  EXPECT_EQ(EventCountdown(At(5, 21, 0, 0), true), "01h 00m 00s");
  EXPECT_EQ(EventCountdown(At(5, 22, 30, 0), true), "23h 30m 00s");
  // The 28th at 22:30 is the 29th of the game: the events countdown stops, another keeps counting.
  EXPECT_EQ(EventCountdown(At(28, 22, 30, 0), true), "-");
  EXPECT_EQ(EventCountdown(At(28, 22, 30, 0), false), "23h 30m 00s");
  EXPECT_EQ(EventCountdown(At(28, 21, 59, 59), true), "00h 00m 01s");
}

TEST(EventsBadge, ShowsOnlyOnCompetitionDaysFromLevel10WithoutEntry) {
  // Day 28 and level 10 are the last values that still show the badge; 29 and 9 lie one step past
  // them. A false flag hides it even at level 30.
  EXPECT_TRUE(EventsBadgeShown(28, true, 10));
  EXPECT_FALSE(EventsBadgeShown(29, true, 10));
  EXPECT_FALSE(EventsBadgeShown(5, true, 9));
  EXPECT_FALSE(EventsBadgeShown(5, false, 30));
}

TEST(EventRows, SpecialTitlesAndPosters) {
  struct Case {
    int wc, type1, type2, reputation;
    std::string key;
    bool upper;
    std::string poster;
  };
  // The wc flag decides the title first: the same event is EWCT with it and EWC17 without. An
  // event with no types and reputation 1 falls back to its trial's own key and is not put in
  // capitals. The poster takes type2 when set, else type1, else the type passed to EventPoster,
  // here 3.
  const Case cases[] = {
      {1, 4, 0, 1, "EWCT", true, "Kesu/Eventos/Cartel4"},    {0, 4, 0, 1, "EWC17", true, "Kesu/Eventos/Cartel4"},
      {0, 2, 13, 3, "EWC17", true, "Kesu/Eventos/Cartel13"}, {0, 2, 13, 4, "EWC", true, "Kesu/Eventos/Cartel13"},
      {0, 0, 0, 2, "EWC", true, "Kesu/Eventos/Cartel3"},     {0, 0, 0, 1, "ETrial17", false, "Kesu/Eventos/Cartel3"},
  };
  for (const Case& c : cases) {
    EventsManager event;
    event.idTrial = 17;
    event.wc = c.wc;
    event.type1 = c.type1;
    event.type2 = c.type2;
    event.reputation = c.reputation;
    const SpecialTitle title = EventSpecialTitle(event);
    EXPECT_EQ(title.key, c.key) << c.type1 << "/" << c.type2 << "/" << c.reputation;
    EXPECT_EQ(title.upper, c.upper);
    EXPECT_EQ(EventPoster(event, 3), c.poster);
  }
  EXPECT_EQ(UpperTitle("Copa mundial"), "COPA MUNDIAL");
}

TEST(EventRows, KindsTodayPastAndMonth) {
  RecordList<EventsManager> events;
  // Two events a day put day 1 at positions 0 and 1, day 2 at 2 and 3, day 3 at 4 and 5, with ids
  // 10, 11, 20, 21, 30 and 31.
  for (int day = 1; day <= 3; ++day) {
    for (int k = 0; k < 2; ++k) events.push_back(MakeEvent(day * 10 + k, day, 1));
  }
  const ScriptData mine(nlohmann::ordered_json{{"EventID", 10}});
  // The optional separates having no list at all from having one; this list names event 10 alone.
  const std::optional<DocumentList> resolved = DocumentList{mine};

  // Kind 0 lists today's events, last first. Kind 1 lists the days before today: just those in the
  // resolved list, or all of them when the last argument is true. Without a resolved list and with
  // that flag false, nothing is listed.
  EXPECT_EQ(EventListRows(0, 2, 10, events, resolved, false).positions, (std::vector<int>{3, 2}));
  EXPECT_EQ(EventListRows(1, 3, 10, events, resolved, false).positions, (std::vector<int>{0}));
  EXPECT_EQ(EventListRows(1, 3, 10, events, resolved, true).positions, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(EventListRows(1, 3, 10, events, std::nullopt, false).positions, (std::vector<int>{}));
  // One level under the gate: the build says so itself, so an empty list for this reason differs
  // from a day without events.
  const EventListBuild gated = EventListRows(0, 2, 9, events, resolved, false);
  EXPECT_TRUE(gated.below_level);
  EXPECT_TRUE(gated.positions.empty());
  // The whole month at any level, counting the events before today.
  const EventListBuild month = EventListRows(2, 3, 1, events, resolved, false);
  EXPECT_EQ(month.positions.size(), 6u);
  EXPECT_EQ(month.before_today, 4);
  EXPECT_EQ(EventListRows(2, 31, 1, events, resolved, false).before_today, 6);
}

}  // namespace
}  // namespace tri
