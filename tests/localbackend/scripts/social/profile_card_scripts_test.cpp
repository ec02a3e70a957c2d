/*
 * Drives the Profile3 event against a running test backend and compares the fields of the card in
 * the reply. SetUp registers the script and defines the leaderboards before Open, then signs up
 * Ann and Bob, whose ids serve both for writing and for looking up. The tests put data straight
 * into the stores through Store, which runs a whole block of writes in one transaction, and then
 * read it back through Card over a player's connection. Entry depends on the shared season, so the
 * season has to be set before the first call.
 */
#include "localbackend/scripts/social/profile_card_scripts.h"

#include <memory>
#include <string>

#include "localbackend/scripts/competitions/event_store.h"
#include "localbackend/scripts/core/state_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/training/trial_store.h"
#include "localbackend/server_calendar.h"
#include "platform/text/numbers.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class ProfileCardScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterProfileCardScripts(scripts, BackendConfig{});
    // Only the card's own scripts are registered, so the test defines the boards it posts to.
    // Times rank lowest first and points highest first, which is what puts Ann's 55 points second
    // behind Bob's 80.
    scripts.DefineLeaderboard(std::string(kTrialTimeBoard), std::string(kTrialTimeField), LeaderboardOrder::Ascending);
    scripts.DefineLeaderboard(std::string(kSeasonPointsBoard), std::string(kSeasonPointsField),
                              LeaderboardOrder::Descending);
    Open();
    ann = std::make_unique<TestConnection>(*backend);
    annId = ann->SignUp("ann-card", "Ann");
    bob = std::make_unique<TestConnection>(*backend);
    bobId = bob->SignUp("bob-card", "Bob");
  }

  // Gives a null Json when the reply has no ProfileData, so callers assert is_object before they
  // read fields. The check is an EXPECT because gtest's ASSERT macros work only in functions
  // returning void.
  Json Card(TestConnection& viewer, const std::string& name) {
    const Json reply = viewer.Event(BackendEvent(events::Profile3).SetString("Name", name));
    EXPECT_FALSE(IsError(reply)) << reply.dump();
    return reply["scriptData"].value("ProfileData", Json());
  }

  // Runs `write` in one request's transaction, which it must not fail.
  template <typename Write>
  void Store(Write write) {
    // The status that `write` returns becomes the transaction's verdict as a bool, so its error
    // text is not shown. A failed ASSERT leaves only Store; the test that called it carries on.
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) { return static_cast<bool>(write(server)); }));
  }

  // An entry of the player's to an event of this season, resolved at `pos` when above 0.
  ApiStatus Entry(ServerApi& server, const std::string& player, int event, int pos) {
    // Time and flag are the same for each entry, since the card's event counts are tested by
    // position alone. With `pos` 0 the entry is added and left unresolved.
    EventRaceEntry entry;
    entry.playerId = player;
    entry.season = season;
    entry.eventId = event;
    entry.hundredths = 6000;
    entry.full = "0";
    entry.flag = "ES";
    const ApiResult<bool> added = AddEventEntry(server.db(), entry, server.NowMillis());
    if (!added) return added.error();
    if (pos == 0) return Done{};
    // The same entry, now with its position, is handed on, so player, season and event are those
    // just added.
    entry.pos = pos;
    return ResolveEntry(server.db(), entry);
  }

  std::unique_ptr<TestConnection> ann, bob;
  std::string annId, bobId;
  // Set inside the first test's transaction and read by Entry; it stays 0 in tests that add no
  // entries.
  int season = 0;
};

TEST_F(ProfileCardScriptsTest, TheCardCountsWhatThePlayerDidAndHolds) {
  Store([&](ServerApi& server) -> ApiStatus {
    // Taken from the server's own clock, with January 2026 as season 1. It must come first,
    // because the entries and the name of the points board below are built from it.
    season = CalendarAt(server.NowMillis(), 2026, 1).season;
    // Trainings 4 and 2 tie on runs: the lower id is the favourite; "Train04" names no training.
    const SavedStateTexts texts{
        "{}", "{}", "{}",
        R"({"TrainC": 17, "Train2": 6, "Train4": 6, "Train9": 5, "Train04": 9, "TrialC": 4, "Trial7": 3, "Trial1": 1})"};
    if (!WriteSavedState(server.db(), annId, texts, server.NowMillis())) return StorageError(server.db());
    // The player values are part of the saved state: written after it.
    if (auto written = WritePlayerDocument(server, annId,
                                           Json{{"playerFlag", "ES"},
                                                {"playerFans", "120"},
                                                {"Age", 40},
                                                {"Avatar", "Face3"},
                                                {"BAvatar", "Back1"},
                                                {"PAvatar", "Pants2"}});
        !written) {
      return written;
    }
    // Trial 3: Ann holds the world record; trial 5: Bob is faster, but only Ann runs for her flag.
    for (const auto& [trial, player, time, flag] :
         {std::tuple{3, annId, 5000, "ES"}, std::tuple{3, bobId, 5100, "ES"}, std::tuple{5, annId, 7000, "ES"},
          std::tuple{5, bobId, 6900, "MX"}}) {
      // Each time goes to two boards, the trial's own and the one for that trial and flag. Any
      // failed post is returned, which fails the whole transaction and with it the test.
      if (auto posted = PostTrialTime(server, TrialBoardCode(trial), player, time, flag); !posted) return posted;
      if (auto posted = PostTrialTime(server, TrialFlagBoardCode(trial, flag), player, time, flag); !posted) {
        return posted;
      }
    }
    // Pairs of event and final position: a first, a third and a fifth place, and one entry still
    // unresolved.
    for (const auto& [event, pos] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 5}, std::pair{4, 0}}) {
      if (auto entered = Entry(server, annId, event, pos); !entered) return entered;
    }
    // Points are kept on a board for each season: for season 1 the name ends in ".Temp.1". Bob's
    // higher score is there so that Ann's place is not simply the first.
    const std::string points = std::string(kSeasonPointsBoard) + ".Temp." + ToText(season);
    if (auto posted = server.PostScore(annId, points, Json{{"Points", 55}}); !posted) return posted.error();
    if (auto posted = server.PostScore(bobId, points, Json{{"Points", 80}}); !posted) return posted.error();
    return Done{};
  });

  // The event's Name may be a player id or a display name, and both must lead to the same card.
  for (const std::string& name : {annId, std::string("Ann")}) {
    const Json card = Card(*bob, name);
    ASSERT_TRUE(card.is_object()) << name;
    EXPECT_EQ(card["Online"], true) << "Ann saved a moment ago";
    EXPECT_EQ(card["Avatar"], "Face3");
    EXPECT_EQ(card["BAvatar"], "Back1");
    // CAvatar was never written, and it arrives as an empty text instead of being left out.
    EXPECT_EQ(card["CAvatar"], "");
    EXPECT_EQ(card["Fans"], "120");
    EXPECT_EQ(card["Age"], 40);
    // 17 is the stored total and also 6 + 6 + 5, so the 9 runs under "Train04" are not part of it.
    EXPECT_EQ(card["TrainC"], 17);
    EXPECT_EQ(card["TrialC"], 4);
    EXPECT_EQ(card["FavTrain"], "Train2");
    EXPECT_EQ(card["FavTrial"], "Trial7");
    // Only trial 3 is a world record for Ann, as Bob's 6900 beats her 7000 on trial 5. Both trials
    // are national records, because Bob's 6900 went to the MX board.
    EXPECT_EQ(card["TRM"], 1);
    EXPECT_EQ(card["TRN"], 2);
    // All four entries count here, the unresolved one too. The fifth place appears in none of the
    // three podium counts that follow.
    EXPECT_EQ(card["EventC"], 4);
    EXPECT_EQ(card["Eve1C"], 1);
    EXPECT_EQ(card["Eve2C"], 0);
    EXPECT_EQ(card["Eve3C"], 1);
    // Posted as the number 55 but sent as text, while the place in TPos is a number.
    EXPECT_EQ(card["Points"], "55");
    EXPECT_EQ(card["TPos"], 2);
    for (const char* flag : {"AreFriends", "WaitingFriends", "DeclineFriends", "PRequest"}) {
      EXPECT_EQ(card[flag], false) << flag;
    }
    // The keys themselves must be missing: contains would also be true for a null value.
    for (const char* absent : {"Liga", "Group", "WTT"}) EXPECT_FALSE(card.contains(absent)) << absent;
  }
  // Only the clock moves and Ann sends nothing more, so the change comes from the time since her
  // last save.
  clock.Advance(std::chrono::minutes(16));
  EXPECT_EQ(Card(*bob, "Ann")["Online"], false);
}

// Bob has signed up and done nothing else. Counts fall back to the number 0, Fans and Points to
// the text "0" and the favourites to an empty text, while Age and TPos are left out.
TEST_F(ProfileCardScriptsTest, ANewPlayersCardHasNothingCountedAndNoAgeOrSeasonPlace) {
  const Json card = Card(*ann, bobId);
  ASSERT_TRUE(card.is_object());
  for (const char* count : {"TrainC", "TrialC", "TRM", "TRN", "EventC", "Eve1C", "Eve2C", "Eve3C"}) {
    EXPECT_EQ(card[count], 0) << count;
  }
  EXPECT_EQ(card["Fans"], "0");
  EXPECT_EQ(card["Points"], "0");
  EXPECT_EQ(card["FavTrain"], "");
  EXPECT_EQ(card["FavTrial"], "");
  EXPECT_FALSE(card.contains("Age"));
  EXPECT_FALSE(card.contains("TPos"));
}

// A completions document that is no JSON object (stored by an old game) leaves the counts at 0
// and the card still shows.
TEST_F(ProfileCardScriptsTest, ADamagedCompletionsDocumentCountsAsNone) {
  Store([&](ServerApi& server) -> ApiStatus {
    // The fourth text is an array cut off in the middle, so it does not even parse. Store requires
    // the write to succeed, which leaves it to the card's reading to cope with the text.
    if (!WriteSavedState(server.db(), annId, {"{}", "{}", "{}", "[1, 2"}, server.NowMillis())) {
      return StorageError(server.db());
    }
    return Done{};
  });
  const Json card = Card(*bob, annId);
  ASSERT_TRUE(card.is_object());
  EXPECT_EQ(card["TrainC"], 0);
  EXPECT_EQ(card["FavTrain"], "");
}

}  // namespace
}  // namespace tri::test
