#pragma once

#include <ostream>
#include <string>

#include "platform/engine/game_object.h"

namespace tri {

// The path of an object below its scene's root ("StartPanel/Button"), as Scene::Find takes it.
std::string ScenePath(const GameObject& object);

// Writes the scene as text, one line per active object that carries a widget, depth first in
// sibling order: its path, then each widget with its text or value, then a button mark.
//
//   StartPanel/Title  Text "Triathlon Manager"
//   StartPanel/Button  Image "Buttons/Green"  [button, not interactable]
//   StartPanel/Progress  Slider 0.25
//
// Texts are quoted with C-style escapes so every object stays on one line and the output
// diffs cleanly between runs.
void WriteSceneListing(const Scene& scene, std::ostream& out);

// A text quoted and escaped for one line of the listing.
std::string QuoteForListing(std::string_view text);

}  // namespace tri
