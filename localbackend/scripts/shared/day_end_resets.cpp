#include "localbackend/scripts/shared/day_end_resets.h"

#include <optional>

#include "localbackend/scripts/shared/day_end_store.h"
#include "localbackend/server_calendar.h"

namespace tri {

bool RunDayEndResets(ScriptContext& context, BackendJson& values) {
  const std::int64_t today = GameDayAt(context.NowMillis());
  const RolledOverDay now{today, GameMonthOf(today)};
  // A player seen for the first time starts on today: no day of the player's has ended yet.
  const RolledOverDay last = ReadRolledOverDay(context.db(), context.playerId()).value_or(now);
  WriteRolledOverDay(context.db(), context.playerId(), now);
  bool ran = false;
  if (now.gameDay != last.gameDay) {
    for (const NamedPlayerValuesReset& reset : context.scripts().dayEndResets()) reset.reset(values);
    ran = true;
  }
  if (now.gameMonth != last.gameMonth) {
    for (const NamedPlayerValuesReset& reset : context.scripts().seasonEndResets()) reset.reset(values);
    ran = true;
  }
  return ran;
}

}  // namespace tri
