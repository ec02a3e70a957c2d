#include "localbackend/scripts/core/account_scripts.h"

#include <string>

#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"
#include "platform/text/name_rules.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// Whether an alias may be a player's name at all: the name input would have let it through
// (no forbidden character), it shows what it holds (no invisible character), and trimmed it is
// neither empty nor longer than the game allows.
// The shortest length depends on the player's language, so only the game checks it.
bool IsPossibleAlias(std::string_view alias) {
  const std::u32string decoded = DecodeUtf8(alias);
  const std::u32string_view trimmed = TrimAliasWhiteSpace(decoded);
  if (!IsVisibleName(alias) || Utf16Length(trimmed) > kMaxAliasLength) return false;
  for (char32_t c : trimmed) {
    if (IsForbiddenAliasCharacter(c)) return false;
  }
  return true;
}

ScriptResult CheckName(ScriptContext& context) {
  const auto alias = context.Text(events::kChecknameAttributes[0].name);
  if (!alias) return context.AttributeError();
  bool free = IsPossibleAlias(*alias);
  if (free) {
    const auto holder = context.server().FindPlayerByDisplayName(*alias);
    free = !holder || holder->playerId == context.playerId();
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Success, free}});
}

// The game sends the old name it showed, but the backend knows the player's previous name
// itself and renames only that one: a name the client names could be another player's. Every
// store of this backend shows a player under the account's current display name, so the new
// name is already in place everywhere; the event confirms which names it concerned.
ScriptResult ChangeRecords(ScriptContext& context) {
  const std::string_view old_name = events::kChangeRecordsAttributes[0].name;
  const std::string_view new_name = events::kChangeRecordsAttributes[1].name;
  const auto claimed_old = context.Text(old_name);
  const auto claimed_new = context.Text(new_name);
  if (!claimed_old || !claimed_new) return context.AttributeError();
  const auto account = context.server().FindPlayer(context.playerId());
  if (!account) return ScriptResult::Error(ApiError::Field("PLAYER", "INVALID"));
  const std::string previous = context.server().PreviousDisplayName(context.playerId());
  if (*claimed_old != previous) {
    Log("backend: ChangeRecords names an old name that is not the player's previous one; it is ignored");
  }
  return ScriptResult::Data(BackendJson{{old_name, previous}, {new_name, account->displayName}});
}

}  // namespace

void RegisterAccountScripts(ScriptTable& scripts, const BackendConfig& given) {
  const BackendConfig& config = scripts.KeepConfig(given);
  scripts.SetAuthenticationHook([&config](ScriptContext& context) {
    BackendJson data = BackendJson::object();
    data["STime"] = context.NowMillis();
    data["Version"] = config.version;
    data["Open"] = config.open;
    data["CloseTime"] = config.closeTime;
    data["CloseEnd"] = config.closeEnd;
    // The role the backend's own records give the account; a privileged one passes the gates.
    data["Happy"] = context.server().PlayerRole(context.playerId());
    return ScriptResult::Data(std::move(data));
  });
  scripts.Register(events::Checkname, CheckName);
  scripts.Register(events::ChangeRecords, ChangeRecords);
}

}  // namespace tri
