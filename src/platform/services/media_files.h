#pragma once

#include <span>

namespace tri {

// Whether downloaded bytes hold a picture the game can show: a PNG (its signature and a header
// chunk) or a JPEG (its start-of-image marker).
bool IsPictureFile(std::span<const char> data);

// Whether downloaded bytes hold a video the player can play: an MP4 (an "ftyp" box first) or a
// WebM (the EBML header).
bool IsVideoFile(std::span<const char> data);

}  // namespace tri
