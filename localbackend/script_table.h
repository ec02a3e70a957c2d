#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"
#include "protocol/event_spec.h"

namespace tri {

// What an event script answers: the script data of a successful reply, or the errors document
// of a refused one. A refused request keeps none of its writes.
class ScriptResult {
 public:
  static ScriptResult Data(BackendJson script_data = BackendJson::object());
  // An errors document; a value that is not an object is wrapped as {"error": value}.
  static ScriptResult Error(BackendJson errors);
  static ScriptResult Error(const ApiError& error) { return Error(error.errors); }
  static ScriptResult Message(std::string_view message);

  bool ok() const { return ok_; }
  const BackendJson& document() const { return doc_; }

 private:
  ScriptResult(bool ok, BackendJson doc) : ok_(ok), doc_(std::move(doc)) {}
  bool ok_;
  BackendJson doc_;
};

// The attributes of one event as the client typed them, in the order they were set.
class EventAttributes {
 public:
  using Value = std::variant<std::string, std::int32_t, std::int64_t>;
  struct Attribute {
    std::string name;
    Value value;
  };

  // Reads the request's "attributes" list: objects {"name", "type": "text"|"int"|"long",
  // "value"}. A list of another shape gives nothing and a one-line reason in `error`. A name
  // given twice keeps the last value.
  static std::optional<EventAttributes> FromJson(const BackendJson& list, std::string& error);

  const Value* Find(std::string_view name) const;
  const std::vector<Attribute>& all() const { return attributes_; }

 private:
  std::vector<Attribute> attributes_;
};

// Checks the attributes of an event against its catalogue entry: every required attribute is
// there, and every attribute the entry names has its kind (an int serves for a long, which it
// always fits). Attributes the entry does not name are left to the handler. The reason of the
// first fault ("missing attribute Ver", "attribute Lv is a text, not an int"), or none.
std::optional<std::string> CheckAttributes(const events::EventSpec& spec, const EventAttributes& attributes);

class ScriptContext;
class ScriptTable;
struct BackendConfig;
using ScriptHandler = std::function<ScriptResult(ScriptContext&)>;

// A handler with the catalogue entry of its event; the entry is null for a key outside the
// catalogue (only the protocol's own tests register such keys).
struct ScriptEntry {
  ScriptHandler handler;
  const events::EventSpec* spec = nullptr;
};

// A job the backend runs once a game day has ended, on the backend's clock: the day of the game's
// calendar, which ends when the clock passes 22:00 UTC (GameDayAt). `firstDay` and `lastDay` are
// the ended days it has not run for yet, as game days since 1970-01-01; more than one when the
// backend was not running for a while. It runs in a transaction of its own before the first
// request of the new day; a refusal keeps nothing and leaves the days to the next attempt.
struct DayEnd {
  std::int64_t firstDay = 0;
  std::int64_t lastDay = 0;
};
using DayEndJob = std::function<ApiStatus(ServerApi& server, const DayEnd& days)>;
struct NamedDayEndJob {
  std::string name;
  DayEndJob job;
};

// A family's reset of the player's own values (the player document) when a game day has ended:
// it sets its keys back to their start. A player's resets run at the first request of a new game
// day that reads the player's values (the reload, a video), before its handler does, once however
// many days passed (scripts/shared/day_end_resets.h). A save the game sends after the day's end
// with the values of the day before is therefore still reset by the next reload. A season-end
// reset runs the same way on the first game day of a new month.
using PlayerValuesReset = std::function<void(BackendJson& values)>;
struct NamedPlayerValuesReset {
  std::string name;
  PlayerValuesReset reset;
};

// The rules of a team type that a family of scripts keeps records for (the clubs): `check` runs
// before a team of the type is created, `created` after the team and its founder are stored,
// both in the creation's transaction; an error of either refuses the creation and keeps
// nothing. Teams of a managed type are joined only through their family's events, never by the
// generic team join.
struct TeamTypeRules {
  std::function<ApiStatus(ServerApi& server, std::string_view founder_id, std::string_view team_name)> check;
  std::function<ApiStatus(ServerApi& server, const TeamInfo& team)> created;
};

// What a handler sees of its request: the caller, the attributes, and the backend inside the
// request's transaction.
//
// The attribute readers take note of the first attribute that is missing or of another kind
// than asked; the request then answers that as an error and keeps nothing, whatever the handler
// returns. A handler therefore reads what it needs, returns `AttributeError()` when a reader
// gave nothing, and goes on otherwise.
class ScriptContext {
 public:
  ScriptContext(std::string player_id, std::string event_key, const EventAttributes& attributes, ServerApi& server,
                const ScriptTable& scripts);

  // The authenticated player who sent the request (never empty for an event).
  const std::string& playerId() const { return player_id_; }
  const std::string& eventKey() const { return event_key_; }
  const EventAttributes& attributes() const { return attributes_; }

  std::optional<std::string> Text(std::string_view name);
  std::optional<std::int32_t> Int(std::string_view name);
  // A long, or an int (which always fits).
  std::optional<std::int64_t> Long(std::string_view name);
  // The same for attributes that may be left out: absent gives nothing without a note, but one
  // of another kind is still noted.
  std::optional<std::string> OptionalText(std::string_view name);
  std::optional<std::int32_t> OptionalInt(std::string_view name);
  std::optional<std::int64_t> OptionalLong(std::string_view name);

  bool attributeFailed() const { return attribute_error_.has_value(); }
  // {"error": "missing attribute X"} / {"error": "attribute X is an int, not a text"}.
  ScriptResult AttributeError() const;

  ServerApi& server() const { return server_; }
  SqlDatabase& db() const { return server_.db(); }
  const Clock& clock() const { return server_.clock(); }
  std::int64_t NowMillis() const { return server_.NowMillis(); }
  // The table the handler was registered in, with the other families' day-end resets.
  const ScriptTable& scripts() const { return scripts_; }

 private:
  template <typename T>
  std::optional<T> Read(std::string_view name, bool required);
  void Note(std::string message);

  std::string player_id_;
  std::string event_key_;
  const EventAttributes& attributes_;
  ServerApi& server_;
  const ScriptTable& scripts_;
  std::optional<std::string> attribute_error_;
};

// The event scripts of the backend, one handler per event key, and the leaderboards they post
// to. Each subsystem registers its own in a file of localbackend/scripts/; the backend takes the
// whole table when it opens.
class ScriptTable {
 public:
  // The handler of a catalogue event; the backend checks each request's attributes against the
  // entry before the handler runs. False (and a log line) for an empty handler or a key that has
  // a handler already: two subsystems answering one key is a mistake to see at once, not to
  // settle silently.
  bool Register(const events::EventSpec& spec, ScriptHandler handler);
  // The same by a bare key, checked against the catalogue entry of that key when there is one.
  // Only the backend's own tests register keys this way (keys outside the catalogue among them);
  // the game's scripts always name their event's entry, `Register(events::X, handler)`.
  bool Register(std::string key, ScriptHandler handler);
  const ScriptEntry* Find(std::string_view key) const;
  std::size_t size() const { return handlers_.size(); }
  std::vector<std::string_view> keys() const;

  // A leaderboard the scripts post to; declaring the same short code again replaces it.
  void DefineLeaderboard(std::string short_code, std::string sort_field, LeaderboardOrder order);
  const std::vector<LeaderboardDefinition>& leaderboards() const { return leaderboards_; }

  // Runs after every successful authentication, in its transaction, with the authenticated
  // player and no attributes; its script data becomes the login reply's, and its error refuses
  // the login. Without a hook the login reply carries no script data.
  void SetAuthenticationHook(ScriptHandler hook) { authentication_hook_ = std::move(hook); }
  const ScriptHandler& authenticationHook() const { return authentication_hook_; }

  // The rules of a managed team type; a type given again replaces its rules.
  void ManageTeamType(std::string team_type, TeamTypeRules rules) {
    team_types_[std::move(team_type)] = std::move(rules);
  }
  const TeamTypeRules* ManagedTeamType(std::string_view team_type) const {
    const auto found = team_types_.find(team_type);
    return found == team_types_.end() ? nullptr : &found->second;
  }

  // A day-end job under a name of its own; the backend remembers by that name which days it ran
  // for. False (and a log line) for an empty name or job, or a name taken already.
  bool AddDayEndJob(std::string name, DayEndJob job);
  const std::vector<NamedDayEndJob>& dayEndJobs() const { return day_end_jobs_; }

  // A family's reset of the player's values at the end of each game day, or of each season (the
  // game's month), under a name of its own; the resets of a kind run in the order they were
  // registered, the day's before the season's. False (and a log line) for an empty name or
  // reset, or a name taken already among either kind.
  bool AddDayEndReset(std::string name, PlayerValuesReset reset);
  bool AddSeasonEndReset(std::string name, PlayerValuesReset reset);
  const std::vector<NamedPlayerValuesReset>& dayEndResets() const { return day_end_resets_; }
  const std::vector<NamedPlayerValuesReset>& seasonEndResets() const { return season_end_resets_; }

  // The configuration the handlers answer by, kept by the table for as long as the handlers
  // live (the backend takes both over), so that a handler holds a reference to it rather than a
  // copy of its own. A configuration the table keeps already is returned as it is; any other is
  // copied in once; one handed over is moved in, not copied.
  const BackendConfig& KeepConfig(const BackendConfig& config);
  const BackendConfig& KeepConfig(BackendConfig&& config);

 private:
  bool Add(std::string key, ScriptEntry entry);
  bool AddReset(std::vector<NamedPlayerValuesReset>& resets, std::string name, PlayerValuesReset reset);

  std::map<std::string, ScriptEntry, std::less<>> handlers_;
  std::vector<NamedDayEndJob> day_end_jobs_;
  std::vector<NamedPlayerValuesReset> day_end_resets_;
  std::vector<NamedPlayerValuesReset> season_end_resets_;
  std::vector<LeaderboardDefinition> leaderboards_;
  ScriptHandler authentication_hook_;
  std::map<std::string, TeamTypeRules, std::less<>> team_types_;
  std::vector<std::shared_ptr<const BackendConfig>> configs_;
};

}  // namespace tri
