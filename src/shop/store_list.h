#pragma once

namespace tri {

// The shop's list of packs inside StorePanel. Not built yet: its intent only logs.
class OneTiendaScroll {
 public:
  // Lists the packs of pack kind `tab`.
  void Refresh(int tab);
};

}  // namespace tri
