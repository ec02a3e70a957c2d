#include "core/home_ui.h"
#include "core/not_built_yet.h"
#include "platform/text/numbers.h"

// The calls the player load and the level-up make into features that are not built yet. Each
// only logs, so the debug log shows where a run reached them; the feature that builds one
// removes it from here.

namespace tri {

void HomeUI::LoadShareW() { NotBuiltYet("LoadShareW"); }
void HomeUI::CheckClubChat() { NotBuiltYet("CheckClubChat"); }
void HomeUI::CheckClubNot() { NotBuiltYet("CheckClubNot"); }
void HomeUI::CheckClubNeedTeam() { NotBuiltYet("CheckClubNeedTeam"); }
void HomeUI::ChangeLider() { NotBuiltYet("ChangeLider"); }
void HomeUI::ClaimAllMails() { NotBuiltYet("ClaimAllMails"); }
void HomeUI::ChangeEquip() { NotBuiltYet("ChangeEquip"); }
void HomeUI::CheckLiga() { NotBuiltYet("CheckLiga"); }
void HomeUI::RefreshStore() { NotBuiltYet("RefreshStore"); }

}  // namespace tri
