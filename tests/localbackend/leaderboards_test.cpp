/*
 * Checks a backend's leaderboards end to end: how scores are posted, ranked, paged, raised and
 * refused. Most tests sign players up over test connections, fire the "Post" script event and read
 * the board back through wire requests, so a value passes through script, server and database
 * before it is compared. Tests of paging, stored fields and raises call the server API inside a
 * backend transaction instead, where returning false makes the transaction fail. Boards and
 * scripts are defined before the backend opens, and connections must be gone before it is
 * reopened. The last test parses dotted short codes with no backend.
 */
#include "localbackend/short_code.h"
#include "localbackend/sql_database.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// Scores come from event scripts, as in the game: "Post" posts its attributes to the board
// named by "Board".
class LeaderboardsTest : public BackendTest {
 protected:
  // The two boards differ in direction as well as field: "Level" puts the highest "Lv" first,
  // "EventT" the lowest "Time". Both are defined, and the script registered, before Open().
  void SetUp() override {
    scripts.DefineLeaderboard("Level", "Lv", LeaderboardOrder::Descending);
    scripts.DefineLeaderboard("EventT", "Time", LeaderboardOrder::Ascending);
    scripts.Register("Post", [](ScriptContext& context) {
      auto board = context.Text("Board");
      if (!board) return context.AttributeError();
      Json fields = Json::object();
      for (const auto& attribute : context.attributes().all()) {
        if (attribute.name == "Board") continue;
        // The visit stores each attribute with the type it was sent in, so an integer stays a JSON
        // number and a string stays a string. The refusal of a text "Lv" further down depends on
        // this.
        std::visit([&](const auto& value) { fields[attribute.name] = value; }, attribute.value);
      }
      auto posted = context.server().PostScore(context.playerId(), *board, fields);
      // A refused post becomes a script error, which is how the tests that expect IsError() from
      // Post() see the server's refusal.
      if (!posted) return ScriptResult::Error(posted.error());
      return ScriptResult::Data({{"improved", posted->improved}, {"entry", posted->entry}});
    });
    Open();
  }

  // A connected player with a display name.
  TestConnection& Player(const std::string& name) {
    // Each connection is held by its own heap object, so a reference returned here stays valid
    // when later calls make the vector grow. Tests keep several of these references at once.
    players.push_back(std::make_unique<TestConnection>(*backend));
    players.back()->SignUp("linux-" + name, name);
    return *players.back();
  }

  // Takes the event by value, so adding "Board" changes only this copy. The reply carries the
  // script's result under "scriptData".
  static Json Post(TestConnection& player, const std::string& board, BackendEvent event) {
    event.SetString("Board", board);
    return player.Event(event);
  }

  // Lists the names in page order, which makes it a check of ranking. The reply must hold "data":
  // indexing a const Json doesn't create a missing key.
  static std::vector<std::string> Names(const Json& page_reply) {
    std::vector<std::string> names;
    for (const Json& entry : page_reply["data"]) names.push_back(entry["userName"]);
    return names;
  }

  // Connections are built on the backend, so a test that reopens it clears this list first. As a
  // member of the derived fixture, the list is destroyed before anything the base class holds.
  std::vector<std::unique_ptr<TestConnection>> players;
};

TEST_F(LeaderboardsTest, DescendingBoardRanksHighestFirstWithFields) {
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  TestConnection& cid = Player("Cid");
  // The posts come in the order 12, 40, 3, which is neither ascending nor descending, so a page in
  // posting order would not pass.
  Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 12).SetString("Flag", "ES"));
  Post(bob, "Level", BackendEvent("Post").SetInt("Lv", 40).SetString("Flag", "FR"));
  Post(cid, "Level", BackendEvent("Post").SetInt("Lv", 3).SetString("Flag", "PT"));

  const Json page = ann.Send(wire::LeaderboardDataRequest("Level", 100));
  ASSERT_FALSE(IsError(page)) << page.dump();
  ASSERT_EQ(page["data"].size(), 3u);
  // Comparing the whole object also shows that an entry holds nothing beyond rank, name, id and
  // the posted fields.
  EXPECT_EQ(page["data"][0],
            (Json{{"rank", 1}, {"userName", "Bob"}, {"userId", bob.playerId()}, {"Lv", 40}, {"Flag", "FR"}}));
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Bob", "Ann", "Cid"}));
  EXPECT_EQ(page["data"][2]["rank"], 3);
}

TEST_F(LeaderboardsTest, AscendingBoardRanksLowestFirstAndTiesByPostOrder) {
  const std::string code = "EventT.Event.3.Temp.5";
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  TestConnection& cid = Player("Cid");
  TestConnection& dee = Player("Dee");
  Post(bob, code, BackendEvent("Post").SetLong("Time", 5000));
  Post(ann, code, BackendEvent("Post").SetLong("Time", 4200));
  // Dee signed up after Cid but posts before her, so the expected Bob, Dee, Cid can come neither
  // from sign-up order nor from names.
  Post(dee, code, BackendEvent("Post").SetLong("Time", 5000));
  Post(cid, code, BackendEvent("Post").SetLong("Time", 5000));

  const Json page = ann.Send(wire::LeaderboardDataRequest(code, 100));
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Ann", "Bob", "Dee", "Cid"}));
  // The three times of 5000 take places 2, 3 and 4 rather than sharing place 2.
  std::vector<int> ranks;
  for (const Json& entry : page["data"]) ranks.push_back(entry["rank"]);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4})) << "ranks count every place, ties included";
}

TEST_F(LeaderboardsTest, LaterPostKeepsTheBetterValue) {
  const std::string code = "EventT.Event.1.Temp.1";
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  Post(ann, code, BackendEvent("Post").SetLong("Time", 3000).SetString("Flag", "ES"));
  // Bob ties with Ann at 3000 and ranks behind her because he posted later. If Ann's own equal
  // post were taken as a new one, she would fall behind him.
  Post(bob, code, BackendEvent("Post").SetLong("Time", 3000));

  // Slower and equal posts keep the entry as it was, fields and tie place included.
  for (long long time : {3500LL, 3000LL}) {
    // "XX" is a marker: were the entry rewritten by a post that is no better, the flag read below
    // would no longer be "ES".
    const Json reply = Post(ann, code, BackendEvent("Post").SetLong("Time", time).SetString("Flag", "XX"));
    EXPECT_EQ(reply["scriptData"]["improved"], false) << time;
    // The reply shows the entry that stands, 3000, and not the time just posted.
    EXPECT_EQ(reply["scriptData"]["entry"]["Time"], 3000) << time;
  }
  Json page = ann.Send(wire::LeaderboardDataRequest(code, 10));
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(page["data"][0]["Flag"], "ES");

  // A faster one replaces it.
  const Json better = Post(bob, code, BackendEvent("Post").SetLong("Time", 2999));
  // 2999 is one below the stored 3000, the smallest whole step that counts as better on an
  // ascending board.
  EXPECT_EQ(better["scriptData"]["improved"], true);
  page = ann.Send(wire::LeaderboardDataRequest(code, 10));
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Bob", "Ann"}));
  ASSERT_EQ(page["data"].size(), 2u) << "one entry per player";
}

TEST_F(LeaderboardsTest, ImprovedEntryIsPushedToItsPlayerOnly) {
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 5));
  Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 4));
  // This is an ASSERT because the lines below index the first push, which must exist. Level 5 is a
  // first entry and counts as an improvement; level 4 is lower on a descending board and does not.
  ASSERT_EQ(ann.pushes.size(), 1u) << "only the post that improved";
  EXPECT_EQ(ann.pushes[0]["@class"], "NewHighScoreMessage");
  EXPECT_EQ(ann.pushes[0]["leaderboardShortCode"], "Level");
  EXPECT_EQ(ann.pushes[0]["entry"]["Lv"], 5);
  EXPECT_EQ(ann.pushes[0]["entry"]["rank"], 1);
  EXPECT_TRUE(bob.pushes.empty());
}

TEST_F(LeaderboardsTest, PageHoldsAtMostTheEntryCountAskedFor) {
  TestConnection& first = Player("P0");
  // Player Pi posts level i, so the expected order is simply P6 down to P0. P0 signs up first but
  // posts last, with the lowest value.
  for (int i = 1; i < 7; ++i) Post(Player("P" + std::to_string(i)), "Level", BackendEvent("Post").SetInt("Lv", i));
  Post(first, "Level", BackendEvent("Post").SetInt("Lv", 0));

  EXPECT_EQ(first.Send(wire::LeaderboardDataRequest("Level", 3))["data"].size(), 3u);
  EXPECT_EQ(first.Send(wire::LeaderboardDataRequest("Level", 100))["data"].size(), 7u);
  EXPECT_EQ(Names(first.Send(wire::LeaderboardDataRequest("Level", 2))), (std::vector<std::string>{"P6", "P5"}));

  // Counts outside the accepted range are refused with an error on the field, not clamped to the
  // nearest allowed value.
  for (int count : {0, -1, 1001}) {
    EXPECT_EQ(Errors(first.Send(wire::LeaderboardDataRequest("Level", count))), (Json{{"entryCount", "INVALID"}}))
        << count;
  }

  // Pages after the first start where the one before ended, and their ranks go on from there.
  auto later = backend->Transaction([](ServerApi& server) {
    std::vector<std::string> names;
    std::vector<std::int64_t> ranks;
    // Left empty, it asks for the page from the top of the board; afterwards it holds the position
    // of the last entry seen.
    std::optional<RankPosition> after;
    // Seven entries at three a page need pages of 3, 3 and 1. The bound of five keeps a cursor
    // that fails to advance from looping forever.
    for (int pages = 0; pages < 5; ++pages) {
      auto page = server.LeaderboardPage("Level", 3, after);
      EXPECT_TRUE(page.ok());
      if (!page) return false;
      for (const auto& entry : page->entries) {
        names.push_back(entry["userName"]);
        ranks.push_back(entry["rank"]);
      }
      if (!page->last) break;
      after = page->last;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"P6", "P5", "P4", "P3", "P2", "P1", "P0"}));
    EXPECT_EQ(ranks, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
    return true;
  });
  EXPECT_TRUE(later);
}

// However the fields were stored, a page shows what the JSON parser makes of them: the plain
// form that posts write and every form that needs the full parser (spaces, escapes, non-ASCII
// text, fractions, big numbers, nesting, duplicates, broken or non-object text).
TEST_F(LeaderboardsTest, PageEntriesCarryTheStoredFieldsAsTheParserReadsThem) {
  // One post makes the board's only row. Each case below then overwrites that row's stored text.
  Post(Player("Ann"), "Level", BackendEvent("Post").SetInt("Lv", 12));
  const char* stored[] = {
      R"({"Lv":12,"Flag":"ES"})",
      R"({"Lv":-7,"Neg0":-0,"Zero":0,"Big":999999999999999999,"Bigger":18446744073709551615})",
      R"({"Huge":123456789012345678901234567890,"Min":-9223372036854775808})",
      R"({"T":12.5,"E":1e3,"F":-2.5E-2})",
      R"({"Lv":1,"Lv":2,"rank":"mine","":3})",
      R"({"Say":"a\"b\\c\u00e9","Name":"Zoë","Ctl":"\n"})",
      R"({ "Lv" : 3 })",
      R"({"Lv":007})",
      R"({"Lv":[1,2],"O":{"x":1},"B":true,"N":null})",
      R"({})",
      R"({"Lv":1)",
      R"({"Lv":1}x)",
      R"({"Lv":})",
      R"({"Lv":-})",
      R"({"Lv":"open)",
      R"([1,2])",
      "\"text\"",
      "",
      "not json",
  };
  for (const char* text : stored) {
    auto checked = backend->Transaction([text](ServerApi& server) {
      // No WHERE clause is needed, as the table holds a single entry. Writing the column directly
      // allows text that a post would not produce, and leaves the rank key alone, so the entry
      // stays in first place.
      server.db().Execute("UPDATE leaderboard_entries SET fields = $1", std::string(text));
      auto page = server.LeaderboardPage("Level", 1);
      EXPECT_TRUE(page.ok());
      if (!page || page->entries.size() != 1) return false;
      const Json& entry = page->entries[0];
      Json expected = Json::object();
      expected["rank"] = 1;
      expected["userName"] = "Ann";
      // The id is copied from the entry under test, so this test does not check it; it is only
      // there to make the two objects comparable.
      expected["userId"] = entry["userId"];
      // With exceptions off, broken text gives a discarded value, which is no object. Such cases
      // therefore expect just rank, name and id, as do arrays, bare strings and empty text.
      const Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (parsed.is_object()) {
        // Stored fields are laid over the server's own, so they win on a clash. For
        // {"Lv":1,"Lv":2,"rank":"mine","":3} the parser keeps the last "Lv", and the entry shows 2
        // with "mine" in place of rank 1.
        for (const auto& [key, value] : parsed.items()) expected[key] = value;
      }
      EXPECT_EQ(entry.dump(), expected.dump()) << text;
      for (const auto& [key, value] : expected.items()) {
        // The dumped text can't tell a signed from an unsigned integer, since both print as 12, so
        // the types are compared separately.
        EXPECT_EQ(entry[key].type(), value.type()) << text << " field " << key;
      }
      return true;
    });
    EXPECT_TRUE(checked) << text;
  }
}

TEST_F(LeaderboardsTest, OwnEntriesForSeveralShortCodes) {
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  Post(bob, "Level", BackendEvent("Post").SetInt("Lv", 30));
  Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 20).SetString("Flag", "ES"));
  Post(ann, "EventT.Event.2.Temp.9", BackendEvent("Post").SetLong("Time", 700));

  // Bob asks about Ann, so the answers must follow the id in the request and not the caller. Of
  // the five codes, one is malformed ("Nope.") and one has no definition ("Unknown").
  const Json reply = bob.Send(wire::LeaderboardsEntriesRequest(
      {"Level", "EventT.Event.2.Temp.9", "EventT.Event.3.Temp.9", "Nope.", "Unknown"}, ann.playerId()));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json& entries = reply["entries"];
  // Ann's 20 stands behind Bob's 30, so her rank is 2 although hers is the only entry returned.
  EXPECT_EQ(entries["Level"],
            (Json{{"rank", 2}, {"userName", "Ann"}, {"userId", ann.playerId()}, {"Lv", 20}, {"Flag", "ES"}}));
  EXPECT_EQ(entries["EventT.Event.2.Temp.9"]["rank"], 1);
  // A board the player has no entry on answers the player without a rank; codes that name no
  // board are absent.
  EXPECT_EQ(entries["EventT.Event.3.Temp.9"], (Json{{"userName", "Ann"}, {"userId", ann.playerId()}}));
  EXPECT_EQ(entries.size(), 3u) << entries.dump();

  const Json nobody = bob.Send(wire::LeaderboardsEntriesRequest({"Level"}, "000000000000000000000000"));
  ASSERT_FALSE(IsError(nobody)) << nobody.dump();
  EXPECT_EQ(nobody["entries"], Json::object()) << "an unknown player has no object anywhere";

  // Naming nobody reads the caller's own entries.
  const Json own = bob.Send(wire::LeaderboardsEntriesRequest({"Level"}, ""));
  EXPECT_EQ(own["entries"]["Level"]["userId"], bob.playerId());
}

TEST_F(LeaderboardsTest, PartitionsAreSeparateBoardsOfOneDefinition) {
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  // The three codes differ from one another in at least one partition value. Bob's 200 and 900
  // both stand because a player's best is kept per full code, not per base.
  Post(ann, "EventT.Event.3.Temp.5", BackendEvent("Post").SetLong("Time", 100));
  Post(bob, "EventT.Event.3.Temp.5", BackendEvent("Post").SetLong("Time", 200));
  Post(bob, "EventT.Event.3.Temp.6", BackendEvent("Post").SetLong("Time", 900));
  Post(ann, "EventT.Event.4.Temp.5", BackendEvent("Post").SetLong("Time", 50));

  EXPECT_EQ(Names(ann.Send(wire::LeaderboardDataRequest("EventT.Event.3.Temp.5", 10))),
            (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Names(ann.Send(wire::LeaderboardDataRequest("EventT.Event.3.Temp.6", 10))),
            (std::vector<std::string>{"Bob"}));
  EXPECT_EQ(Names(ann.Send(wire::LeaderboardDataRequest("EventT.Event.4.Temp.5", 10))),
            (std::vector<std::string>{"Ann"}));
  EXPECT_TRUE(ann.Send(wire::LeaderboardDataRequest("EventT.Event.9.Temp.5", 10))["data"].empty());
}

TEST_F(LeaderboardsTest, UndefinedOrMalformedShortCodesAreRefused) {
  TestConnection& ann = Player("Ann");
  // "Undefined" is well formed but has no definition; the others break the base.name.value form,
  // by a name without a value or an empty part.
  for (const char* code : {"Undefined", "EventT.Event", "EventT..3", ".Level", "Level.", ""}) {
    EXPECT_EQ(Errors(ann.Send(wire::LeaderboardDataRequest(code, 10))), (Json{{"leaderboardShortCode", "INVALID"}}))
        << code;
    // The same codes must fail when posting too, where the error comes back through the script.
    EXPECT_TRUE(IsError(Post(ann, code, BackendEvent("Post").SetInt("Lv", 1)))) << code;
  }
}

TEST_F(LeaderboardsTest, PostsWithoutTheSortFieldOrWithBadFieldsAreRefused) {
  TestConnection& ann = Player("Ann");
  EXPECT_TRUE(IsError(Post(ann, "Level", BackendEvent("Post").SetString("Flag", "ES"))));
  // A string of digits is not converted: the sort field must arrive as a number.
  EXPECT_TRUE(IsError(Post(ann, "Level", BackendEvent("Post").SetString("Lv", "12"))));
  // "Lv" is valid here, so the refusal comes from "rank", a name the page fills in itself.
  EXPECT_TRUE(IsError(Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 1).SetString("rank", "1"))));
  EXPECT_TRUE(ann.Send(wire::LeaderboardDataRequest("Level", 10))["data"].empty());
}

TEST_F(LeaderboardsTest, DisplayNameOfAnEntryFollowsTheAccount) {
  TestConnection& ann = Player("Ann");
  Post(ann, "Level", BackendEvent("Post").SetInt("Lv", 9));
  BackendClient::UserDetails details;
  details.displayName = "Annie";
  ann.Send(wire::ChangeUserDetailsRequest(details));
  // The new name shows on the old entry without another post.
  EXPECT_EQ(Names(ann.Send(wire::LeaderboardDataRequest("Level", 10))), (std::vector<std::string>{"Annie"}));
}

TEST_F(LeaderboardsTest, ChangingTheOrderOfADefinitionReranksItsEntries) {
  Post(Player("Low"), "Level", BackendEvent("Post").SetInt("Lv", 1));
  Post(Player("High"), "Level", BackendEvent("Post").SetInt("Lv", 99));
  // These connections refer to the backend that Reopen() replaces, so they must go first.
  players.clear();
  // The entries were stored while the board was descending. Reopening with the new definition must
  // reorder them as they are, since nobody posts again.
  scripts.DefineLeaderboard("Level", "Lv", LeaderboardOrder::Ascending);
  Reopen();
  TestConnection reader(*backend);
  reader.SignUp("linux-reader");
  EXPECT_EQ(Names(reader.Send(wire::LeaderboardDataRequest("Level", 10))), (std::vector<std::string>{"Low", "High"}));
}

// A backend job's totals: each raise adds to what the board holds, ranks as a better post would
// (the raised entry the newest among equal values), and pushes nothing.
TEST_F(LeaderboardsTest, RaisedTotalsAddUpAndRankLikePostsWithoutPushes) {
  TestConnection& ann = Player("Ann");
  TestConnection& bob = Player("Bob");
  TestConnection& cid = Player("Cid");
  Post(bob, "Level.Temp.1", BackendEvent("Post").SetInt("Lv", 30).SetString("Flag", "FR"));
  Post(cid, "Level.Temp.1", BackendEvent("Post").SetInt("Lv", 25).SetString("Flag", "PT"));
  Post(ann, "Level.Temp.2", BackendEvent("Post").SetInt("Lv", 4).SetString("Flag", "ES"));
  // Taken after Ann's own post, so any push that post caused is already in the baseline and only
  // pushes from raises would change the count.
  const std::size_t pushes = ann.pushes.size();
  auto raise = [&](TestConnection& who, std::vector<std::string> codes, std::int64_t amount) {
    return backend->Transaction(
        [&](ServerApi& server) { return server.RaiseScores(who.playerId(), codes, "Lv", amount, "ES").ok(); });
  };
  // One call raises several boards: Ann goes from no entry to 20 on the first, and from 4 to 24 on
  // the second.
  ASSERT_TRUE(raise(ann, {"Level.Temp.1", "Level.Temp.2"}, 20));
  // This brings Ann to 20 + 10 = 30, equal to Bob, who reached 30 earlier and so stays ahead.
  ASSERT_TRUE(raise(ann, {"Level.Temp.1"}, 10));
  ASSERT_TRUE(raise(cid, {"Level.Temp.1"}, 0)) << "nothing to add";
  EXPECT_EQ(ann.pushes.size(), pushes);

  const Json page = bob.Send(wire::LeaderboardDataRequest("Level.Temp.1", 10));
  ASSERT_FALSE(IsError(page)) << page.dump();
  EXPECT_EQ(Names(page), (std::vector<std::string>{"Bob", "Ann", "Cid"})) << "30 reached first ranks first";
  EXPECT_EQ(page["data"][1]["Lv"], 30);
  EXPECT_EQ(page["data"][1]["Flag"], "ES");
  const Json own = bob.Send(wire::LeaderboardsEntriesRequest({"Level.Temp.1", "Level.Temp.2"}, ann.playerId()));
  EXPECT_EQ(own["entries"]["Level.Temp.1"]["rank"], 2) << "the rank counts follow the raise";
  EXPECT_EQ(own["entries"]["Level.Temp.2"]["Lv"], 24);

  // A board that is not defined, or kept on another field, is refused and the transaction kept
  // from committing.
  EXPECT_FALSE(raise(ann, {"Nope.Temp.1"}, 5));
  // "EventT" is defined, but it sorts by "Time", while the raise names "Lv".
  EXPECT_FALSE(raise(ann, {"EventT.Event.1"}, 5));
  EXPECT_EQ(bob.Send(wire::LeaderboardDataRequest("Level.Temp.1", 10))["data"][0]["Lv"], 30);
}

// A day end's raises gathered and written together rank exactly as the same raises written one
// by one: ties among stored and raised entries, a player raised twice, new entries, a stored
// value that is no whole number, and a crowd of equal totals that splits the rank counts down
// into the entry ids. Each board's page, its fields and every player's own rank must agree.
TEST_F(LeaderboardsTest, BatchedRaisesRankAsRaisesWrittenOneByOne) {
  // "who" is an index into the account ids made below, and also the number in the player's name.
  struct Step {
    int who;
    std::int64_t amount;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<int, Json>> posted;  // who, "Lv", before the raises
    // The order matters: the later of two equal totals ranks behind, and the position in this list
    // becomes the "Flag" that marks which raise wrote an entry.
    std::vector<Step> raises;
  };
  std::vector<Step> crowd;
  for (int i = 0; i < 150; ++i) crowd.push_back({i, 10});
  // Raises 22 different players a second time, in scattered order (0, 77, 4, ...), so they leave
  // the tie at their old total and join a later one.
  for (int i = 0; i < 150; i += 7) crowd.push_back({(i * 11) % 150, 10});
  std::vector<std::pair<int, Json>> crowd_posted;
  // Every third player starts with 0, 10, 20 or 30. After the raises all totals are tens from 10
  // to 50, so 150 players share very few values.
  for (int i = 0; i < 150; i += 3) crowd_posted.push_back({i, (i % 4) * 10});
  const std::vector<Case> cases = {
      {"ties with stored entries", {{0, 30}, {1, 20}, {2, 10}}, {{2, 20}, {3, 30}, {1, 10}, {4, 5}}},
      {"a player raised twice ranks behind those raised between", {}, {{0, 5}, {1, 10}, {0, 5}, {2, 10}}},
      {"a stored value that is no whole number counts from nothing", {{0, 12.5}, {1, 4}}, {{0, 3}, {1, 3}, {0, 20}}},
      {"nothing to add changes nothing", {{0, 8}}, {{0, 0}, {1, -3}}},
      {"a crowd of equal totals", crowd_posted, crowd},
  };

  std::vector<std::string> ids;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    for (int i = 0; i < 150; ++i) {
      auto account = server.CreateAccount("P" + std::to_string(i), "linux-batch-" + std::to_string(i), "pw");
      if (!account) return false;
      ids.push_back(account->playerId);
    }
    return true;
  }));
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const Case& test = cases[c];
    SCOPED_TRACE(test.name);
    // Each case gets two fresh partitions of "Level", so both ways start from empty boards with
    // the same sort rule.
    const std::string one = "Level.Case." + std::to_string(c) + ".Way.one";
    const std::string batch = "Level.Case." + std::to_string(c) + ".Way.batch";
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      for (const auto& [who, value] : test.posted) {
        // Both boards receive the same posts in the same order, so their starting ties are alike.
        for (const std::string& code : {one, batch}) {
          if (!server.PostScore(ids[who], code, Json{{"Lv", value}, {"Flag", "FR"}})) return false;
        }
      }
      return true;
    }));
    for (std::size_t at = 0; at < test.raises.size(); ++at) {
      const Step& step = test.raises[at];
      ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
        return server.RaiseScores(ids[step.who], {one}, "Lv", step.amount, "S" + std::to_string(at)).ok();
      }));
    }
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      // All raises are queued before any is written, and ApplyRaises must leave the batch empty.
      // The single raises above run in a transaction each.
      ScoreRaises raises;
      for (std::size_t at = 0; at < test.raises.size(); ++at) {
        const Step& step = test.raises[at];
        if (!server.QueueRaises(raises, ids[step.who], {batch}, "Lv", step.amount, "S" + std::to_string(at))) {
          return false;
        }
      }
      return server.ApplyRaises(raises).ok() && raises.empty();
    }));

    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      // A page of 1000 is larger than the 150 accounts, so it holds the whole board.
      const auto one_page = server.LeaderboardPage(one, 1000);
      const auto batch_page = server.LeaderboardPage(batch, 1000);
      EXPECT_TRUE(one_page && batch_page);
      if (!one_page || !batch_page) return false;
      EXPECT_EQ(Json(batch_page->entries), Json(one_page->entries));
      // Goes through all accounts, including those with no entry, where both boards must agree
      // that there is none.
      for (const std::string& id : ids) {
        const auto expected = server.LeaderboardEntry(one, id);
        const auto entry = server.LeaderboardEntry(batch, id);
        EXPECT_EQ(entry.has_value(), expected.has_value()) << id;
        if (entry && expected) {
          EXPECT_EQ((*entry)["rank"], (*expected)["rank"]) << id;
        }
      }
      return true;
    }));
  }

  // What the first and third boards hold, spelled out: equal totals in the order they were
  // reached, and the fields of the raise that made each entry.
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    // These codes use positions in the list of cases, so reordering or inserting cases means
    // changing the numbers here.
    const auto ties = server.LeaderboardPage("Level.Case.0.Way.batch", 10);
    const auto unwhole = server.LeaderboardPage("Level.Case.2.Way.batch", 10);
    if (!ties || !unwhole) return false;
    std::vector<std::string> order;
    for (const BackendJson& entry : ties->entries)
      order.push_back(entry["userName"].get<std::string>() + ":" + entry["Lv"].dump() + ":" +
                      entry["Flag"].get<std::string>());
    // P0 holds 30 from its post. P2 reaches it with 10 + 20, then P3 with 0 + 30, then P1 with 20
    // + 10, and P4 ends at 5. P0 was never raised and keeps the "FR" of its post.
    EXPECT_EQ(order, (std::vector<std::string>{"P0:30:FR", "P2:30:S0", "P3:30:S1", "P1:30:S2", "P4:5:S3"}));
    // P0 starts at 12.5, which counts as nothing when raised. The first raise gives 3, no better
    // than 12.5, so the entry stays; the last gives 20, which replaces it. Adding onto the first
    // raise would have shown 23.
    EXPECT_EQ(Json(unwhole->entries[0]),
              (Json{{"rank", 1}, {"userName", "P0"}, {"userId", ids[0]}, {"Lv", 20}, {"Flag", "S2"}}));
    EXPECT_EQ(unwhole->entries[1]["Lv"], 7);
    return true;
  }));
}

// A batch holds raises of one field, and refuses a board it cannot raise before it is written.
TEST_F(LeaderboardsTest, QueuedRaisesAreCheckedAsTheyCome) {
  TestConnection& ann = Player("Ann");
  // The work returns false on purpose, so the transaction is expected to fail even though the
  // first raise was queued.
  EXPECT_FALSE(backend->Transaction([&](ServerApi& server) {
    ScoreRaises raises;
    EXPECT_TRUE(server.QueueRaises(raises, ann.playerId(), {"Level.Temp.1"}, "Lv", 5, "ES").ok());
    // "Time" is the right field for this board, but the batch already holds raises of "Lv".
    EXPECT_FALSE(server.QueueRaises(raises, ann.playerId(), {"EventT.Event.1"}, "Time", 5, "ES").ok());
    EXPECT_FALSE(server.QueueRaises(raises, ann.playerId(), {"Nope.Temp.1"}, "Lv", 5, "ES").ok());
    EXPECT_FALSE(server.QueueRaises(raises, "no-such-player", {"Level.Temp.1"}, "Lv", 5, "ES").ok());
    // The refused raises have not thrown away the one accepted before them.
    EXPECT_FALSE(raises.empty());
    return false;
  }));
  EXPECT_TRUE(ann.Send(wire::LeaderboardDataRequest("Level.Temp.1", 10))["data"].empty()) << "nothing was written";
}

TEST(PartitionedShortCodeTest, ParsesBaseAndPartitions) {
  auto code = PartitionedShortCode::Parse("EventT.Event.3.Temp.5");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->base, "EventT");
  EXPECT_EQ(code->partitions, (std::vector<std::pair<std::string, std::string>>{{"Event", "3"}, {"Temp", "5"}}));
  // Find() gives a pointer that is null for a name the code does not hold, so it is checked before
  // being read.
  ASSERT_TRUE(code->Find("Temp"));
  EXPECT_EQ(*code->Find("Temp"), "5");
  EXPECT_EQ(code->Find("Day"), nullptr);
  // Writing the parsed code out again must give the original text, with the partitions in their
  // order.
  EXPECT_EQ(code->ToString(), "EventT.Event.3.Temp.5");

  auto plain = PartitionedShortCode::Parse("Level");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->partitions.empty());

  // A bad code has an empty part or a partition name with no value after it, as in
  // "EventT.Event.3.Temp".
  for (const char* bad : {"", ".", "EventT.Event", "EventT.Event.3.Temp", "EventT..3", "EventT.Event.", ".a.b"}) {
    EXPECT_FALSE(PartitionedShortCode::Parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace tri::test
