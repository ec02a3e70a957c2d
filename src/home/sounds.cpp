/*
 * Plays the click and action sounds of the home screens by clip name. The methods pass a fixed
 * name, or one picked by number from a table, to PlayEffect, which reads the player's sound switch
 * on every call, so a change of the switch counts from the next sound on.
 */
#include <array>
#include <string_view>

#include "core/home_ui.h"

namespace tri {

namespace {

// Effects play only while the sound switch is on; an effect asked for while it is off is not
// kept for later.
void PlayEffect(HomeUI& home, std::string_view clip) {
  // The switch is a text, and only exactly "1" lets the sound through.
  if (home.player.lvFxSound == "1") home.platform().audio().PlayEffect(std::string(clip));
}

// The clip of a numbered effect, or an empty text for a number outside 1..N.
template <std::size_t N>
std::string_view Numbered(const std::array<std::string_view, N>& clips, int type) {
  // Numbers start at 1, so type 1 takes index 0; with five clips, 0 and 6 give the empty text. The
  // range test comes before the cast, which would turn a negative number into a huge index.
  return type >= 1 && type <= static_cast<int>(N) ? clips[static_cast<std::size_t>(type - 1)] : std::string_view{};
}

// The position is the number callers pass, so inserting a clip shifts the later ones.
constexpr std::array<std::string_view, 5> kEquipClips{"ClickSoundE1", "ClickSoundE2", "ClickSoundE3", "ClickSoundE4",
                                                      "ClickSoundE5"};
constexpr std::array<std::string_view, 4> kInjuryClips{"Le1Sound", "Le2Sound", "Le3Sound", "Le4Sound"};

}  // namespace

void HomeScreenUI::ClickFX() { PlayEffect(home(), "ClickSound"); }

void HomeScreenUI::ClickFXEquip(int type) {
  // A number outside the table ends here in silence.
  if (std::string_view clip = Numbered(kEquipClips, type); !clip.empty()) PlayEffect(home(), clip);
}

void HomeScreenUI::ClickFXLe(int type) {
  if (std::string_view clip = Numbered(kInjuryClips, type); !clip.empty()) PlayEffect(home(), clip);
}

void HomeScreenUI::ClickFXAp1() { PlayEffect(home(), "Ap1Sound"); }
void HomeScreenUI::ClickFXAp2() { PlayEffect(home(), "Ap2Sound"); }
void HomeScreenUI::ClickFXAp3() { PlayEffect(home(), "Ap3Sound"); }
void HomeScreenUI::ClickFXTrainSwim() { PlayEffect(home(), "TrainSwimSound"); }
void HomeScreenUI::ClickFXTrialSwim() { PlayEffect(home(), "TrialSwimSound"); }
void HomeScreenUI::ClickFXTrialCycling() { PlayEffect(home(), "TrialCyclingSound"); }
void HomeScreenUI::ClickFXTrialRunning() { PlayEffect(home(), "TrialRunningSound"); }
void HomeScreenUI::ClickFXTrainGym1() { PlayEffect(home(), "TrainGymSound1"); }
void HomeScreenUI::ClickFXTrainGym2() { PlayEffect(home(), "TrainGymSound2"); }
void HomeScreenUI::ClickFXTrainGym3() { PlayEffect(home(), "TrainGymSound3"); }
void HomeScreenUI::ClickFXTrialCombi() { PlayEffect(home(), "TrialCombiSound"); }
void HomeScreenUI::ClickFXEvent() { PlayEffect(home(), "EventSound"); }

}  // namespace tri
