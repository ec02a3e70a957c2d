/*
 * Follows an event from the request to its handler and back: how attributes are read, which
 * requests are refused before a handler runs, and what remains when one fails. SetUp registers
 * small handlers, several of which write to a notes table, then opens the backend and signs one
 * player up. Tests send through that player's connection and judge the result by the reply, the
 * pushes and the rows CountNotes finds. Two tests reopen the backend with a login hook, and the
 * last three exercise a ScriptTable with no backend at all.
 */
#include <stdexcept>

#include "localbackend/backend_config.h"
#include "localbackend/sql_database.h"
#include "platform/engine/debug_log.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

// A table the test handlers write to, so a test can see whether a request's writes were kept.
void CreateNotes(ScriptContext& context) {
  // Runs as part of the calling handler's request, so if the first request to need the table
  // fails, the table goes away with its row.
  context.db().Execute("CREATE TABLE IF NOT EXISTS notes (player_id TEXT, note TEXT)");
}

// Reads the database directly, past the request path. A missing table counts as 0 notes, since
// failed requests may have left none behind; -1 means the query gave no row.
int CountNotes(LocalBackend& backend) {
  if (!backend.database().HasTable("notes")) return 0;
  SqlStatement notes = backend.database().Query("SELECT COUNT(*) FROM notes");
  return notes.Next() ? static_cast<int>(notes.Int(0)) : -1;
}

class EventsTest : public BackendTest {
 protected:
  void SetUp() override {
    // Echoes every attribute back with its kind, and the caller.
    scripts.Register("Echo", [](ScriptContext& context) {
      Json data = Json::object();
      data["player"] = context.playerId();
      data["key"] = context.eventKey();
      Json attributes = Json::array();
      for (const auto& attribute : context.attributes().all()) {
        std::visit(
            [&](const auto& value) {
              using T = std::decay_t<decltype(value)>;
              // Names the kind from the C++ type the attribute holds: std::string is a text,
              // std::int32_t an int, and what is left a long. A value that changed kind on the way
              // in would show up here.
              const char* kind = std::is_same_v<T, std::string>    ? "text"
                                 : std::is_same_v<T, std::int32_t> ? "int"
                                                                   : "long";
              attributes.push_back({{"name", attribute.name}, {"kind", kind}, {"value", value}});
            },
            attribute.value);
      }
      data["attributes"] = attributes;
      data["now"] = context.NowMillis();
      return ScriptResult::Data(data);
    });
    // Reads typed attributes the way a game script does.
    scripts.Register("Typed", [](ScriptContext& context) {
      auto name = context.Text("Name");
      auto level = context.Int("Lv");
      auto time = context.Long("Time");
      // Flag may be absent, so it is not part of the check below. If it is present with the wrong
      // kind the request is still refused: the context remembers the failed read and the backend
      // answers with it although the handler returns data.
      auto flag = context.OptionalText("Flag");
      if (!name || !level || !time) return context.AttributeError();
      return ScriptResult::Data({{"Name", *name}, {"Lv", *level}, {"Time", *time}, {"Flag", flag.value_or("-")}});
    });
    scripts.Register("WriteThenRefuse", [](ScriptContext& context) {
      CreateNotes(context);
      context.db().Execute("INSERT INTO notes VALUES ($1, 'refused')", context.playerId());
      // Queued before the refusal, so a test can see that a failed request's pushes are dropped
      // along with its writes.
      context.server().PushScriptMessage(context.playerId(), "NewData", Json::object());
      return ScriptResult::Error(Json{{"KO", "1"}});
    });
    // The return type is spelled out because the body has no return statement; it would otherwise
    // be deduced as void, which is not what a handler returns.
    scripts.Register("WriteThenThrow", [](ScriptContext& context) -> ScriptResult {
      CreateNotes(context);
      context.db().Execute("INSERT INTO notes VALUES ($1, 'thrown')", context.playerId());
      throw std::runtime_error("script fault");
    });
    scripts.Register("WriteThenThrowNonStandard", [](ScriptContext& context) -> ScriptResult {
      CreateNotes(context);
      context.db().Execute("INSERT INTO notes VALUES ($1, 'thrown')", context.playerId());
      // An int is not a std::exception, so a handler for that type alone would let it through.
      throw 42;
    });
    // Writes, then reads an attribute that is missing and answers success all the same.
    scripts.Register("WriteIgnoringAttributes", [](ScriptContext& context) {
      CreateNotes(context);
      context.db().Execute("INSERT INTO notes VALUES ($1, 'careless')", context.playerId());
      (void)context.Text("Missing");
      return ScriptResult::Data();
    });
    scripts.Register("WriteThenBadSql", [](ScriptContext& context) {
      CreateNotes(context);
      context.db().Execute("INSERT INTO notes VALUES ($1, 'before')", context.playerId());
      // Nothing here looks at the outcome of this statement. The request must fail all the same,
      // and the good insert above it must be undone.
      context.db().Execute("INSERT INTO no_such_table VALUES (1)");
      return ScriptResult::Data();
    });
    scripts.Register("Write", [](ScriptContext& context) {
      CreateNotes(context);
      auto note = context.Text("Note");
      if (!note) return context.AttributeError();
      context.db().Execute("INSERT INTO notes VALUES ($1, $2)", context.playerId(), *note);
      return ScriptResult::Data();
    });
    scripts.Register("ReadNotes", [](ScriptContext& context) {
      Json notes = Json::array();
      SqlStatement rows = context.db().Query("SELECT note FROM notes WHERE player_id = $1", context.playerId());
      while (rows.Next()) notes.push_back(rows.Text(0));
      return ScriptResult::Data({{"notes", notes}});
    });
    Open();
    player_id = client->SignUp("linux-events");
  }

  // Owns the connection that client points to. Tests that reopen the backend reset it first and go
  // on with a connection of their own, since client is then no longer valid.
  std::unique_ptr<TestConnection> client_storage;
  TestConnection* client = nullptr;
  std::string player_id;

 private:
  // Adds the connection to the fixture's Open. The backend has to be open first, because the
  // connection is made from it.
  void Open() {
    BackendTest::Open();
    client_storage = std::make_unique<TestConnection>(*backend);
    client = client_storage.get();
  }
};

TEST_F(EventsTest, RoundTripKeepsEveryAttributeKindAndOrder) {
  // The clock starts at 1,767,225,600,000 ms, so 1.5 seconds later the handler must read
  // 1,767,225,601,500. The half second shows that the time is not cut to whole seconds.
  clock.AdvanceSeconds(1.5);
  BackendEvent event("Echo");
  event.SetString("Ver", "1.05").SetInt("Lv", -7).SetLong("Time", 9'000'000'000LL).SetString("Empty", "");
  // The largest int and the smallest long, where a narrower or floating-point step on the way
  // would lose the value.
  event.SetInt("Max", 2'147'483'647).SetLong("Min", INT64_MIN);
  const Json reply = client->Event(event);
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json& data = reply["scriptData"];
  EXPECT_EQ(data["player"], player_id);
  EXPECT_EQ(data["key"], "Echo");
  EXPECT_EQ(data["now"], 1'767'225'601'500LL) << "times are milliseconds of the backend's clock";
  const Json expected = Json::array({
      {{"name", "Ver"}, {"kind", "text"}, {"value", "1.05"}},
      {{"name", "Lv"}, {"kind", "int"}, {"value", -7}},
      {{"name", "Time"}, {"kind", "long"}, {"value", 9'000'000'000LL}},
      {{"name", "Empty"}, {"kind", "text"}, {"value", ""}},
      {{"name", "Max"}, {"kind", "int"}, {"value", 2'147'483'647}},
      {{"name", "Min"}, {"kind", "long"}, {"value", INT64_MIN}},
  });
  // Arrays compare element by element, so this checks the order of the attributes as well as their
  // kinds and values.
  EXPECT_EQ(data["attributes"], expected);
}

TEST_F(EventsTest, TypedReadersAcceptTheRightKinds) {
  BackendEvent event("Typed");
  event.SetString("Name", "Ana").SetInt("Lv", 12).SetInt("Time", 5000);  // an int reads as a long
  const Json reply = client->Event(event);
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  // Flag was not sent, so the handler's default of "-" comes back and no error is raised.
  EXPECT_EQ(reply["scriptData"], (Json{{"Name", "Ana"}, {"Lv", 12}, {"Time", 5000}, {"Flag", "-"}}));
}

TEST_F(EventsTest, MissingOrWrongKindAttributesAnswerAClearError) {
  // One attribute is wrong in each case, so the error can name just that one. A text of digits
  // such as "12" is not converted to a number.
  const struct {
    BackendEvent event;
    std::string error;
  } cases[] = {
      {BackendEvent("Typed").SetInt("Lv", 1).SetLong("Time", 2), "missing attribute Name"},
      {BackendEvent("Typed").SetString("Name", "a").SetString("Lv", "12").SetLong("Time", 2),
       "attribute Lv is a text, not an int"},
      {BackendEvent("Typed").SetString("Name", "a").SetLong("Lv", 12).SetLong("Time", 2),
       "attribute Lv is a long, not an int"},
      {BackendEvent("Typed").SetString("Name", "a").SetInt("Lv", 1).SetString("Time", "2"),
       "attribute Time is a text, not a long"},
      {BackendEvent("Typed").SetString("Name", "a").SetInt("Lv", 1).SetLong("Time", 2).SetInt("Flag", 3),
       "attribute Flag is an int, not a text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Errors(client->Event(c.event)), (Json{{"error", c.error}})) << c.error;
  }
}

TEST_F(EventsTest, MalformedAttributeListsAreRefused) {
  // Builds the request by hand, because these shapes are ones BackendEvent's typed setters would
  // not produce.
  auto request = [](Json attributes) {
    return Json{{"@class", "LogEventRequest"}, {"eventKey", "Echo"}, {"attributes", std::move(attributes)}};
  };
  // In order: a list that is no list, an element that is no object, a missing name, a text given
  // as an int, 3,000,000,000 which is above the int limit of 2,147,483,647, a fraction, an unknown
  // type and a missing value.
  const Json cases[] = {
      request("not a list"),
      request(Json::array({42})),
      request(Json::array({{{"type", "text"}, {"value", "x"}}})),
      request(Json::array({{{"name", "A"}, {"type", "int"}, {"value", "12"}}})),
      request(Json::array({{{"name", "A"}, {"type", "int"}, {"value", 3'000'000'000LL}}})),
      request(Json::array({{{"name", "A"}, {"type", "int"}, {"value", 1.5}}})),
      request(Json::array({{{"name", "A"}, {"type", "date"}, {"value", "x"}}})),
      request(Json::array({{{"name", "A"}, {"type", "text"}}})),
  };
  for (const Json& c : cases) {
    const Json reply = client->Send(c);
    ASSERT_TRUE(IsError(reply)) << c.dump();
    // The wording is left open here; it is enough that the error is a text.
    EXPECT_TRUE(Errors(reply)["error"].is_string()) << reply.dump();
  }
  // A key that is absent and a key that is empty get the same answer.
  EXPECT_EQ(Errors(client->Send({{"@class", "LogEventRequest"}})), (Json{{"eventKey", "REQUIRED"}}));
  EXPECT_EQ(Errors(client->Send({{"@class", "LogEventRequest"}, {"eventKey", ""}})), (Json{{"eventKey", "REQUIRED"}}));
}

TEST_F(EventsTest, UnknownKeyAnswersAnErrorAndIsLogged) {
  ScopedLogCapture log;
  const Json reply = client->Event(BackendEvent("NoSuchEvent"));
  EXPECT_EQ(Errors(reply), (Json{{"error", "unknown event NoSuchEvent"}}));
  EXPECT_TRUE(log.Contains("unknown event NoSuchEvent"));
}

TEST_F(EventsTest, UnknownOrMalformedRequestsAnswerAClearError) {
  const struct {
    Json request;
    std::string error;
  } cases[] = {
      {{{"@class", "DropTablesRequest"}}, "unknown request class DropTablesRequest"},
      {Json::array({1, 2}), "the request is not an object"},
      {{{"eventKey", "Echo"}}, "the request has no class"},
      {{{"@class", 7}}, "the request has no class"},
  };
  for (const auto& c : cases) EXPECT_EQ(Errors(client->Send(c.request)), (Json{{"error", c.error}}));
}

// Checked before the login check and before the text check, both of which walk the request.
TEST_F(EventsTest, RequestNestedTooDeeplyIsRefusedBeforeAnythingReadsIt) {
  // Parsed from text: copying a document this deep would itself recurse.
  const std::string deep = std::string(50'000, '[') + "1" + std::string(50'000, ']');
  // Not signed in, so the depth error on its request cannot depend on having a session.
  TestConnection stranger(*backend);
  const Json refused{
      {"error", "the request is nested deeper than " + std::to_string(BackendLimits{}.jsonDepth) + " levels"}};
  // The expected text takes its number from BackendLimits, so it follows the limit if that
  // changes. The depth used here is 50,000 levels.
  EXPECT_EQ(Errors(stranger.Send(Json::parse(R"({"@class": "AuthenticationRequest", "userName": )" + deep + "}"))),
            refused);
  EXPECT_EQ(Errors(client->Send(
                Json::parse(R"({"@class": "LogEventRequest", "eventKey": "Write", "attributes": )" + deep + "}"))),
            refused);
  // The bare array is not an object either, but the depth error wins over that one.
  EXPECT_EQ(Errors(client->Send(Json::parse(deep))), refused);
  // The second request named the Write handler; no note means it never got that far.
  EXPECT_EQ(CountNotes(*backend), 0);
  // The backend goes on answering.
  EXPECT_FALSE(IsError(client->Event(BackendEvent("Write").SetString("Note", "after"))));
}

TEST_F(EventsTest, TextThatIsNotUtf8IsRefusedAndNothingIsWritten) {
  // The byte C3 opens a two-byte UTF-8 sequence, and the text ends before the second byte.
  const std::string broken = "caf\xC3";  // a sequence cut short
  const Json reply = client->Event(BackendEvent("Write").SetString("Note", broken));
  EXPECT_EQ(Errors(reply), (Json{{"error", "the request holds text that is not UTF-8"}}));
  EXPECT_EQ(CountNotes(*backend), 0);
}

// Every way a request can fail after writing: a refusal, an exception, an attribute it could
// not read, a statement that failed. None of the writes may stay, and nothing is pushed.
TEST_F(EventsTest, RequestThatFailsAfterWritingChangesNothing) {
  ScopedLogCapture log;
  // One good note first, so the table exists and the count to hold is 1. A rollback that took too
  // much would show as 0, one that took too little as 2.
  ASSERT_FALSE(IsError(client->Event(BackendEvent("Write").SetString("Note", "kept"))));
  const struct {
    const char* key;
    Json errors;
  } cases[] = {
      {"WriteThenRefuse", {{"KO", "1"}}},
      {"WriteThenThrow", {{"error", "internal error"}}},
      {"WriteThenThrowNonStandard", {{"error", "internal error"}}},
      {"WriteIgnoringAttributes", {{"error", "missing attribute Missing"}}},
      {"WriteThenBadSql", {{"error", "storage failure"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Errors(client->Event(BackendEvent(c.key))), c.errors) << c.key;
    EXPECT_EQ(CountNotes(*backend), 1) << c.key;
  }
  // WriteThenRefuse pushed a message before it refused, so an empty list shows that the push was
  // discarded.
  EXPECT_TRUE(client->pushes.empty());
  // The detail goes to the log, while the client was told no more than "internal error" or
  // "storage failure".
  EXPECT_TRUE(log.Contains("script fault"));
  EXPECT_TRUE(log.Contains("no_such_table"));

  // The backend goes on answering after each of them.
  const Json reply = client->Event(BackendEvent("ReadNotes"));
  EXPECT_EQ(reply["scriptData"]["notes"], Json::array({"kept"}));
}

TEST_F(EventsTest, ServerWorkThatThrowsIsRolledBackAndTheBackendGoesOn) {
  ScopedLogCapture log;
  ASSERT_FALSE(IsError(client->Event(BackendEvent("Write").SetString("Note", "kept"))));
  const std::string id = player_id;
  // Work passed to Transaction directly, outside any request, is held to the same rule: a throw is
  // caught, logged and rolled back, and the call returns false.
  EXPECT_FALSE(backend->Transaction([&id](ServerApi& server) -> bool {
    server.db().Execute("INSERT INTO notes VALUES ($1, 'thrown')", id);
    throw 42;
  }));
  EXPECT_TRUE(log.Contains("unknown exception"));
  EXPECT_EQ(CountNotes(*backend), 1);
  EXPECT_EQ(client->Event(BackendEvent("ReadNotes"))["scriptData"]["notes"], Json::array({"kept"}));
}

TEST_F(EventsTest, TextWithQuotesAndSqlIsStoredVerbatim) {
  // The length is given because the constructor would otherwise stop at the NUL and keep just
  // "nul". The ten characters are 3, the NUL, and 6.
  const std::string nul_inside("nul\0inside", 10);
  const std::string nasty[] = {
      "Robert'); DROP TABLE players;--",
      "\"double\" and 'single' quotes",
      "100% _like_ wildcards \\ backslash",
      nul_inside,
      "ñandú 🏊 トライアスロン",
  };
  Json expected = Json::array();
  for (const std::string& text : nasty) {
    const Json written = client->Event(BackendEvent("Write").SetString("Note", text));
    // PostgreSQL's texts hold no NUL byte: such a request is refused whole, and nothing of it is
    // kept, rather than stored cut short.
    if (OnPostgres() && text == nul_inside) {
      EXPECT_TRUE(IsError(written));
      continue;
    }
    ASSERT_FALSE(IsError(written)) << text;
    expected.push_back(text);
  }
  const Json reply = client->Event(BackendEvent("ReadNotes"));
  EXPECT_EQ(reply["scriptData"]["notes"], expected);
  // Asks for something that needs the player's record, which the DROP TABLE text would have
  // removed had it been run as SQL.
  EXPECT_FALSE(IsError(client->Send(wire::AccountDetailsRequest()))) << "the players table is still there";
}

TEST_F(EventsTest, WritesOfACommittedEventSurviveAReopen) {
  ASSERT_FALSE(IsError(client->Event(BackendEvent("Write").SetString("Note", "durable"))));
  // The connection belongs to the backend about to be closed, so it is let go before Reopen.
  client_storage.reset();
  Reopen();
  TestConnection again(*backend);
  ASSERT_FALSE(IsError(again.Login("linux-events")));
  EXPECT_EQ(again.Event(BackendEvent("ReadNotes"))["scriptData"]["notes"], Json::array({"durable"}));
}

TEST_F(EventsTest, LoginHookFillsTheScriptDataOfTheReply) {
  client_storage.reset();
  // SetUp opened the backend and signed the player up without a hook; it takes effect with the
  // Reopen below. The clock has not moved, so STime is the starting time.
  scripts.SetAuthenticationHook([](ScriptContext& context) {
    return ScriptResult::Data({{"STime", context.NowMillis()}, {"Player", context.playerId()}});
  });
  Reopen();
  TestConnection again(*backend);
  const Json reply = again.Login("linux-events");
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  EXPECT_EQ(reply["scriptData"], (Json{{"STime", 1'767'225'600'000LL}, {"Player", player_id}}));
}

TEST_F(EventsTest, LoginHookThatRefusesRefusesTheLogin) {
  client_storage.reset();
  scripts.SetAuthenticationHook([](ScriptContext&) { return ScriptResult::Error(Json{{"BLOCKED", true}}); });
  Reopen();
  TestConnection again(*backend);
  EXPECT_EQ(Errors(again.Login("linux-events")), (Json{{"BLOCKED", true}}));
  // A refused login leaves the connection without a player, as if it had never signed in.
  EXPECT_EQ(again.playerId(), "");
}

// Register returns false and adds nothing for a key already taken, an empty key or an empty
// handler, so the size stays 1.
TEST(ScriptTableTest, RegisteringAKeyTwiceKeepsTheFirstHandler) {
  ScopedLogCapture log;
  ScriptTable table;
  EXPECT_TRUE(table.Register("PlainEvent", [](ScriptContext&) { return ScriptResult::Data({{"n", 1}}); }));
  EXPECT_FALSE(table.Register("PlainEvent", [](ScriptContext&) { return ScriptResult::Data({{"n", 2}}); }));
  EXPECT_FALSE(table.Register("", [](ScriptContext&) { return ScriptResult::Data(); }));
  EXPECT_FALSE(table.Register("Empty", nullptr));
  EXPECT_EQ(table.size(), 1u);
  EXPECT_TRUE(log.Contains("PlainEvent"));
}

// The handlers hold references to the table's configuration, so it must outlive the caller's
// and stay where it is when the table moves into the backend.
TEST(ScriptTableTest, KeepsOneCopyOfAConfigurationThatOutlivesTheCallersAndTheTablesMove) {
  ScriptTable table;
  const BackendConfig* kept = nullptr;
  {
    BackendConfig config;
    config.version = "7.25";
    // KeepConfig returns a reference into storage the table owns. The caller's config ends with
    // this block, and the pointer is read after that.
    kept = &table.KeepConfig(config);
    EXPECT_NE(kept, &config);
    EXPECT_EQ(&table.KeepConfig(*kept), kept) << "the table's own configuration is not copied again";
  }
  // moved stays in scope because it now owns what kept points to.
  const ScriptTable moved = std::move(table);
  EXPECT_EQ(kept->version, "7.25");
}

// A configuration handed over is kept as it was made: its lists are the same memory, not copies.
TEST(ScriptTableTest, KeepsAConfigurationHandedOverWithoutCopyingIt) {
  ScriptTable table;
  BackendConfig config;
  config.administrators = {"a", "b"};
  config.events.resize(3);
  // Moving a vector hands over its buffer, while copying allocates a new one, so equal data
  // pointers prove that nothing was copied. Both lists are filled first so that they have a buffer
  // to compare.
  const std::string* administrators = config.administrators.data();
  const ShippedEvent* events = config.events.data();
  const BackendConfig& kept = table.KeepConfig(std::move(config));
  EXPECT_EQ(kept.administrators.data(), administrators);
  EXPECT_EQ(kept.events.data(), events);
  EXPECT_EQ(&table.KeepConfig(kept), &kept) << "a family that keeps it again shares it";
  // Moving the table must leave the kept reference valid, so it is read once more afterwards.
  const ScriptTable moved = std::move(table);
  EXPECT_EQ(kept.administrators, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace tri::test
