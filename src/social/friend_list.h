#pragma once

namespace tri {

// The social list: friends, requests and clubs. Not built yet: its intent only logs.
class OneFriendScroll {
 public:
  // Shows the list of social tab `tab`.
  void ShowTab(int tab);
};

}  // namespace tri
