#include "localbackend/scripts/rankings/player_search_scripts.h"

#include <string>

#include "localbackend/scripts/shared/player_summary.h"
#include "localbackend/text_rules.h"
#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"
#include "protocol/events/rankings.h"

namespace tri {
namespace {

// The reply lists at most this many players.
constexpr int kSearchRows = 20;
// Shorter keys would list almost everybody; the game never sends one.
constexpr std::size_t kShortestKey = 2;

ScriptResult SeekMem(ScriptContext& context) {
  const std::string_view key_name = events::kSeekMemAttributes[0].name;
  const std::optional<std::string> key = context.Text(key_name);
  if (!key) return context.AttributeError();
  const std::u32string decoded = DecodeUtf8(*key);
  const std::u32string_view trimmed = TrimAliasWhiteSpace(decoded);
  // No alias is longer than the alias limit, so a longer key cannot match one.
  if (trimmed.size() < kShortestKey || Utf16Length(trimmed) > kMaxAliasLength) {
    return ScriptResult::Error(ApiError::Field(key_name, "INVALID"));
  }
  const auto found = SearchPlayersByName(context.server(), EncodeUtf8(trimmed), kSearchRows);
  if (!found) return ScriptResult::Error(found.error());
  BackendJson group = BackendJson::object();
  for (std::size_t i = 0; i < found->size(); ++i) {
    const PlayerSummary& player = found.value()[i];
    const std::string index = std::to_string(i);
    group["GrupoLv" + index] = player.level;
    group["GrupoName" + index] = player.displayName;
    group["GrupoTime" + index] = player.lastSeenMs;
    group["GrupoFlag" + index] = player.flag;
    group["GrupoClub" + index] = player.club;
  }
  return ScriptResult::Data(BackendJson{{"Grupo", std::move(group)}});
}

}  // namespace

void RegisterPlayerSearchScripts(ScriptTable& scripts) { scripts.Register(events::SeekMem, SeekMem); }

}  // namespace tri
