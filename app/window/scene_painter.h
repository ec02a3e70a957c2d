#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/fonts.h"
#include "app/window/layout.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

struct ImRect;

namespace tri {

class LocalizationTable;

// A rectangle in window pixels.
struct Box {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;

  float right() const { return x + width; }
  float bottom() const { return y + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(float px, float py) const { return px >= x && px < right() && py >= y && py < bottom(); }
  // Whether this box lies wholly inside `outer` (an empty box lies inside anything).
  bool Inside(const Box& outer) const;
  Box Intersect(const Box& other) const;
};

enum class DrawnKind { Layer, Panel, Text, Button, Image, Slider, Toggle, InputField, ScrollView, Row };

// One thing the painter drew, where it drew it. `visible` is the part of `box` inside the
// clipping of its window or list (empty for a row scrolled out of sight).
struct DrawnItem {
  const GameObject* object = nullptr;  // null for the window's own items (the advert panel)
  DrawnKind kind = DrawnKind::Panel;
  std::size_t layer = 0;  // index of the layer (the window) it was drawn in; later layers cover earlier ones
  Box box;
  Box visible;
  bool interactable = true;
  bool deaf = false;      // drawn under an open pop-up: dimmed, and the mouse does not reach it
  std::string text;       // the text, label, sprite name or field text shown
  bool cut = false;       // the text did not fit its place and was shortened
  bool ellipsis = false;  // an ellipsis marks where it was shortened
};

// The input of one frame that the painter hands to widgets: the characters typed and the
// editing keys, meant for the input field that has the keyboard.
struct TypingInput {
  std::string typed;  // UTF-8
  int backspaces = 0;
  bool enter = false;
  bool escape = false;
};

// Looks up a sprite's picture: the texture and its size in pixels, or a null texture when the
// data folder has no picture for it.
struct SpritePicture {
  void* texture = nullptr;
  float width = 0;
  float height = 0;
};
using SpriteLookup = std::function<SpritePicture(const std::string& sprite)>;

// Draws a scene with Dear ImGui, generically, in the places a WindowLayout gives: each active
// top-level object that shows anything is a layer. Screen roots sit at their anchors in a
// portrait frame, in their order; pop-ups are centred sheets over them, in the order the game
// opened them, and while one is open a dimmed backdrop lies under the topmost, which alone
// takes the mouse, the typing and the wheel. Inside a layer the active objects follow depth
// first, as the console's `show` lists them, flowing in a column unless the layout names a row
// or a grid for their parent (a run of icon buttons wraps as a row of its own). An object with
// children is a framed panel; a button is a framed clickable area holding its own widgets and
// children, and one without a text of its own shows its label from the texts table (an icon
// button shows its icon, with the label as a tooltip); texts wrap within their panel; images
// are tiles; a scrolling list draws only the rows in sight.
//
// What the player does to a widget is not done while the scene is walked: a click, a slide, a
// flip or typed text is queued and RunActions makes the same call the console makes (Button::
// Click, Slider::SetValue, Toggle::Flip, InputField::Type), so a handler that changes the scene
// never pulls an object out from under the painter.
class ScenePainter {
 public:
  ScenePainter(WindowFont& font, SpriteLookup sprites);

  // The layout and the texts of the labels; without texts a button without text shows none.
  void SetLayout(WindowLayout layout) { layout_ = std::move(layout); }
  void SetTexts(const LocalizationTable* texts) { texts_ = texts; }
  const WindowLayout& layout() const { return layout_; }
  // The label a button without a text of its own shows, from the texts table; empty when the
  // layout names no key for it or the table has no text there.
  std::string LabelOf(const GameObject& button) const;
  // The pop-ups open, in the order the game opened them (the last is on top).
  std::vector<const GameObject*> openPopups() const;

  // Paints inside the current ImGui frame, over the area `area` of the window.
  void Paint(const Scene& scene, const Box& area, const TypingInput& typing);
  // Runs the widget calls the last paint queued; call it after the ImGui frame has ended.
  void RunActions();

  // Whether an input field has the keyboard (Escape then ends the editing, not the screen).
  bool editing() const { return !focus_.expired(); }
  // Ends the editing of the focused field, if any.
  void StopEditing() {
    focus_.reset();
    focus_field_ = nullptr;
  }
  // Whether a text drawn in the last paint needs characters the font atlas lacks.
  bool fontNeedsRebuild() const { return rebuild_font_; }
  void FontRebuilt() { rebuild_font_ = false; }

  const std::vector<DrawnItem>& drawn() const { return drawn_; }
  // The first item drawn for `object` of the given kind, or nullptr.
  const DrawnItem* Find(const GameObject& object, DrawnKind kind) const;
  // The widget a click at (x, y) reaches: the innermost interactive item under the point in the
  // topmost layer that covers it; nullptr when the point hits no widget.
  const DrawnItem* ItemAt(float x, float y) const;
  // Records an item the window draws itself (its advert panel, say).
  void Record(DrawnItem item) { drawn_.push_back(std::move(item)); }
  std::size_t layerCount() const { return layers_; }

 private:
  struct ListState {
    float rowHeight = 0;
    float lastScrollY = -1;
    float writtenPosition = -2;
    bool seen = false;  // drawn in the current paint; the others are forgotten after it
  };

  struct OpenPopup {
    const GameObject* object;
    std::weak_ptr<void> alive;
  };

  void UpdatePopups(const std::vector<const GameObject*>& shown);
  // Where a screen root sits in the frame.
  Box ScreenBox(const GameObject& top, const Box& frame) const;
  void PaintLayer(const GameObject& top, const Box& frame, bool popup);
  void PaintBackdrop(const Box& area);
  void PaintRootBackground(const GameObject& top, const Box& box);
  void PaintObject(const GameObject& object);
  // The children in the flow the layout gives `object` (inside a button: one row).
  void PaintChildren(const GameObject& object, bool in_button);
  // Paints `items` in cells of equal width, `columns` a line (0: as many icon cells as fit).
  void PaintCells(const std::vector<const GameObject*>& items, int columns);
  // The clickable item of a button over `rect`; whether a click on it is to run now.
  bool ButtonArea(const GameObject& object, const ImRect& rect, bool interactable, bool& hovered);
  void PaintIconButton(const GameObject& object, Button& button);
  void PaintOwnWidgets(const GameObject& object);
  void PaintPanel(const GameObject& object);
  void PaintButton(const GameObject& object, Button& button);
  void PaintText(const GameObject& object, const Text& text);
  void PaintImage(const GameObject& object, const Image& image);
  void PaintSlider(const GameObject& object, Slider& slider);
  void PaintToggle(const GameObject& object, Toggle& toggle);
  void PaintInputField(const GameObject& object, InputField& field);
  void PaintScrollView(const GameObject& object, ScrollView& view);
  // Draws `text` on one line within [min, max], with an ellipsis when it does not fit.
  void PaintLine(const GameObject* object, DrawnKind kind, const std::string& text, float min_x, float min_y,
                 float max_x, float max_y, bool interactable);
  DrawnItem& Add(const GameObject* object, DrawnKind kind, Box box, bool interactable = true);
  void Queue(const GameObject& object, std::function<void()> action);
  void NoteText(const std::string& text);
  float Available() const;

  WindowFont& font_;
  SpriteLookup sprites_;
  WindowLayout layout_;
  const LocalizationTable* texts_ = nullptr;
  std::vector<OpenPopup> popups_;
  bool deaf_ = false;      // the layer being painted lies under the topmost pop-up
  bool captions_ = false;  // icon buttons of the panel being painted show their label too
  float tile_ = 48;
  bool held_ = false;
  float layer_height_ = 0;  // the most height the layer being painted may take  // the last button area is held down //
                            // the side of an image tile in the cell being painted
  std::vector<DrawnItem> drawn_;
  std::vector<std::function<void()>> actions_;
  std::unordered_map<const ScrollView*, ListState> lists_;
  std::size_t layer_ = 0;
  std::size_t layers_ = 0;
  float right_ = 0;  // the right edge of the panel being painted, in window pixels
  TypingInput typing_;
  std::weak_ptr<void> focus_;  // the alive token of the field that has the keyboard
  const InputField* focus_field_ = nullptr;
  bool focus_seen_ = false;
  bool rebuild_font_ = false;
};

// Whether an object, or an active descendant, carries a widget the painter draws.
bool ShowsAnything(const GameObject& object);

}  // namespace tri
