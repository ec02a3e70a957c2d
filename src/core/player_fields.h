#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/home_state.h"
#include "protocol/document_keys.h"

// The player's values as the player document carries them: each key with the field of the
// player record it fills, and the passes over the document that use it. The load, the two
// reloads, the save and the history's snapshot all read this one table, each taking the rows of
// its own pass.
namespace tri {

enum class PlayerPass : std::uint8_t {
  // The player load: the field takes the document's text, and an absent key empties it.
  Load = 1 << 0,
  // The full state reload: a key the document holds replaces the value, an absent one keeps it.
  Reload = 1 << 1,
  // The in-game reload, which reads like the full one.
  Resume = 1 << 2,
  // The state save's player values, written in the table's order.
  Save = 1 << 3,
  // The player snapshot sent with an activity history entry, written in the table's order.
  Snapshot = 1 << 4,
};

struct PlayerPasses {
  std::uint8_t bits = 0;

  constexpr PlayerPasses(PlayerPass pass) : bits(static_cast<std::uint8_t>(pass)) {}
  constexpr bool Has(PlayerPass pass) const { return (bits & static_cast<std::uint8_t>(pass)) != 0; }
};

constexpr PlayerPasses operator|(PlayerPasses a, PlayerPasses b) {
  a.bits = static_cast<std::uint8_t>(a.bits | b.bits);
  return a;
}
constexpr PlayerPasses operator|(PlayerPass a, PlayerPass b) { return PlayerPasses(a) | PlayerPasses(b); }

struct PlayerField {
  std::string_view key;
  MaybeText PlayerRecord::*field;
  PlayerPasses passes;
};

// The rows that the save writes come first, in the order the save document carries them. The
// language, the version, the specialities and the chat switch follow them in that document but
// are written on their own: the language and the version are not fields of the record.
inline constexpr auto kPlayerFields = [] {
  using enum PlayerPass;
  namespace k = doc_keys;
  using P = PlayerRecord;
  return std::array{
      PlayerField{k::playerXP, &P::lvGen_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerGold, &P::lvCoins, Load | Reload | Save | Snapshot},
      PlayerField{k::playerEnergy, &P::lvEnergy, Load | Reload | Save | Snapshot},
      PlayerField{k::playerPEnergy, &P::lvPEnergy, Load | Reload | Save},
      PlayerField{k::playerMaxEnergia, &P::lvMaxEnergy, Load | Reload | Save | Snapshot},
      PlayerField{k::playerPremium, &P::lvPCoins, Load | Reload | Save | Snapshot},
      PlayerField{k::playerRGold, &P::lvRCoins, Load | Reload | Save | Snapshot},
      PlayerField{k::playerBGold, &P::lvBCoins, Load | Reload | Save | Snapshot},
      PlayerField{k::playerTickets, &P::lvTickets, Load | Reload | Save | Snapshot},
      PlayerField{k::playerNivel, &P::lvNivel, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr1, &P::lvAttr1_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr2, &P::lvAttr2_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr3, &P::lvAttr3_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr4, &P::lvAttr4_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr5, &P::lvAttr5_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr6, &P::lvAttr6_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::playerAttr7, &P::lvAttr7_xp, Load | Reload | Save | Snapshot},
      PlayerField{k::LigaStat1, &P::LlvAttr1_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat2, &P::LlvAttr2_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat3, &P::LlvAttr3_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat4, &P::LlvAttr4_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat5, &P::LlvAttr5_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat6, &P::LlvAttr6_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::LigaStat7, &P::LlvAttr7_xp, Load | Reload | Resume | Save | Snapshot},
      PlayerField{k::playerPAttr1, &P::lvPAttr1_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr2, &P::lvPAttr2_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr3, &P::lvPAttr3_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr4, &P::lvPAttr4_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr5, &P::lvPAttr5_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr6, &P::lvPAttr6_xp, Load | Reload | Resume | Save},
      PlayerField{k::playerPAttr7, &P::lvPAttr7_xp, Load | Reload | Resume | Save},
      PlayerField{k::Tired, &P::lvTired, Load | Reload | Save},
      PlayerField{k::IPro, &P::lvIPro, Load | Reload | Save},
      PlayerField{k::IBeb, &P::lvIBeb, Load | Reload | Save},
      PlayerField{k::ICre, &P::lvICre, Load | Reload | Save},
      PlayerField{k::GenJun, &P::lvGenJun, Load | Reload | Save},
      PlayerField{k::Team, &P::lvTeam, Load | Save},
      PlayerField{k::playerMusic, &P::lvMusic, Load | Save | Snapshot},
      PlayerField{k::playerFxSound, &P::lvFxSound, Load | Save | Snapshot},
      PlayerField{k::PubP, &P::PubP, Reload | Save},
      PlayerField{k::playerNotifications, &P::lvNotications, Load | Save | Snapshot},
      PlayerField{k::playerNotificationsE, &P::lvNoticationsE, Load | Save | Snapshot},
      PlayerField{k::playerNotificationsP, &P::lvNoticationsP, Load | Save | Snapshot},
      // Read, never written back.
      PlayerField{k::playerFans, &P::lvFans, Load | Reload},
      PlayerField{k::SeekClub, &P::lvSeekClub, Reload},
      PlayerField{k::UserHappy, &P::IsHappy, Load},
      PlayerField{k::playerID, &P::lvUI, Load},
      PlayerField{k::displayName, &P::lvName, Load},
      PlayerField{k::playerLang, &P::lvLang, Load},
      PlayerField{k::playerFlag, &P::lvFlag, Load},
      PlayerField{k::Avatar, &P::lvAvatar, Load},
      PlayerField{k::CAvatar, &P::lvCAvatar, Load},
      PlayerField{k::AccAvatar, &P::lvAccAvatar, Load},
      PlayerField{k::FAvatar, &P::lvFAvatar, Load},
      PlayerField{k::FacAvatar, &P::lvFacAvatar, Load},
      PlayerField{k::PAvatar, &P::lvPAvatar, Load},
      PlayerField{k::BAvatar, &P::lvBAvatar, Load},
      PlayerField{k::Supporter, &P::IsSup, Load},
      PlayerField{k::SupporterX, &P::IsSupX, Load},
      PlayerField{k::FRank1, &P::lvRank1, Load},
      PlayerField{k::FRank2, &P::lvRank2, Load},
      PlayerField{k::FRank3, &P::lvRank3, Load},
      PlayerField{k::UserMail, &P::IsUserMail, Load},
      // Written on their own after the language (see above).
      PlayerField{k::Special1, &P::lvSpecial1, Load},
      PlayerField{k::Special2, &P::lvSpecial2, Load},
      PlayerField{k::CALL1, &P::lvCALL1, Load},
  };
}();

}  // namespace tri
