#include "core/home_ui.h"
#include "core/not_built_yet.h"

namespace tri {

void HomeUI::LoadBasic() {
  SendEvent(BackendEvent(events::LoadBasic), [this](const BackendReply& reply) {
    // Without the configuration the game cannot go on in the new season.
    const std::optional<ScriptData> config = reply.hasErrors ? std::nullopt : reply.scriptData.GetObject("TriData");
    if (!config) {
      nointernet();
      return;
    }
    LoadBasicW(*config);
  });
}

void HomeUI::LoadBasicW(const ScriptData&) { NotBuiltYet("LoadBasicW"); }

}  // namespace tri
