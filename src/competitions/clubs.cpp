#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void CompetitionsUI::CreateRandomTeam(bool automatic) {
  NotBuiltYet(automatic ? "CreateRandomTeam automatic" : "CreateRandomTeam");
}
void CompetitionsUI::OpenClubCompete() { NotBuiltYet("OpenClubCompete"); }

}  // namespace tri
