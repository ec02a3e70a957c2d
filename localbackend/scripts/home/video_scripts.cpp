#include "localbackend/scripts/home/video_scripts.h"

#include <string>

#include "localbackend/scripts/shared/day_end_resets.h"
#include "localbackend/scripts/shared/player_document.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {
namespace {

constexpr std::string_view kVideosToday = doc_keys::TodayVideo;

// A stored counter that is no number is refused and left as it is.
ScriptResult SeeVideo(ScriptContext& context, int daily_videos) {
  std::int64_t videos = 0;
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& values) -> ApiStatus {
        if (values.empty()) return ApiError::Message("the player has no saved state");
        RunDayEndResets(context, values);
        const BackendJson count = values.value(kVideosToday, BackendJson(0));
        if (!count.is_number_integer()) return ApiError::Message("the stored count of videos is not a number");
        // The day's videos end at the configuration's count; a count below 0 was never counted.
        if (count.get<std::int64_t>() < 0) return ApiError::Message("the stored count of videos is below 0");
        if (count.get<std::int64_t>() >= daily_videos) return ApiError::Message("the day's videos are used up");
        videos = count.get<std::int64_t>() + 1;
        values[kVideosToday] = videos;
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  return ScriptResult::Data(BackendJson{{doc_keys::Video, videos}});
}

}  // namespace

void RegisterVideoScripts(ScriptTable& scripts, int daily_videos) {
  scripts.Register(events::SeeVideo2,
                   [daily_videos](ScriptContext& context) { return SeeVideo(context, daily_videos); });
  // The day's counts of rewarded videos start again each game day.
  scripts.AddDayEndReset("videos watched", [](BackendJson& values) {
    for (std::string_view key :
         {doc_keys::TodayVideo, doc_keys::TodayVideo1, doc_keys::TodayVideo2, doc_keys::TodayVideo3}) {
      values[key] = 0;
    }
  });
}

}  // namespace tri
