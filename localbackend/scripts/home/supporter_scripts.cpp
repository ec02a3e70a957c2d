#include "localbackend/scripts/home/supporter_scripts.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/scripts/shared/player_document.h"
#include "platform/text/numbers.h"
#include "platform/text/us_date.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"
#include "protocol/gift_prizes.h"
#include "protocol/tutorial_missions.h"

namespace tri {
namespace {

using namespace std::chrono;

// The reward code of supporter days.
constexpr std::string_view kSupporterDaysCode = "40";

// The days of a grant: a plain decimal count from 1 to the largest grant; anything else (a sign,
// blanks, a fraction, too many digits) is no count.
std::optional<std::int64_t> GrantDays(const std::string& text, std::int64_t limit) {
  if (text.empty() || text.size() > 4) return std::nullopt;
  std::int64_t days = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + (c - '0');
  }
  if (days < 1 || days > limit) return std::nullopt;
  return days;
}

// The end of the running supporter period, when there is one that has not passed yet.
std::optional<UtcTime> RunningEnd(const BackendJson& document, UtcTime now) {
  const auto supporter = document.find(doc_keys::Supporter);
  const auto end_text = document.find(doc_keys::SupporterX);
  if (supporter == document.end() || *supporter != "1" || end_text == document.end() || !end_text->is_string()) {
    return std::nullopt;
  }
  const std::optional<UtcTime> end = ParseUsDate(end_text->get<std::string>());
  if (!end || *end <= now) return std::nullopt;
  return end;
}

// The supporter days of one prize pair; 0 for a pair of another code or an amount that is no
// whole number.
std::int64_t SupporterDaysOf(std::string_view code, std::string_view amount) {
  if (code != kSupporterDaysCode) return 0;
  return std::max<std::int64_t>(TryParseLong(amount).value_or(0), 0);
}

ScriptResult AddSupporterDays(ScriptContext& context, std::int64_t limit) {
  const std::string_view days_attribute = events::kASupAttributes[0].name;
  const std::optional<std::string> type = context.Text(days_attribute);
  if (!type) return context.AttributeError();
  const std::optional<std::int64_t> granted = GrantDays(*type, limit);
  if (!granted) return ScriptResult::Error(ApiError::Field(days_attribute, "INVALID"));

  const UtcTime now{milliseconds{context.NowMillis()}};
  const ApiResult<BackendJson> updated =
      UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& document) -> ApiStatus {
        // A running period grows from its end; otherwise a new one starts now.
        const UtcTime from = RunningEnd(document, now).value_or(now);
        document[doc_keys::Supporter] = "1";
        document[doc_keys::SupporterX] = FormatUsDate(from + days{*granted});
        return Done{};
      });
  if (!updated) return ScriptResult::Error(updated.error());
  const BackendJson& document = updated.value();
  return ScriptResult::Data(BackendJson{{doc_keys::player_Data,
                                         {{doc_keys::Supporter, document[doc_keys::Supporter]},
                                          {doc_keys::SupporterX, document[doc_keys::SupporterX]}}}});
}

}  // namespace

std::int64_t SupporterGrantLimit(const SeasonConfig& season) {
  std::int64_t most = 0;
  for (const TutorialMission& mission : TutorialMissions) {
    for (const MissionPrize& prize : mission.prizes) most = std::max(most, SupporterDaysOf(prize.code, prize.amount));
  }
  for (const MissionPrize& prize : kNewbieGift) most = std::max(most, SupporterDaysOf(prize.code, prize.amount));
  for (int n = 1; n <= 3; ++n) {
    const std::string slot = std::to_string(n);
    const std::string code = season.giftCode.value("CodeMP" + slot, std::string());
    const std::string amount = season.giftCode.value("CodeMV" + slot, std::string());
    most = std::max(most, SupporterDaysOf(code, amount));
  }
  return most;
}

void RegisterSupporterScripts(ScriptTable& scripts, const SeasonConfig& season) {
  scripts.Register(events::ASup, [limit = SupporterGrantLimit(season)](ScriptContext& context) {
    return AddSupporterDays(context, limit);
  });
}

}  // namespace tri
