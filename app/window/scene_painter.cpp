#include "app/window/scene_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/localization/localization_table.h"

namespace tri {

namespace {

constexpr float kPad = 6;
constexpr float kCardMargin = 16;
constexpr float kTileSize = 48;
constexpr float kIconCell = 64;  // the least width of a cell of icon buttons that wrap
constexpr float kPlaceholderWidth = 120;
constexpr float kBarHeight = 12;
constexpr float kListShare = 0.6f;  // at most this share of the window's height for one list
// A light veil over whatever is below, so nested panels grow lighter level by level.
constexpr ImU32 kPanelFill = IM_COL32(255, 255, 255, 14);

ImVec4 ToImGui(const Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }

Box ToBox(const ImVec2& min, const ImVec2& max) { return Box{min.x, min.y, max.x - min.x, max.y - min.y}; }

Box CurrentClip() {
  ImDrawList* list = ImGui::GetWindowDrawList();
  return ToBox(list->GetClipRectMin(), list->GetClipRectMax());
}

// A rectangle kept in the draw list before what is drawn over it, filled in once its size is
// known: a panel's or button's background goes under its children, whose extent is only known
// after they have been drawn.
class BackgroundSlot {
 public:
  explicit BackgroundSlot(ImDrawList& list) : list_(list) {
    list_.PrimReserve(6, 4);
    vtx_ = list_.VtxBuffer.Size - 4;
    idx_ = list_.IdxBuffer.Size - 6;
    first_ = list_._VtxCurrentIdx;
    list_.PrimRect(ImVec2(0, 0), ImVec2(0, 0), 0);
  }

  void Fill(const ImRect& rect, ImU32 color) {
    ImDrawVert* vtx = list_._VtxWritePtr;
    ImDrawIdx* idx = list_._IdxWritePtr;
    const unsigned current = list_._VtxCurrentIdx;
    list_._VtxWritePtr = list_.VtxBuffer.Data + vtx_;
    list_._IdxWritePtr = list_.IdxBuffer.Data + idx_;
    list_._VtxCurrentIdx = first_;
    list_.PrimRect(rect.Min, rect.Max, color);
    list_._VtxWritePtr = vtx;
    list_._IdxWritePtr = idx;
    list_._VtxCurrentIdx = current;
  }

 private:
  ImDrawList& list_;
  int vtx_ = 0;
  int idx_ = 0;
  unsigned first_ = 0;
};

template <typename W>
W* Widget(const GameObject& object) {
  return object.GetComponent<W>();
}

bool CarriesWidget(const GameObject& object) {
  for (const auto& component : object.components()) {
    const Component* c = component.get();
    if (dynamic_cast<const Text*>(c) || dynamic_cast<const Image*>(c) || dynamic_cast<const Button*>(c) ||
        dynamic_cast<const Slider*>(c) || dynamic_cast<const InputField*>(c) || dynamic_cast<const Toggle*>(c) ||
        dynamic_cast<const ScrollView*>(c)) {
      return true;
    }
  }
  return false;
}

bool HasShowingChild(const GameObject& object) {
  for (const auto& child : object.children()) {
    if (ShowsAnything(*child)) return true;
  }
  return false;
}

// Whether anything inside the object writes a text.
bool HasText(const GameObject& object) {
  if (const Text* t = Widget<Text>(object); t != nullptr && !t->text.empty()) return true;
  for (const auto& child : object.children()) {
    if (child->activeSelf() && !child->destroyed() && HasText(*child)) return true;
  }
  return false;
}

bool HasSprite(const GameObject& object) {
  const Image* image = Widget<Image>(object);
  return image != nullptr && !image->sprite.empty() && image->fillAmount >= 1;
}

// A button that shows a picture of its own and no text: its label goes into a tooltip. What
// else it holds are pictures too (a badge saying there is news), drawn over its corner.
bool IsIconButton(const GameObject& object) {
  return Widget<Button>(object) != nullptr && HasSprite(object) && !HasText(object) &&
         Widget<ScrollView>(object) == nullptr;
}

std::vector<const GameObject*> ShowingChildren(const GameObject& object) {
  std::vector<const GameObject*> children;
  for (const auto& child : object.children()) {
    if (ShowsAnything(*child)) children.push_back(child.get());
  }
  return children;
}

constexpr ImGuiWindowFlags kLayerFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing;

}  // namespace

bool Box::Inside(const Box& outer) const {
  if (empty()) return true;
  return x >= outer.x && y >= outer.y && right() <= outer.right() && bottom() <= outer.bottom();
}

Box Box::Intersect(const Box& other) const {
  const float left = std::max(x, other.x);
  const float top = std::max(y, other.y);
  const float r = std::min(right(), other.right());
  const float b = std::min(bottom(), other.bottom());
  if (r <= left || b <= top) return Box{left, top, 0, 0};
  return Box{left, top, r - left, b - top};
}

bool ShowsAnything(const GameObject& object) {
  if (!object.activeSelf() || object.destroyed() || PlacedOffScreen(object)) return false;
  return CarriesWidget(object) || HasShowingChild(object);
}

ScenePainter::ScenePainter(WindowFont& font, SpriteLookup sprites) : font_(font), sprites_(std::move(sprites)) {}

void ScenePainter::Paint(const Scene& scene, const Box& area, const TypingInput& typing) {
  drawn_.clear();
  actions_.clear();
  typing_ = typing;
  focus_seen_ = false;
  layer_ = 0;
  // The portrait frame: the whole area, or a centred column of it in a window wider than a phone.
  Box frame = area;
  if (layout_.frameAspect() > 0 && area.width > area.height * layout_.frameAspect()) {
    frame.width = area.height * layout_.frameAspect();
    frame.x = area.x + (area.width - frame.width) / 2;
  }
  std::vector<const GameObject*> screens;
  std::vector<const GameObject*> popups;
  for (const auto& top : scene.root().children()) {
    if (!ShowsAnything(*top)) continue;
    (layout_.IsPopup(top->name()) ? popups : screens).push_back(top.get());
  }
  std::stable_sort(screens.begin(), screens.end(), [this](const GameObject* a, const GameObject* b) {
    return layout_.Place(a->name()).order < layout_.Place(b->name()).order;
  });
  // A screen that a later one covers whole is neither drawn nor reached (the login screen over
  // the home screen, the shop over the home panel).
  std::vector<Box> boxes;
  for (const GameObject* top : screens) boxes.push_back(ScreenBox(*top, frame));
  std::vector<const GameObject*> seen;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    bool covered = false;
    for (std::size_t j = i + 1; j < screens.size() && !covered; ++j) covered = boxes[i].Inside(boxes[j]);
    if (!covered) seen.push_back(screens[i]);
  }
  screens.swap(seen);
  UpdatePopups(popups);
  const std::vector<const GameObject*> open = openPopups();
  deaf_ = !open.empty();
  for (const GameObject* top : screens) PaintLayer(*top, frame, false);
  for (std::size_t i = 0; i < open.size(); ++i) {
    if (i + 1 == open.size()) {
      PaintBackdrop(area);
      deaf_ = false;
    }
    PaintLayer(*open[i], frame, true);
  }
  deaf_ = false;
  layers_ = layer_;
  for (auto it = lists_.begin(); it != lists_.end();) {
    it = it->second.seen ? std::next(it) : lists_.erase(it);
  }
  for (auto& [view, state] : lists_) state.seen = false;
  // A field that was hidden or went away, or that a pop-up now covers, no longer has the
  // keyboard.
  if (!focus_seen_) StopEditing();
}

Box ScenePainter::ScreenBox(const GameObject& top, const Box& frame) const {
  const ScreenPlace& place = layout_.Place(top.name());
  return Box{frame.x + place.left * frame.width + place.margin, frame.y + place.top * frame.height + place.margin,
             std::max((place.right - place.left) * frame.width - 2 * place.margin, 1.0f),
             std::max((place.bottom - place.top) * frame.height - 2 * place.margin, 1.0f)};
}

void ScenePainter::UpdatePopups(const std::vector<const GameObject*>& shown) {
  // Those closed since the last paint leave the order; those opened since join it on top, in
  // the scene's order when several opened in one frame.
  std::erase_if(popups_, [&shown](const OpenPopup& popup) {
    return popup.alive.expired() || std::find(shown.begin(), shown.end(), popup.object) == shown.end();
  });
  for (const GameObject* object : shown) {
    const bool known = std::any_of(popups_.begin(), popups_.end(),
                                   [object](const OpenPopup& popup) { return popup.object == object; });
    if (!known) popups_.push_back({object, object->aliveToken()});
  }
}

std::vector<const GameObject*> ScenePainter::openPopups() const {
  std::vector<const GameObject*> open;
  for (const OpenPopup& popup : popups_) {
    if (!popup.alive.expired()) open.push_back(popup.object);
  }
  return open;
}

void ScenePainter::PaintBackdrop(const Box& area) {
  // A window of its own over all that lies under the topmost pop-up: it dims it, and the mouse
  // that misses the pop-up lands on it and goes no further.
  ImGui::SetNextWindowPos(ImVec2(area.x, area.y));
  ImGui::SetNextWindowSize(ImVec2(area.width, area.height));
  ImGui::SetNextWindowBgAlpha(0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin("##backdrop", nullptr, kLayerFlags | ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(area.x, area.y), ImVec2(area.right(), area.bottom()),
                                            IM_COL32(0, 0, 0, static_cast<int>(layout_.backdropAlpha() * 255)));
  DrawnItem& backdrop = Add(nullptr, DrawnKind::Layer, area);
  backdrop.visible = area;
  backdrop.text = "backdrop";
  ImGui::End();
  ++layer_;
}

void ScenePainter::PaintLayer(const GameObject& top, const Box& frame, bool popup) {
  ImGuiWindowFlags flags = kLayerFlags;
  if (deaf_) flags |= ImGuiWindowFlags_NoInputs;
  if (!popup) {
    const Box box = ScreenBox(top, frame);
    ImGui::SetNextWindowPos(ImVec2(box.x, box.y));
    ImGui::SetNextWindowSize(ImVec2(box.width, box.height));
    layer_height_ = box.height;
  } else {
    // A sheet keeps its share of the frame's width and takes the height it needs, up to its
    // share of the frame's height; what does not fit scrolls inside it.
    const float width = std::max(frame.width * layout_.sheetWidth(), 1.0f);
    ImGui::SetNextWindowPos(ImVec2(frame.x + frame.width / 2, frame.y + frame.height / 2), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0),
                                        ImVec2(width, std::max(frame.height * layout_.sheetMaxHeight(), 1.0f)));
    layer_height_ = std::max(frame.height * layout_.sheetMaxHeight(), 1.0f);
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  char name[64];
  std::snprintf(name, sizeof name, "##layer%p", static_cast<const void*>(&top));
  if (popup) ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
  ImGui::Begin(name, nullptr, flags);
  if (popup) ImGui::PopStyleColor();
  // Layers stack in the order they are painted every frame, whichever was opened first.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  DrawnItem& layer = Add(&top, DrawnKind::Layer, Box{pos.x, pos.y, size.x, size.y});
  layer.visible = layer.box;
  right_ = ImGui::GetWindowContentRegionMax().x + pos.x;
  tile_ = kTileSize;
  if (!popup && layout_.Place(top.name()).centred) {
    // The height its content took in the last frame tells where the middle puts it.
    const float spare = ImGui::GetContentRegionAvail().y - ImGui::GetCurrentWindow()->ContentSize.y;
    if (spare > 0) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + spare / 2);
  }
  ImGui::PushID(&top);
  if (HasShowingChild(top) && HasSprite(top)) {
    PaintRootBackground(top, layer.box);
    if (const Text* text = Widget<Text>(top)) PaintText(top, *text);
  } else {
    PaintOwnWidgets(top);
  }
  PaintChildren(top, false);
  ImGui::PopID();
  ImGui::End();
  ++layer_;
}

void ScenePainter::PaintRootBackground(const GameObject& top, const Box& box) {
  // A screen's own picture is its background, under all it holds.
  const Image& image = *Widget<Image>(top);
  const SpritePicture picture = sprites_ ? sprites_(image.sprite) : SpritePicture{};
  if (picture.texture != nullptr) {
    ImGui::GetWindowDrawList()->AddImage(picture.texture, ImVec2(box.x, box.y), ImVec2(box.right(), box.bottom()),
                                         ImVec2(0, 0), ImVec2(1, 1), ImGui::GetColorU32(ToImGui(image.color)));
  }
  DrawnItem& item = Add(&top, DrawnKind::Image, box);
  item.text = image.sprite;
}

void ScenePainter::PaintChildren(const GameObject& object, bool in_button) {
  const std::vector<const GameObject*> children = ShowingChildren(object);
  if (children.empty()) return;
  const FlowRule* rule = layout_.Panel(object.name());
  const bool outer_captions = captions_;
  if (rule != nullptr) captions_ = rule->captions;
  if (in_button || (rule != nullptr && rule->flow == Flow::Row)) {
    PaintCells(children, static_cast<int>(children.size()));
  } else if (rule != nullptr && rule->flow == Flow::Grid) {
    PaintCells(children, rule->columns);
  } else if (rule != nullptr && rule->flow == Flow::Stack) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    ImVec2 end = start;
    for (const GameObject* child : children) {
      ImGui::SetCursorScreenPos(start);
      ImGui::BeginGroup();
      PaintObject(*child);
      ImGui::EndGroup();
      end = ImVec2(std::max(end.x, ImGui::GetItemRectMax().x), std::max(end.y, ImGui::GetItemRectMax().y));
    }
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(end.x - start.x, end.y - start.y));
  } else {
    // A column, in which a run of icon buttons wraps as rows of icons.
    for (std::size_t i = 0; i < children.size();) {
      std::size_t end = i;
      while (end < children.size() && IsIconButton(*children[end])) ++end;
      if (end - i >= 2) {
        PaintCells(std::vector<const GameObject*>(children.begin() + static_cast<std::ptrdiff_t>(i),
                                                  children.begin() + static_cast<std::ptrdiff_t>(end)),
                   0);
        i = end;
        continue;
      }
      PaintObject(*children[i]);
      ++i;
    }
  }
  captions_ = outer_captions;
}

void ScenePainter::PaintCells(const std::vector<const GameObject*>& items, int columns) {
  const float left = ImGui::GetCursorScreenPos().x;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float width = std::max(right_ - left, 1.0f);
  const float least = captions_ ? 2 * kIconCell : kIconCell;
  // As many cells as fit: a short run of icons keeps the size of a full line's cells.
  const int count = columns > 0 ? columns : std::max(1, static_cast<int>((width + spacing) / (least + spacing)));
  const float cell = std::max((width - spacing * static_cast<float>(count - 1)) / static_cast<float>(count), 1.0f);
  const float outer_right = right_;
  const float outer_tile = tile_;
  tile_ = std::min(kTileSize, std::max(cell - 2 * kPad, 8.0f));
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int column = static_cast<int>(i % static_cast<std::size_t>(count));
    const float x = left + static_cast<float>(column) * (cell + spacing);
    if (column > 0) {
      ImGui::SameLine();
      ImGui::SetCursorScreenPos(ImVec2(x, ImGui::GetCursorScreenPos().y));
    } else if (i > 0) {
      ImGui::SetCursorScreenPos(ImVec2(x, ImGui::GetCursorScreenPos().y));
    }
    right_ = std::min(x + cell, outer_right);
    ImGui::BeginGroup();
    PaintObject(*items[i]);
    ImGui::EndGroup();
  }
  right_ = outer_right;
  tile_ = outer_tile;
}

void ScenePainter::PaintObject(const GameObject& object) {
  ImGui::PushID(&object);
  if (Button* button = Widget<Button>(object)) {
    if (IsIconButton(object)) {
      PaintIconButton(object, *button);
    } else {
      PaintButton(object, *button);
    }
  } else if (ScrollView* view = Widget<ScrollView>(object)) {
    PaintScrollView(object, *view);
  } else if (HasShowingChild(object)) {
    PaintPanel(object);
  } else {
    PaintOwnWidgets(object);
  }
  ImGui::PopID();
}

void ScenePainter::PaintOwnWidgets(const GameObject& object) {
  if (const Image* image = Widget<Image>(object)) PaintImage(object, *image);
  if (const Text* text = Widget<Text>(object)) PaintText(object, *text);
  if (Slider* slider = Widget<Slider>(object)) PaintSlider(object, *slider);
  if (Toggle* toggle = Widget<Toggle>(object)) PaintToggle(object, *toggle);
  if (InputField* field = Widget<InputField>(object)) PaintInputField(object, *field);
}

void ScenePainter::PaintPanel(const GameObject& object) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  BackgroundSlot background(*list);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float outer_right = right_;
  right_ = outer_right - kPad;
  ImGui::SetCursorScreenPos(ImVec2(start.x + kPad, start.y + kPad / 2));
  ImGui::BeginGroup();
  PaintOwnWidgets(object);
  PaintChildren(object, false);
  ImGui::EndGroup();
  right_ = outer_right;
  const ImRect rect(start, ImVec2(outer_right, ImGui::GetItemRectMax().y + kPad / 2));
  ImGui::SetCursorScreenPos(start);
  ImGui::ItemSize(rect.GetSize());
  background.Fill(rect, kPanelFill);
  list->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_Border), 0, 0, 1);
  Add(&object, DrawnKind::Panel, ToBox(rect.Min, rect.Max));
}

std::string ScenePainter::LabelOf(const GameObject& button) const {
  // A row's button is often named only "Button": its row's name says which it is (without the
  // index a list's rows carry, "TutorialRow[3]").
  std::string_view key;
  if (button.parent() != nullptr) {
    key = layout_.LabelKey(std::string(WithoutRowIndex(button.parent()->name())) + "/" + button.name());
  }
  if (key.empty()) key = layout_.LabelKey(button.name());
  if (key.empty() || texts_ == nullptr) return {};
  return texts_->Get(key);
}

bool ScenePainter::ButtonArea(const GameObject& object, const ImRect& rect, bool interactable, bool& hovered) {
  // The button's own item spans its whole area, so the click lands wherever it is pressed.
  ImGui::SetCursorScreenPos(rect.Min);
  ImGui::ItemSize(rect.GetSize());
  const ImGuiID id = ImGui::GetID("##button");
  const bool added = ImGui::ItemAdd(rect, id);
  bool held = false;
  hovered = false;
  const bool pressed = added && ImGui::ButtonBehavior(rect, id, &hovered, &held);
  (void)object;
  held_ = held;
  return pressed && interactable && !deaf_;
}

void ScenePainter::PaintButton(const GameObject& object, Button& button) {
  const bool interactable = button.interactable;
  ImDrawList* list = ImGui::GetWindowDrawList();
  BackgroundSlot background(*list);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float outer_right = right_;
  const float height_min = ImGui::GetFrameHeight() + kPad;
  if (!interactable) ImGui::BeginDisabled();

  right_ = outer_right - kPad;
  ImGui::SetCursorScreenPos(ImVec2(start.x + kPad, start.y + kPad / 2));
  ImGui::BeginGroup();
  PaintOwnWidgets(object);
  PaintChildren(object, true);
  if (!HasText(object)) {
    // No text of its own: the label the texts table has for it, beside its pictures, or under
    // them when it does not fit there.
    const std::string label = LabelOf(object);
    if (HasShowingChild(object) || HasSprite(object)) {
      const float below = ImGui::GetItemRectMax().y + ImGui::GetStyle().ItemSpacing.y;
      ImGui::SameLine();
      if (right_ - ImGui::GetCursorScreenPos().x < ImGui::CalcTextSize(label.c_str()).x) {
        ImGui::SetCursorScreenPos(ImVec2(start.x + kPad, below));
      }
    }
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float line = ImGui::GetTextLineHeight();
    const float top = std::max(at.y, start.y + (height_min - line) / 2);
    ImGui::SetCursorScreenPos(ImVec2(at.x, top));
    ImGui::Dummy(ImVec2(std::max(right_ - at.x, 1.0f), line));
    PaintLine(&object, DrawnKind::Text, label, at.x, top, right_, top + line, interactable);
  }
  ImGui::EndGroup();
  right_ = outer_right;
  const float content_bottom = ImGui::GetItemRectMax().y + kPad / 2;
  const ImRect rect(start, ImVec2(outer_right, std::max(content_bottom, start.y + height_min)));
  bool hovered = false;
  const bool pressed = ButtonArea(object, rect, interactable, hovered);
  const ImGuiCol fill = held_ ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
  background.Fill(rect, ImGui::GetColorU32(fill));
  list->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_Border), ImGui::GetStyle().FrameRounding, 0, 1);
  if (!interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Button, ToBox(rect.Min, rect.Max), interactable);
  if (pressed) Queue(object, [&button] { button.Click(); });
}

void ScenePainter::PaintIconButton(const GameObject& object, Button& button) {
  const bool interactable = button.interactable;
  const Image& image = *Widget<Image>(object);
  ImDrawList* list = ImGui::GetWindowDrawList();
  BackgroundSlot background(*list);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const std::string label = LabelOf(object);
  const float line = ImGui::GetTextLineHeight();
  const float width = std::max(right_ - start.x, 1.0f);
  const float icon = std::max(std::min(tile_, width - 2 * kPad), 1.0f);
  const ImRect rect(start, ImVec2(start.x + width, start.y + icon + kPad));
  if (!interactable) ImGui::BeginDisabled();

  // The icon in the middle of the cell, or at its start with the caption beside it.
  const float icon_x = captions_ ? start.x + kPad : start.x + (width - icon) / 2;
  const SpritePicture picture = sprites_ ? sprites_(image.sprite) : SpritePicture{};
  const ImVec2 icon_min(icon_x, start.y + kPad / 2);
  const ImVec2 icon_max(icon_x + icon, start.y + kPad / 2 + icon);
  const ImU32 tint = ImGui::GetColorU32(ToImGui(image.color));
  if (picture.texture != nullptr && picture.width > 0 && picture.height > 0) {
    const float scale = icon / std::max(picture.width, picture.height);
    const ImVec2 size(picture.width * scale, picture.height * scale);
    const ImVec2 at(icon_min.x + (icon - size.x) / 2, icon_min.y + (icon - size.y) / 2);
    list->AddImage(picture.texture, at, ImVec2(at.x + size.x, at.y + size.y), ImVec2(0, 0), ImVec2(1, 1), tint);
  } else {
    // No picture: a disc with the label's first letters, so the icon still says what it is.
    list->AddCircleFilled(ImVec2((icon_min.x + icon_max.x) / 2, (icon_min.y + icon_max.y) / 2), icon / 2,
                          IM_COL32(90, 110, 160, 255));
  }
  DrawnItem& picture_item = Add(&object, DrawnKind::Image, ToBox(icon_min, icon_max), interactable);
  picture_item.text = image.sprite;
  if (!captions_ && picture.texture == nullptr && !label.empty()) {
    PaintLine(&object, DrawnKind::Text, label, icon_min.x + 2, icon_min.y + (icon - line) / 2, icon_max.x - 2,
              icon_min.y + (icon + line) / 2, interactable);
  }
  if (captions_) {
    const float x = icon_max.x + kPad;
    const float top = start.y + (rect.GetHeight() - line) / 2;
    PaintLine(&object, DrawnKind::Text, label, x, top, rect.Max.x - kPad, top + line, interactable);
  }
  // Badges: the pictures it holds, as a dot on the icon's corner.
  for (const GameObject* child : ShowingChildren(object)) {
    if (!HasSprite(*child)) continue;
    const ImVec2 dot(icon_max.x - 5, icon_min.y + 5);
    list->AddCircleFilled(dot, 5, IM_COL32(230, 60, 60, 255));
    Add(child, DrawnKind::Image, Box{dot.x - 5, dot.y - 5, 10, 10}, false).text = Widget<Image>(*child)->sprite;
  }
  bool hovered = false;
  const bool pressed = ButtonArea(object, rect, interactable, hovered);
  const ImGuiCol fill = held_ ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
  background.Fill(rect, ImGui::GetColorU32(fill));
  if (hovered && !label.empty() && !captions_) ImGui::SetTooltip("%s", label.c_str());
  if (!interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Button, ToBox(rect.Min, rect.Max), interactable);
  if (pressed) Queue(object, [&button] { button.Click(); });
}

void ScenePainter::PaintText(const GameObject& object, const Text& text) {
  if (text.text.empty()) return;
  NoteText(text.text);
  ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(text.color));
  ImGui::PushTextWrapPos(right_ - ImGui::GetWindowPos().x + ImGui::GetScrollX());
  ImGui::TextUnformatted(text.text.c_str(), text.text.c_str() + text.text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  DrawnItem& item = Add(&object, DrawnKind::Text, ToBox(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
  item.text = text.text;
}

void ScenePainter::PaintImage(const GameObject& object, const Image& image) {
  if (image.sprite.empty()) return;
  const SpritePicture picture = sprites_ ? sprites_(image.sprite) : SpritePicture{};
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const ImU32 tint = ImGui::GetColorU32(ToImGui(image.color));
  if (fill < 1) {
    // A filled image is a bar: the filled part across the available width.
    const float width = std::max(Available(), 1.0f);
    ImGui::Dummy(ImVec2(width, kBarHeight));
    list->AddRectFilled(at, ImVec2(at.x + width, at.y + kBarHeight), ImGui::GetColorU32(ImGuiCol_FrameBg));
    list->AddRectFilled(at, ImVec2(at.x + width * fill, at.y + kBarHeight), tint);
    DrawnItem& item = Add(&object, DrawnKind::Image, Box{at.x, at.y, width, kBarHeight});
    item.text = image.sprite;
    return;
  }
  if (picture.texture != nullptr && picture.width > 0 && picture.height > 0) {
    const float scale = tile_ / std::max(picture.width, picture.height);
    const ImVec2 size(picture.width * scale, picture.height * scale);
    ImGui::Image(picture.texture, size, ImVec2(0, 0), ImVec2(1, 1), ToImGui(image.color));
    DrawnItem& item = Add(&object, DrawnKind::Image, Box{at.x, at.y, size.x, size.y});
    item.text = image.sprite;
    return;
  }
  // No picture: a tile with the sprite's name, so what belongs there is still plain.
  const float width = std::clamp(Available(), 1.0f, kPlaceholderWidth);
  ImGui::Dummy(ImVec2(width, tile_));
  const ImVec2 max(at.x + width, at.y + tile_);
  list->AddRectFilled(at, max, IM_COL32(90, 90, 110, 255));
  list->AddRect(at, max, IM_COL32(200, 200, 220, 255));
  const float line = ImGui::GetTextLineHeight();
  const float top = at.y + (tile_ - line) / 2;
  // Every sprite lies under the pictures' folder, so the tile names it from there.
  const std::string name =
      image.sprite.starts_with(kResourceRoot) ? image.sprite.substr(kResourceRoot.size()) : image.sprite;
  PaintLine(&object, DrawnKind::Image, name, at.x + 4, top, max.x - 4, top + line, true);
  // The tile is the image's place; the line inside only says which sprite it is.
  drawn_.back().box = Box{at.x, at.y, width, tile_};
  drawn_.back().visible = drawn_.back().box.Intersect(CurrentClip());
}

void ScenePainter::PaintSlider(const GameObject& object, Slider& slider) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = std::max(Available(), 1.0f);
  if (!slider.interactable) ImGui::BeginDisabled();
  float value = slider.value();
  ImGui::SetNextItemWidth(width);
  bool changed = false;
  if (slider.maxValue > slider.minValue) {
    changed = ImGui::SliderFloat("##slider", &value, slider.minValue, slider.maxValue, "%.2f");
  } else {
    ImGui::ProgressBar(1.0f, ImVec2(width, 0), "");
  }
  if (!slider.interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Slider, Box{at.x, at.y, width, ImGui::GetItemRectSize().y}, slider.interactable);
  if (changed && slider.interactable && !deaf_) {
    Queue(object, [&slider, value] { slider.SetValue(value); });
  }
}

void ScenePainter::PaintToggle(const GameObject& object, Toggle& toggle) {
  if (!toggle.interactable) ImGui::BeginDisabled();
  bool on = toggle.isOn();
  const bool clicked = ImGui::Checkbox("##toggle", &on);
  if (!toggle.interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Toggle, ToBox(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), toggle.interactable);
  if (clicked && toggle.interactable && !deaf_) {
    Queue(object, [&toggle] { toggle.Flip(); });
  }
}

void ScenePainter::PaintInputField(const GameObject& object, InputField& field) {
  const bool editable = field.interactable && !field.readOnly;
  // A pop-up over the field takes the typing: the field gives up the keyboard.
  const bool focused = focus_field_ == &field && !focus_.expired() && !deaf_;
  if (focused) focus_seen_ = true;

  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = std::max(Available(), 1.0f);
  const float height = ImGui::GetFrameHeight();
  const ImRect rect(at, ImVec2(at.x + width, at.y + height));
  const ImGuiID id = ImGui::GetID("##field");
  ImGui::ItemSize(rect.GetSize(), ImGui::GetStyle().FramePadding.y);
  const bool added = ImGui::ItemAdd(rect, id);
  bool hovered = false;
  bool held = false;
  if (added && ImGui::ButtonBehavior(rect, id, &hovered, &held) && editable && !deaf_) {
    focus_ = object.aliveToken();
    focus_field_ = &field;
    focus_seen_ = true;
  }
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->AddRectFilled(rect.Min, rect.Max, ImGui::GetColorU32(focused ? ImGuiCol_FrameBgActive : ImGuiCol_FrameBg));
  list->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(focused ? ImGuiCol_NavHighlight : ImGuiCol_Border));

  const bool placeholder = field.text().empty() && !focused;
  std::string shown = placeholder ? field.placeholder : field.text();
  if (focused) shown += '|';
  NoteText(shown);
  const float pad = ImGui::GetStyle().FramePadding.x;
  const float top = at.y + ImGui::GetStyle().FramePadding.y;
  if (placeholder) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  PaintLine(&object, DrawnKind::InputField, shown, rect.Min.x + pad, top, rect.Max.x - pad,
            top + ImGui::GetTextLineHeight(), editable);
  if (placeholder) ImGui::PopStyleColor();
  drawn_.back().box = ToBox(rect.Min, rect.Max);
  drawn_.back().visible = drawn_.back().box.Intersect(CurrentClip());

  if (!focused) return;
  // Typing goes through the field's own entry points, so its filter and limit apply.
  if (!typing_.typed.empty()) {
    Queue(object, [&field, typed = typing_.typed] { field.Type(typed); });
  }
  if (typing_.backspaces > 0) {
    Queue(object, [&field, count = typing_.backspaces] {
      if (field.readOnly || !field.interactable || !field.gameObject().activeInHierarchy()) return;
      std::string text = field.text();
      for (int i = 0; i < count && !text.empty(); ++i) {
        // Back over one whole character: its continuation bytes, then its first byte.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();
      }
      field.SetText(std::move(text));
    });
  }
  if (typing_.enter) {
    Queue(object, [&field] { field.Submit(); });
    StopEditing();
  } else if (typing_.escape) {
    StopEditing();
  }
}

void ScenePainter::PaintScrollView(const GameObject& object, ScrollView& view) {
  const GameObject* content = view.content;
  if (content == nullptr || !content->activeInHierarchy() || content->destroyed()) {
    if (HasShowingChild(object)) PaintPanel(object);
    return;
  }
  std::vector<const GameObject*> rows;
  for (const auto& row : content->children()) {
    if (ShowsAnything(*row)) rows.push_back(row.get());
  }
  ListState& state = lists_[&view];
  state.seen = true;
  const float row_height = state.rowHeight > 0 ? state.rowHeight : ImGui::GetFrameHeightWithSpacing() + 2 * kPad;
  // A share of the most its layer may take, not of what it takes now: a sheet that grew for its
  // list would otherwise let the list grow again, frame after frame.
  const float window_height = layer_height_;
  const float wanted = row_height * static_cast<float>(std::max<std::size_t>(rows.size(), 1)) + 2 * kPad;
  const float height = std::max(std::min(wanted, window_height * kListShare), row_height);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = std::max(Available(), 1.0f);

  ImGui::BeginChild(ImGui::GetID("##list"), ImVec2(width, height), true, deaf_ ? ImGuiWindowFlags_NoInputs : 0);
  const float outer_right = right_;
  right_ = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  // The game moved the list (ScrollToIndex, or a new position): follow it.
  if (view.normalizedPosition != state.writtenPosition && ImGui::GetScrollMaxY() > 0) {
    ImGui::SetScrollY((1.0f - std::clamp(view.normalizedPosition, 0.0f, 1.0f)) * ImGui::GetScrollMaxY());
  }
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(rows.size()), row_height);
  float measured = 0;
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      const float top = ImGui::GetCursorPosY();
      ImGui::PushID(i);
      PaintObject(*rows[static_cast<std::size_t>(i)]);
      ImGui::PopID();
      measured = std::max(measured, ImGui::GetCursorPosY() - top);
      const ImVec2 row_min(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y + top - ImGui::GetScrollY());
      Add(rows[static_cast<std::size_t>(i)], DrawnKind::Row,
          Box{row_min.x, row_min.y, ImGui::GetWindowWidth(), ImGui::GetCursorPosY() - top});
    }
  }
  if (measured > 0) state.rowHeight = measured;
  // The player scrolled: the list reports the new position as a drag on a phone's list would.
  const float scroll = ImGui::GetScrollY();
  if (scroll != state.lastScrollY && ImGui::GetScrollMaxY() > 0 && state.lastScrollY >= 0) {
    view.normalizedPosition = 1.0f - scroll / ImGui::GetScrollMaxY();
  }
  // A wheel over a list that is already at its end that way moves the screen around it on, as a
  // page goes on once a list inside it has reached its end: a list across the middle of a screen
  // would otherwise keep what lies below it out of the wheel's reach.
  const float wheel = ImGui::GetIO().MouseWheel;
  const bool at_end = wheel < 0 ? scroll >= ImGui::GetScrollMaxY() : scroll <= 0;
  const bool passes_on = wheel != 0 && !deaf_ && !ImGui::GetIO().KeyShift && !ImGui::GetIO().KeyCtrl &&
                         ImGui::IsWindowHovered() && at_end && (state.lastScrollY < 0 || scroll == state.lastScrollY);
  state.lastScrollY = scroll;
  state.writtenPosition = view.normalizedPosition;
  right_ = outer_right;
  ImGui::EndChild();
  if (passes_on && ImGui::GetScrollMaxY() > 0) {
    const float step = std::floor(std::min(5 * ImGui::GetFontSize(), ImGui::GetWindowHeight() * 0.67f));
    ImGui::SetScrollY(std::clamp(ImGui::GetScrollY() - wheel * step, 0.0f, ImGui::GetScrollMaxY()));
  }
  Add(&object, DrawnKind::ScrollView, Box{at.x, at.y, width, height});
}

void ScenePainter::PaintLine(const GameObject* object, DrawnKind kind, const std::string& text, float min_x,
                             float min_y, float max_x, float max_y, bool interactable) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  const ImVec2 size = ImGui::CalcTextSize(begin, end);
  const bool cut = size.x > max_x - min_x;
  ImGui::RenderTextEllipsis(ImGui::GetWindowDrawList(), ImVec2(min_x, min_y), ImVec2(max_x, max_y), max_x, max_x, begin,
                            end, &size);
  NoteText(text);
  DrawnItem& item = Add(object, kind, Box{min_x, min_y, std::min(size.x, max_x - min_x), max_y - min_y}, interactable);
  item.text = text;
  item.cut = cut;
  // RenderTextEllipsis always marks a shortened line with "...", unless not even that fits.
  item.ellipsis = cut && max_x - min_x >= ImGui::CalcTextSize("...").x;
}

DrawnItem& ScenePainter::Add(const GameObject* object, DrawnKind kind, Box box, bool interactable) {
  DrawnItem item;
  item.object = object;
  item.kind = kind;
  item.layer = layer_;
  item.box = box;
  item.visible = box.Intersect(CurrentClip());
  item.interactable = interactable;
  item.deaf = deaf_;
  drawn_.push_back(std::move(item));
  return drawn_.back();
}

void ScenePainter::Queue(const GameObject& object, std::function<void()> action) {
  actions_.push_back([alive = object.aliveToken(), action = std::move(action)] {
    if (!alive.expired()) action();
  });
}

void ScenePainter::RunActions() {
  // A handler may queue nothing here, but it may change the scene: take the list first.
  std::vector<std::function<void()>> actions;
  actions.swap(actions_);
  for (auto& action : actions) action();
}

void ScenePainter::NoteText(const std::string& text) {
  if (font_.NeedsRebuild(*ImGui::GetFont(), text)) rebuild_font_ = true;
}

float ScenePainter::Available() const { return right_ - ImGui::GetCursorScreenPos().x; }

const DrawnItem* ScenePainter::Find(const GameObject& object, DrawnKind kind) const {
  for (const DrawnItem& item : drawn_) {
    if (item.object == &object && item.kind == kind) return &item;
  }
  return nullptr;
}

const DrawnItem* ScenePainter::ItemAt(float x, float y) const {
  std::size_t top_layer = 0;
  bool covered = false;
  for (const DrawnItem& item : drawn_) {
    if (item.kind == DrawnKind::Layer && item.visible.Contains(x, y)) {
      top_layer = item.layer;
      covered = true;
    }
  }
  if (!covered) return nullptr;
  // Widgets inside a button are recorded before the button, so the first hit is the innermost.
  for (const DrawnItem& item : drawn_) {
    if (item.layer != top_layer || !item.visible.Contains(x, y)) continue;
    switch (item.kind) {
      case DrawnKind::Button:
      case DrawnKind::Slider:
      case DrawnKind::Toggle:
      case DrawnKind::InputField:
        return &item;
      default:
        break;
    }
  }
  return nullptr;
}

}  // namespace tri
