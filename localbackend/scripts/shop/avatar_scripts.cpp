/*
 * Registers the script that saves a player's avatar and judges each part on the server. The
 * handler first collects and checks the posted part names, then looks up the club, and only then
 * opens the document update, where the offer is computed from the stored values. The parts are
 * judged against that same document before the first one is written.
 */
#include "localbackend/scripts/shop/avatar_scripts.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "localbackend/scripts/competitions/club_store.h"
#include "localbackend/scripts/shared/player_document.h"
#include "platform/rules/avatar_offer.h"
#include "protocol/document_keys.h"
#include "protocol/events/shop.h"

namespace tri {
namespace {

// A part name is the family's name and a short suffix of letters and digits; anything else is no
// part of any family.
constexpr std::size_t kMaxPartNameLength = 32;

// An empty name passes here; it still has to be the stored part or an offered one later. A name of
// 33 characters is refused.
bool IsPartName(std::string_view name) {
  if (name.size() > kMaxPartNameLength) return false;
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!plain) return false;
  }
  return true;
}

// An absent key, or a value that is no text, gives nullopt, which stays distinct from an empty
// text.
std::optional<std::string> DocumentText(const BackendJson& document, std::string_view key) {
  const auto found = document.find(key);
  if (found == document.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The offer inputs the stored document gives: the same reading the game makes of the values it
// shows, so the two agree on every part.
AvatarOfferInputs StoredOfferInputs(const BackendJson& document, std::string club,
                                    const std::vector<std::string>& exclusive) {
  AvatarOfferTexts texts;
  texts.level = DocumentText(document, doc_keys::playerNivel);
  texts.supporterEnd = DocumentText(document, doc_keys::SupporterX);
  const std::string_view ranks[] = {doc_keys::FRank1, doc_keys::FRank2, doc_keys::FRank3};
  // The same index ties each rank flag to its attribute's experience, so both key lists must keep
  // matching orders.
  for (std::size_t i = 0; i < 3; ++i) {
    texts.rankFlags[i] = DocumentText(document, ranks[i]);
    texts.attributeExperience[i] = DocumentText(document, doc_keys::kPlayerAttrs[i]);
  }
  return AvatarOfferFromTexts(texts, std::move(club), exclusive);
}

}  // namespace

std::vector<std::string> ExclusiveClubIds(const BackendConfig& config) {
  std::vector<std::string> clubs;
  if (!config.season.exclusiveClubs.is_array()) return clubs;
  for (const BackendJson& entry : config.season.exclusiveClubs) {
    // An entry that is no text still takes its place. Dropping it would move the later ones: in
    // ["a", 5, "b"], "b" must stay at position 2.
    clubs.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
  }
  return clubs;
}

void RegisterAvatarScripts(ScriptTable& scripts, const BackendConfig& config, PlayerClubLookup club_of) {
  // The list is read once at registration and copied into the handler, which therefore does not
  // depend on `config` living on.
  const std::vector<std::string> exclusive = ExclusiveClubIds(config);
  scripts.Register(events::SaveAvatar, [exclusive, club_of = std::move(club_of)](ScriptContext& context) {
    std::vector<std::pair<const AvatarFamily*, std::string>> parts;
    for (const events::AttributeSpec& attribute : events::kSaveAvatarAttributes) {
      const std::optional<std::string> value = context.Text(attribute.name);
      if (!value) return context.AttributeError();
      if (!IsPartName(*value)) return ScriptResult::Error(ApiError::Field(attribute.name, "INVALID"));
      for (const AvatarFamily& family : kAvatarFamilies) {
        // The attribute name doubles as the family's layerKey, which is also the document key the
        // part is stored under. The pointer refers to the entry in kAvatarFamilies itself.
        if (family.layerKey == attribute.name) parts.emplace_back(&family, *value);
      }
    }
    const std::string club = club_of ? club_of(context.server(), context.playerId())
                                     : ClubOfPlayer(context.db(), context.playerId()).value_or("");
    const ApiResult<BackendJson> stored =
        UpdatePlayerDocument(context.server(), context.playerId(), [&](BackendJson& document) -> ApiStatus {
          // A player without a record is turned away, so that saving an avatar does not create a
          // document holding nothing but parts.
          if (document.empty()) return ApiError::Message("the player has no record yet");
          const AvatarOfferInputs inputs = StoredOfferInputs(document, club, exclusive);
          for (const auto& [family, name] : parts) {
            // The part he wears already stays his, whatever he lost since (a level, a club).
            const bool kept = DocumentText(document, family->layerKey) == name;
            // A layer with no stored text equals no name, not even an empty one, so its part has
            // to be offered.
            if (!kept && !IsOfferedAvatarPart(family->type, name, inputs)) {
              return ApiError::Field(family->layerKey, "NOT_OFFERED");
            }
          }
          // Writing waits for this second loop, so a refused last part leaves the earlier ones
          // unwritten too.
          for (const auto& [family, name] : parts) document[std::string(family->layerKey)] = name;
          return Done{};
        });
    if (!stored) return ScriptResult::Error(stored.error());
    return ScriptResult::Data();
  });
}

}  // namespace tri
