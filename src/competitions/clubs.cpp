#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void CompetitionsUI::CheckClubChat() { NotBuiltYet("CheckClubChat"); }
void CompetitionsUI::CheckClubNot() { NotBuiltYet("CheckClubNot"); }
void CompetitionsUI::CheckClubNeedTeam() { NotBuiltYet("CheckClubNeedTeam"); }
void CompetitionsUI::ChangeLider() { NotBuiltYet("ChangeLider"); }
void CompetitionsUI::LoadCProfile(const std::string& club_id) { NotBuiltYet("LoadCProfile(" + club_id + ")"); }

}  // namespace tri
