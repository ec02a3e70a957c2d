#include "localbackend/scripts/home/supporter_scripts.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "localbackend/scripts/home/supporter_store.h"
#include "localbackend/scripts/home/tutorial_store.h"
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

// The days of a grant: a plain decimal count of 1 or more, as the game writes it; anything else
// (a sign, blanks, a fraction, leading zeros, too many digits) is no count.
std::optional<std::int64_t> GrantDays(const std::string& text) {
  if (text.empty() || text.size() > 4 || text[0] == '0') return std::nullopt;
  std::int64_t days = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    days = days * 10 + (c - '0');
  }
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

template <typename Prizes>
std::int64_t SupporterDaysOfPrizes(const Prizes& prizes) {
  std::int64_t days = 0;
  for (const MissionPrize& prize : prizes) days += SupporterDaysOf(prize.code, prize.amount);
  return days;
}

// A mission's id as the source names it: plain digits of a tutorial mission.
const TutorialMission* SourceMission(std::string_view id) {
  if (id.empty() || id.size() > 3) return nullptr;
  for (const char c : id) {
    if (c < '0' || c > '9') return nullptr;
  }
  return FindTutorialMission(static_cast<int>(TryParseLong(id).value_or(0)));
}

// Whether the source may pay now: a mission pays once the backend recorded its end, which is
// when it mails the prize.
bool SourceEarned(ScriptContext& context, std::string_view source) {
  if (!source.starts_with(kMissionSourcePrefix)) return true;
  const TutorialMission* mission = SourceMission(source.substr(kMissionSourcePrefix.size()));
  if (mission == nullptr) return false;
  const auto missions = ReadTutorialMissions(context.db(), context.playerId());
  const auto found = missions.find(mission->id);
  return found != missions.end() && found->second.finished;
}

ScriptResult AddSupporterDays(ScriptContext& context, const SupporterSources& sources) {
  const std::string_view days_attribute = events::kASupAttributes[0].name;
  const std::string_view source_attribute = events::kASupAttributes[1].name;
  const std::optional<std::string> type = context.Text(days_attribute);
  const std::optional<std::string> source = context.Text(source_attribute);
  if (!type || !source) return context.AttributeError();
  const auto known = sources.find(*source);
  if (known == sources.end() || !SourceEarned(context, *source)) {
    return ScriptResult::Error(ApiError::Field(source_attribute, "INVALID"));
  }
  // A source pays exactly its days: less would spend it, more is none of its prizes.
  const std::optional<std::int64_t> granted = GrantDays(*type);
  if (!granted || *granted != known->second) return ScriptResult::Error(ApiError::Field(days_attribute, "INVALID"));
  const std::optional<bool> recorded =
      RecordSupporterGrant(context.db(), context.playerId(), *source, *granted, context.NowMillis());
  if (!recorded) return ScriptResult::Error(BackendJson{{"error", "the supporter grant could not be stored"}});
  if (!*recorded) return ScriptResult::Error(ApiError::Field(source_attribute, "GRANTED"));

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

bool IsSupporterAt(const BackendJson& document, UtcTime now) { return RunningEnd(document, now).has_value(); }

SupporterSources SupporterGrantSources(const SeasonConfig& season) {
  SupporterSources sources;
  auto add = [&](std::string source, std::int64_t days) {
    if (days > 0) sources.emplace(std::move(source), days);
  };
  add(std::string(kNewbieGiftSource), SupporterDaysOfPrizes(kNewbieGift));
  for (const TutorialMission& mission : TutorialMissions)
    add(MissionSource(mission.id), SupporterDaysOfPrizes(mission.prizes));
  const std::string code = season.giftCode.is_object() ? season.giftCode.value("CodeM", std::string()) : std::string();
  if (!code.empty()) {
    std::int64_t days = 0;
    for (int n = 1; n <= 3; ++n) {
      const std::string slot = std::to_string(n);
      days += SupporterDaysOf(season.giftCode.value("CodeMP" + slot, std::string()),
                              season.giftCode.value("CodeMV" + slot, std::string()));
    }
    add(CodeGiftSource(code), days);
  }
  return sources;
}

void RegisterSupporterScripts(ScriptTable& scripts, const SeasonConfig& season) {
  scripts.Register(events::ASup, [sources = SupporterGrantSources(season)](ScriptContext& context) {
    return AddSupporterDays(context, sources);
  });
}

}  // namespace tri
