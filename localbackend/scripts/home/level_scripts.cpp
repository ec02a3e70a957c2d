#include "localbackend/scripts/home/level_scripts.h"
#include "protocol/events/home.h"

#include <string>

namespace tri {
namespace {

// The leaderboard of general levels, named after the event that posts to it; each entry carries
// the player's flag beside the level.
constexpr std::string_view kLevelLeaderboard = events::Level.key;

ScriptResult PostLevel(ScriptContext& context, int max_level) {
  const std::string_view level_name = events::kLevelAttributes[0].name;
  const std::string_view flag_name = events::kLevelAttributes[1].name;
  const std::optional<std::int32_t> level = context.Int(level_name);
  const std::optional<std::string> flag = context.Text(flag_name);
  if (!level || !flag) return context.AttributeError();
  // No level past the curve's last reaches the ranking.
  if (*level < 1 || *level > max_level) return ScriptResult::Error(ApiError::Field(level_name, "INVALID"));
  const ApiResult<ScorePost> posted = context.server().PostScore(context.playerId(), kLevelLeaderboard,
                                                                 BackendJson{{level_name, *level}, {flag_name, *flag}});
  if (!posted) return ScriptResult::Error(posted.error());
  return ScriptResult::Data();
}

}  // namespace

void RegisterLevelScripts(ScriptTable& scripts, int max_level) {
  scripts.DefineLeaderboard(std::string(kLevelLeaderboard), std::string(events::kLevelAttributes[0].name),
                            LeaderboardOrder::Descending);
  scripts.Register(events::Level, [max_level](ScriptContext& context) { return PostLevel(context, max_level); });
}

}  // namespace tri
