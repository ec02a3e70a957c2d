#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_dir.h"
#include "localbackend/local_backend.h"
#include "localbackend/scripts/social/chat_store.h"
#include "platform/engine/clock.h"
#include "platform/settings/settings.h"

namespace tri {

// The one kind of backend there is: the embedded one, kept in the data folder.
inline constexpr std::string_view kLocalBackendKind = "local";

// The chat rooms the game expects on the backend are teams of the chat's type
// (kChatRoomTeamType) and of this name: the global room every player joins, and the other rooms
// the administrators read.
inline constexpr std::string_view kChatRoomTeamName = "ALL";

struct GameBackendOpenResult {
  std::unique_ptr<LocalBackend> backend;
  std::string error;  // one line saying why there is no backend
};

// The chat rooms the settings name: the global room first, then the administrators' rooms.
std::vector<std::string> ChatRoomIds(const Settings& settings);

// Opens the backend the settings choose, with every subsystem's event scripts and the backend's
// configuration read from `config_file` (the defaults of BackendConfig without one), on the
// game's clock, and makes sure each chat room exists (all of them in one transaction, so a room that
// cannot be made leaves none of the others half-made). A backend kind other than "local", a
// database that cannot be opened, a configuration that cannot be read and a room that cannot be
// made are each an error; the game cannot start without its backend.
GameBackendOpenResult OpenGameBackend(const DataDirLayout& data_dir, const Settings& settings, const Clock& clock,
                                      const std::optional<std::filesystem::path>& config_file = std::nullopt);

}  // namespace tri
