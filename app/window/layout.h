#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

// How the children of a panel are placed: one under the other, side by side in one row, in a
// grid of a fixed number of columns (0: as many as fit, for icon buttons), or all in one place,
// later ones over earlier ones (the layers of one picture).
enum class Flow { Column, Row, Grid, Stack };

struct FlowRule {
  Flow flow = Flow::Column;
  int columns = 0;
  // Icon buttons inside show their label beside the icon (switches, whose icon alone does not
  // say what they switch), not only as a tooltip.
  bool captions = false;
};

// A list row's name without the index the list gives each row ("TrainRow[3]": "TrainRow"); any
// other name as it is.
std::string_view WithoutRowIndex(std::string_view name);

// Where a screen root sits in the portrait frame: its edges as shares of the frame's width and
// height (left, top, right, bottom), less a margin in pixels on every side. Roots of a higher
// order are drawn over those of a lower one; equal orders keep the scene's order.
struct ScreenPlace {
  float left = 0, top = 0, right = 1, bottom = 1;
  float margin = 0;
  int order = 0;
  bool centred = false;  // its content in the middle of its height, as a title screen's
  FlowRule children;
};

// The window's layout, read from the game's data (layout/screens.json): the place of each
// screen root, which roots are pop-ups (centred sheets over a dimmed backdrop that take the
// input while open), the flow of named panels, and the texts-table key of the label shown on a
// button that has no text of its own.
class WindowLayout {
 public:
  // The layout used when the data has none: every root fills the window, nothing is a pop-up.
  WindowLayout() = default;

  // Reads `file`; nullopt with `error` naming the file and the entry when it is malformed.
  static std::optional<WindowLayout> Load(const std::filesystem::path& file, std::string& error);
  static std::optional<WindowLayout> Parse(std::string_view json, const std::string& file_name, std::string& error);

  // The place of a root that is not a pop-up: its own entry, or the place of unlisted roots.
  const ScreenPlace& Place(std::string_view root) const;
  // Whether the root is drawn as a pop-up: listed as one, or unlisted while unlisted roots are.
  bool IsPopup(std::string_view root) const;
  // The flow of the children of the object named `name`, when the layout gives one; an entry
  // for a list's row serves every row of the list, whatever its index.
  const FlowRule* Panel(std::string_view name) const;
  // The texts-table key of the label of the button named `name` (or "Parent/Name"): its own
  // entry, else the entry of the longest "*suffix" its name ends with; empty when there is none.
  std::string_view LabelKey(std::string_view name) const;

  // The frame is at most this wide for its height, centred in a wider window.
  float frameAspect() const { return frame_aspect_; }
  float sheetWidth() const { return sheet_width_; }
  float sheetMaxHeight() const { return sheet_max_height_; }
  float backdropAlpha() const { return backdrop_alpha_; }
  // The label keys the layout names, for a check that each is in the texts table.
  std::vector<std::string> labelKeys() const;

 private:
  std::map<std::string, ScreenPlace, std::less<>> screens_;
  std::map<std::string, FlowRule, std::less<>> panels_;
  std::map<std::string, std::string, std::less<>> labels_;
  std::vector<std::string> popups_;
  ScreenPlace unlisted_place_;
  bool unlisted_popup_ = false;
  float frame_aspect_ = 0;  // 0: the whole window
  float sheet_width_ = 0.9f;
  float sheet_max_height_ = 0.9f;
  float backdrop_alpha_ = 0.55f;
};

}  // namespace tri
