#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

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

class ScriptContext;
using ScriptHandler = std::function<ScriptResult(ScriptContext&)>;

// What a handler sees of its request: the caller, the attributes, and the backend inside the
// request's transaction.
//
// The attribute readers take note of the first attribute that is missing or of another kind
// than asked; the request then answers that as an error and keeps nothing, whatever the handler
// returns. A handler therefore reads what it needs, returns `AttributeError()` when a reader
// gave nothing, and goes on otherwise.
class ScriptContext {
 public:
  ScriptContext(std::string player_id, std::string event_key, const EventAttributes& attributes, ServerApi& server);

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

 private:
  template <typename T>
  std::optional<T> Read(std::string_view name, bool required);
  void Note(std::string message);

  std::string player_id_;
  std::string event_key_;
  const EventAttributes& attributes_;
  ServerApi& server_;
  std::optional<std::string> attribute_error_;
};

// The event scripts of the backend, one handler per event key, and the leaderboards they post
// to. Each subsystem registers its own in a file of localbackend/scripts/; the backend takes the
// whole table when it opens.
class ScriptTable {
 public:
  // False (and a log line) for an empty key or handler, or a key that has a handler already:
  // two subsystems answering one key is a mistake to see at once, not to settle silently.
  bool Register(std::string key, ScriptHandler handler);
  const ScriptHandler* Find(std::string_view key) const;
  std::size_t size() const { return handlers_.size(); }

  // A leaderboard the scripts post to; declaring the same short code again replaces it.
  void DefineLeaderboard(std::string short_code, std::string sort_field, LeaderboardOrder order);
  const std::vector<LeaderboardDefinition>& leaderboards() const { return leaderboards_; }

  // Runs after every successful authentication, in its transaction, with the authenticated
  // player and no attributes; its script data becomes the login reply's, and its error refuses
  // the login. Without a hook the login reply carries no script data.
  void SetAuthenticationHook(ScriptHandler hook) { authentication_hook_ = std::move(hook); }
  const ScriptHandler& authenticationHook() const { return authentication_hook_; }

 private:
  std::map<std::string, ScriptHandler, std::less<>> handlers_;
  std::vector<LeaderboardDefinition> leaderboards_;
  ScriptHandler authentication_hook_;
};

}  // namespace tri
