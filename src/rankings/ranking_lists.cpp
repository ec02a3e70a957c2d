#include "rankings/ranking_lists.h"

#include <string>

#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void RankScroll::ShowMenu(int tab) {
  NotBuiltYet("ChangeRankTab(" + std::to_string(tab) + "): the rankings menu rows");
}
void HistoryScroll::LoadShare() { NotBuiltYet("LoadShare: the shared-records list"); }

}  // namespace tri
