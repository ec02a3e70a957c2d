#pragma once

namespace tri {

class HomeUI;

// The base of each subsystem's facet of the state holder: it stores nothing and gives the facet
// its one way to the holder, through which it reaches the other facets, the core state and the
// platform. Only `HomeUI` derives from the facets, so the cast always lands on it.
template <class Self>
class Facet {
 protected:
  Facet() = default;
  ~Facet() = default;
  HomeUI& home();
  const HomeUI& home() const;
};

}  // namespace tri
