/*
 * Each of these five club entry points has no behaviour yet: it only passes its own name to
 * NotBuiltYet.
 */
#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void CompetitionsUI::CheckClubChat() { NotBuiltYet("CheckClubChat"); }
void CompetitionsUI::CheckClubNot() { NotBuiltYet("CheckClubNot"); }
void CompetitionsUI::OpenClub() { NotBuiltYet("OpenClub"); }
void CompetitionsUI::CheckClubNeedTeam() { NotBuiltYet("CheckClubNeedTeam"); }
void CompetitionsUI::ChangeLider() { NotBuiltYet("ChangeLider"); }

}  // namespace tri
