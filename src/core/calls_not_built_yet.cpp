#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "platform/text/numbers.h"

// The calls the player load and the level-up make into features that are not built yet. Each
// only logs, so the debug log shows where a run reached them; the feature that builds one
// removes it from here.

namespace tri {

void CoreUI::LoadShareW() { NotBuiltYet("LoadShareW"); }
void CoreUI::CheckClubChat() { NotBuiltYet("CheckClubChat"); }
void CoreUI::CheckClubNot() { NotBuiltYet("CheckClubNot"); }
void CoreUI::CheckClubNeedTeam() { NotBuiltYet("CheckClubNeedTeam"); }
void CoreUI::ChangeLider() { NotBuiltYet("ChangeLider"); }
void CoreUI::ClaimAllMails() { NotBuiltYet("ClaimAllMails"); }
void CoreUI::ChangeEquip() { NotBuiltYet("ChangeEquip"); }
void CoreUI::CheckLiga() { NotBuiltYet("CheckLiga"); }
void CoreUI::RefreshStore() { NotBuiltYet("RefreshStore"); }

}  // namespace tri
