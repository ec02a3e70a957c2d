#pragma once

#include <memory>

#include "core/server_clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

namespace tri {

// The countdown to the end of the event day, on a text of the screen. An events countdown
// (`IsEvent`) shows "-" outside the competition days.
class EventUI final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<EventUI>(*this); }

  // Writes the countdown for the server clock while its text is active in the scene.
  void Update(UtcTime server_clock);

  Text* TimeRemain = nullptr;
  bool IsEvent = true;
  UtcTime TimeCalc{};
  Micros TimeDelta{0};
};

}  // namespace tri
