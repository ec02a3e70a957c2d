#include "localbackend/scripts/social/sponsor_scripts.h"

#include <optional>
#include <string>

#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shared/player_level.h"
#include "localbackend/scripts/social/friend_store.h"
#include "localbackend/scripts/social/sponsor_store.h"
#include "localbackend/text_rules.h"
#include "platform/engine/utf8.h"
#include "platform/text/alias_rules.h"
#include "protocol/document_keys.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"

namespace tri {
namespace {

constexpr std::string_view kAliasKey = events::kSetSponsorAttributes[0].name;
constexpr std::string_view kSponsorFlagKey = events::kSetSponsorAttributes[1].name;

// A sponsor may be named while the player's level is within these, both included.
constexpr int kSponsorMinLevel = 20;
constexpr int kSponsorMaxLevel = 60;
// The code's length, in the units the game counts, after trimming.
constexpr std::size_t kShortestSponsorCode = 4;
// The sponsor's list shows this many of his newest sponsored players.
constexpr int kSponsoredRows = 20;

ScriptResult Refuse(std::string_view key, std::string_view code) {
  return ScriptResult::Error(ApiError::Field(key, code));
}

// The sponsor is named once, while the player's level is in the window, by the display name of
// another player still in the game. Every refusal is an error, which the game shows in its panel.
ScriptResult SetSponsor(ScriptContext& context) {
  const std::optional<std::string> alias = context.Text(kAliasKey);
  const std::optional<std::string> flag = context.Text(kSponsorFlagKey);
  if (!alias || !flag) return context.AttributeError();
  const std::string& caller = context.playerId();
  const auto existing = ReadSponsorLink(context.db(), caller);
  if (!existing) return ScriptResult::Error(existing.error());
  if (existing.value()) return Refuse(kAliasKey, "ALREADY_SET");
  const ApiResult<BackendJson> document = ReadPlayerDocument(context.server(), caller);
  if (!document) return ScriptResult::Error(document.error());
  const int level = PostedOrSavedLevel(context.server(), caller, document.value());
  if (level < kSponsorMinLevel || level > kSponsorMaxLevel) return Refuse(kAliasKey, "LEVEL");
  const std::u32string decoded = DecodeUtf8(*alias);
  const std::u32string_view trimmed = TrimAliasWhiteSpace(decoded);
  const std::size_t length = Utf16Length(trimmed);
  if (length < kShortestSponsorCode || length > kMaxAliasLength) return Refuse(kAliasKey, "INVALID");
  if (CodePointCount(*flag) > kMaxNameLength) return Refuse(kSponsorFlagKey, "INVALID");
  const std::string code = EncodeUtf8(trimmed);
  const std::optional<PlayerAccount> sponsor = context.server().FindPlayerByDisplayName(code);
  if (!sponsor || sponsor->playerId == caller) return Refuse(kAliasKey, "UNKNOWN");
  const ApiResult<bool> retired = IsRetiredAccount(context.db(), sponsor->playerId);
  if (!retired) return ScriptResult::Error(retired.error());
  if (retired.value()) return Refuse(kAliasKey, "UNKNOWN");
  SponsorLink link;
  link.playerId = caller;
  link.sponsorId = sponsor->playerId;
  link.code = code;
  link.flag = *flag;
  link.linkedMs = context.NowMillis();
  const ApiResult<bool> stored = AddSponsorLink(context.db(), link);
  if (!stored) return ScriptResult::Error(stored.error());
  if (!stored.value()) return Refuse(kAliasKey, "ALREADY_SET");
  return ScriptResult::Data();
}

// {"Padrino": {"ApadrinadoName<i>", "ApadrinadoFlag<i>"}}: the caller's newest sponsored players.
ScriptResult ListSponsor(ScriptContext& context) {
  const auto links = ListSponsored(context.db(), context.playerId(), kSponsoredRows);
  if (!links) return ScriptResult::Error(links.error());
  BackendJson rows = BackendJson::object();
  for (std::size_t i = 0; i < links->size(); ++i) {
    const std::string index = std::to_string(i);
    rows[std::string(doc_keys::ApadrinadoName) + index] = links.value()[i].displayName;
    rows[std::string(doc_keys::ApadrinadoFlag) + index] = links.value()[i].flag;
  }
  return ScriptResult::Data(BackendJson{{doc_keys::Padrino, std::move(rows)}});
}

}  // namespace

ApiStatus AddSponsorCode(ScriptContext& context, BackendJson& values) {
  const auto link = ReadSponsorLink(context.db(), context.playerId());
  if (!link) return link.error();
  values[doc_keys::Padrino] = link.value() ? link.value()->code : std::string();
  return Done{};
}

void RegisterSponsorScripts(ScriptTable& scripts, const BackendConfig&) {
  scripts.Register(events::SetSponsor, SetSponsor);
  scripts.Register(events::ListSponsor, ListSponsor);
}

}  // namespace tri
