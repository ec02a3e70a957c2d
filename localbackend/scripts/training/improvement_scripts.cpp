/*
 * Answers the two improvement events from the levels stored for the player and the season's
 * configured start and highest levels. Loading turns the levels into one document, while raising
 * checks the id and the highest level before it writes one step. The game counts improvements from
 * 1 and the stored list from 0, so the id is converted once, after its range check.
 */
#include "localbackend/scripts/training/improvement_scripts.h"

#include <memory>
#include <optional>
#include <vector>

#include "localbackend/backend_config.h"
#include "localbackend/scripts/shared/improvement_levels.h"
#include "protocol/document_keys.h"
#include "protocol/events/training.h"

namespace tri {
namespace {

ScriptResult LoadImprove(ScriptContext& context, const SeasonConfig& season) {
  const ApiResult<std::vector<int>> levels =
      ReadImprovementLevels(context.server(), context.playerId(), season.improvementStart);
  if (!levels) return ScriptResult::Error(levels.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Improve, ImprovementDocument(levels.value())}});
}

// One level up. The game has paid and waited on the device; the backend keeps each level within
// its highest, so a repeated or forged raise cannot go past it.
ScriptResult Improve(ScriptContext& context, const SeasonConfig& season) {
  const std::string_view attribute = events::kImproveAttributes[0].name;
  const std::optional<std::int32_t> id = context.Int(attribute);
  if (!id) return context.AttributeError();
  // The lower bound is tested first, so the cast to an unsigned type cannot turn a negative id
  // into a huge one.
  if (*id < 1 || static_cast<std::size_t>(*id) > kImprovementCount) {
    return ScriptResult::Error(ApiError::Field(attribute, "INVALID"));
  }
  // Id 1 is position 0, and the last valid id, kImprovementCount, is position kImprovementCount -
  // 1.
  const std::size_t position = static_cast<std::size_t>(*id - 1);
  const ApiResult<std::vector<int>> levels =
      ReadImprovementLevels(context.server(), context.playerId(), season.improvementStart);
  if (!levels) return ScriptResult::Error(levels.error());
  // An improvement the season gives no highest level gets 0, so a raise from level 0 is already
  // refused with "MAX".
  const int highest = position < season.improvementMax.size() ? season.improvementMax[position] : 0;
  if (levels.value()[position] >= highest) return ScriptResult::Error(ApiError::Field(attribute, "MAX"));
  if (!RaiseImprovementLevel(context.server(), context.playerId(), position)) {
    return ScriptResult::Error(StorageError(context.db()));
  }
  return ScriptResult::Data();
}

}  // namespace

void RegisterImprovementScripts(ScriptTable& scripts, const BackendConfig& config) {
  // The handlers capture the season by reference and run long after this call, so the reference
  // must point into the config the table keeps, not into the parameter.
  const SeasonConfig& season = scripts.KeepConfig(config).season;
  scripts.Register(events::LoadImprove, [&season](ScriptContext& context) { return LoadImprove(context, season); });
  scripts.Register(events::Improve, [&season](ScriptContext& context) { return Improve(context, season); });
}

}  // namespace tri
