#include <optional>
#include <string>

#include "core/home_ui.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"

// The card's lines beyond name, level, flag and message: when the player was last seen, age,
// league, group, season place and WTT, and the club the card leaves for the club screens.

namespace tri {

namespace {

Text* CardText(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Text>() : nullptr;
}

std::string IntOr(const ScriptData& profile, std::string_view key, std::string fallback) {
  const std::optional<std::int64_t> value = profile.GetLong(key);
  return value ? std::to_string(*value) : fallback;
}

}  // namespace

std::string SocialUI::LastSeenText(const ScriptData& profile) {
  HomeUI& home = this->home();
  if (profile.GetBool("Online").value_or(false)) return home.Traductor("Ahora");
  // Both ends are instants: a clock change between them does not lengthen or shorten the span.
  const UtcTime seen = HomeUI::jsTimeToDT(profile.GetLong(doc_keys::LastSeen));
  return home.TimeAgo(home.STime - seen);
}

void SocialUI::ShowCardDetails(const std::optional<ScriptData>& profile) {
  HomeUI& home = this->home();
  const ScriptData data = profile.value_or(ScriptData());
  const bool online = profile && data.GetBool("Online").value_or(false);
  if (Text* seen = CardText(home, "OPLastOnline")) {
    seen->text = profile ? LastSeenText(data) : std::string();
    seen->color = online ? Rgb(0, 255, 0) : kWhite;
  }
  social.OPID = data.GetString("playerID").value_or("");
  const std::string club_id = data.GetString("ClubID").value_or("");
  // A card without a club leaves the club of the card before for the club screens.
  if (!club_id.empty()) {
    social.TempClubID = club_id;
    social.TempClubName = data.GetString(doc_keys::Club).value_or("");
  }
  if (const std::optional<std::int64_t> age = data.GetLong("Age")) {
    SetText(CardText(home, "OPAgeText"),
            home.Traductor("Edad") + ": " + (*age > 35 ? std::string("+35") : std::to_string(*age)));
  }
  const std::optional<std::int64_t> group = data.GetLong("Group");
  SetText(CardText(home, "OPLigaText"), home.Traductor("Liga") + ": " + IntOr(data, "Liga", ""));
  SetText(CardText(home, "OPGroupText"),
          home.Traductor("Grupo") + ": " + (group && *group == 0 ? std::string("N/A") : IntOr(data, "Group", "")));
  SetText(CardText(home, "OPTempPosText"), "Pos Temp: " + IntOr(data, "TPos", "N/A"));
  SetText(CardText(home, "OPWTTText"), "WTT: " + IntOr(data, "WTT", "N/A"));
}

}  // namespace tri
