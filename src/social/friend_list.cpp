#include "social/friend_list.h"

#include <string>

#include "core/not_built_yet.h"

// Stand-ins: each logs that a run reached a list that is not built yet.

namespace tri {

void OneFriendScroll::ShowTab(int tab) { NotBuiltYet("ChangeFriendTab(" + std::to_string(tab) + "): the social list"); }

}  // namespace tri
