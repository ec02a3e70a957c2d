#include <array>
#include <string_view>

#include "core/home_ui.h"

namespace tri {

namespace {

// Effects play only while the sound switch is on; an effect asked for while it is off is not
// kept for later.
void PlayEffect(HomeUI& home, std::string_view clip) {
  if (home.player.lvFxSound == "1") home.platform().audio().PlayEffect(std::string(clip));
}

// The clip of a numbered effect, or an empty text for a number outside 1..N.
template <std::size_t N>
std::string_view Numbered(const std::array<std::string_view, N>& clips, int type) {
  return type >= 1 && type <= static_cast<int>(N) ? clips[static_cast<std::size_t>(type - 1)] : std::string_view{};
}

constexpr std::array<std::string_view, 5> kEquipClips{"ClickSoundE1", "ClickSoundE2", "ClickSoundE3", "ClickSoundE4",
                                                        "ClickSoundE5"};
constexpr std::array<std::string_view, 4> kInjuryClips{"Le1Sound", "Le2Sound", "Le3Sound", "Le4Sound"};

}  // namespace

void HomeUI::ClickFX() { PlayEffect(*this, "ClickSound"); }

void HomeUI::ClickFXEquip(int type) {
  if (std::string_view clip = Numbered(kEquipClips, type); !clip.empty()) PlayEffect(*this, clip);
}

void HomeUI::ClickFXLe(int type) {
  if (std::string_view clip = Numbered(kInjuryClips, type); !clip.empty()) PlayEffect(*this, clip);
}

void HomeUI::ClickFXAp1() { PlayEffect(*this, "Ap1Sound"); }
void HomeUI::ClickFXAp2() { PlayEffect(*this, "Ap2Sound"); }
void HomeUI::ClickFXAp3() { PlayEffect(*this, "Ap3Sound"); }
void HomeUI::ClickFXTrainSwim() { PlayEffect(*this, "TrainSwimSound"); }
void HomeUI::ClickFXTrialSwim() { PlayEffect(*this, "TrialSwimSound"); }
void HomeUI::ClickFXTrialCycling() { PlayEffect(*this, "TrialCyclingSound"); }
void HomeUI::ClickFXTrialRunning() { PlayEffect(*this, "TrialRunningSound"); }
void HomeUI::ClickFXTrainGym1() { PlayEffect(*this, "TrainGymSound1"); }
void HomeUI::ClickFXTrainGym2() { PlayEffect(*this, "TrainGymSound2"); }
void HomeUI::ClickFXTrainGym3() { PlayEffect(*this, "TrainGymSound3"); }
void HomeUI::ClickFXTrialCombi() { PlayEffect(*this, "TrialCombiSound"); }
void HomeUI::ClickFXEvent() { PlayEffect(*this, "EventSound"); }

}  // namespace tri
