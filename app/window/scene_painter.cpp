#include "app/window/scene_painter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace tri {

namespace {

constexpr float kPad = 6;
constexpr float kCardMargin = 16;
constexpr float kTileSize = 48;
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

// The label a button shows when nothing inside it has a text: its object's name, which is
// what the console calls it too.
bool HasText(const GameObject& object) {
  if (const Text* t = Widget<Text>(object); t != nullptr && !t->text.empty()) return true;
  for (const auto& child : object.children()) {
    if (child->activeSelf() && !child->destroyed() && HasText(*child)) return true;
  }
  return false;
}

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
  bool first = true;
  for (const auto& top : scene.root().children()) {
    if (!ShowsAnything(*top)) continue;
    PaintLayer(*top, area, first);
    first = false;
    ++layer_;
  }
  layers_ = layer_;
  for (auto it = lists_.begin(); it != lists_.end();) {
    it = it->second.seen ? std::next(it) : lists_.erase(it);
  }
  for (auto& [view, state] : lists_) state.seen = false;
  // A field that was hidden or went away no longer has the keyboard.
  if (!focus_seen_) StopEditing();
}

void ScenePainter::PaintLayer(const GameObject& top, const Box& area, bool first) {
  constexpr ImGuiWindowFlags kLayerFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                           ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGuiWindowFlags flags = kLayerFlags;
  if (first) {
    ImGui::SetNextWindowPos(ImVec2(area.x, area.y));
    ImGui::SetNextWindowSize(ImVec2(area.width, area.height));
    // The window is cleared to the background's colour before every frame: filling the whole
    // first layer again would only cost the software renderer a full-window blend.
    ImGui::SetNextWindowBgAlpha(0);
  } else {
    // Cards keep the window's width less a margin and take the height they need, up to the
    // window's; what does not fit scrolls inside the card.
    const float width = std::max(area.width - 2 * kCardMargin, 1.0f);
    ImGui::SetNextWindowPos(ImVec2(area.x + area.width / 2, area.y + area.height / 2), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0), ImVec2(width, std::max(area.height - 2 * kCardMargin, 1.0f)));
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  char name[64];
  std::snprintf(name, sizeof name, "##layer%p", static_cast<const void*>(&top));
  ImGui::Begin(name, nullptr, flags);
  // Layers stack in scene order every frame, whichever was opened first.
  ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
  const ImVec2 pos = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  DrawnItem& layer = Add(&top, DrawnKind::Layer, Box{pos.x, pos.y, size.x, size.y});
  layer.visible = layer.box;
  right_ = ImGui::GetWindowContentRegionMax().x + pos.x;
  ImGui::PushID(&top);
  PaintOwnWidgets(top);
  PaintChildren(top, false);
  ImGui::PopID();
  ImGui::End();
}

void ScenePainter::PaintChildren(const GameObject& object, bool in_row) {
  bool first = true;
  for (const auto& child : object.children()) {
    if (!ShowsAnything(*child)) continue;
    if (in_row && !first) ImGui::SameLine();
    first = false;
    PaintObject(*child);
  }
}

void ScenePainter::PaintObject(const GameObject& object) {
  ImGui::PushID(&object);
  if (Button* button = Widget<Button>(object)) {
    PaintButton(object, *button);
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
  ImGui::Dummy(ImVec2(0, kPad / 2));
  ImGui::Indent(kPad);
  PaintOwnWidgets(object);
  PaintChildren(object, false);
  ImGui::Unindent(kPad);
  ImGui::Dummy(ImVec2(0, kPad / 2));
  right_ = outer_right;
  const ImRect rect(start, ImVec2(outer_right, ImGui::GetCursorScreenPos().y - ImGui::GetStyle().ItemSpacing.y));
  background.Fill(rect, kPanelFill);
  list->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_Border), 0, 0, 1);
  Add(&object, DrawnKind::Panel, ToBox(rect.Min, rect.Max));
}

void ScenePainter::PaintButton(const GameObject& object, Button& button) {
  const bool interactable = button.interactable;
  ImDrawList* list = ImGui::GetWindowDrawList();
  BackgroundSlot background(*list);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float outer_right = right_;
  const float height_min = ImGui::GetFrameHeight();
  if (!interactable) ImGui::BeginDisabled();

  right_ = outer_right - kPad;
  ImGui::Dummy(ImVec2(0, kPad / 2));
  ImGui::Indent(kPad);
  ImGui::BeginGroup();
  PaintOwnWidgets(object);
  if (!HasText(object) && !HasShowingChild(object)) {
    // A bare button: its name is the only thing that tells it apart.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float line = ImGui::GetTextLineHeight();
    ImGui::Dummy(ImVec2(std::max(right_ - at.x, 1.0f), line));
    PaintLine(&object, DrawnKind::Text, object.name(), at.x, at.y, right_, at.y + line, interactable);
  }
  PaintChildren(object, true);
  ImGui::EndGroup();
  ImGui::Unindent(kPad);
  right_ = outer_right;
  const float content_bottom = ImGui::GetItemRectMax().y + kPad / 2;
  const ImRect rect(start, ImVec2(outer_right, std::max(content_bottom, start.y + height_min)));
  // The button's own item spans its whole area, so the click lands wherever it is pressed.
  ImGui::SetCursorScreenPos(start);
  ImGui::ItemSize(rect.GetSize());
  const ImGuiID id = ImGui::GetID("##button");
  const bool added = ImGui::ItemAdd(rect, id);
  bool hovered = false;
  bool held = false;
  const bool pressed = added && ImGui::ButtonBehavior(rect, id, &hovered, &held);
  const ImGuiCol fill = held ? ImGuiCol_ButtonActive : hovered ? ImGuiCol_ButtonHovered : ImGuiCol_Button;
  background.Fill(rect, ImGui::GetColorU32(fill));
  list->AddRect(rect.Min, rect.Max, ImGui::GetColorU32(ImGuiCol_Border), 0, 0, 1);
  if (!interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Button, ToBox(rect.Min, rect.Max), interactable);
  if (pressed && interactable) {
    Queue(object, [&button] { button.Click(); });
  }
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
    const float scale = kTileSize / std::max(picture.width, picture.height);
    const ImVec2 size(picture.width * scale, picture.height * scale);
    ImGui::Image(picture.texture, size, ImVec2(0, 0), ImVec2(1, 1), ToImGui(image.color));
    DrawnItem& item = Add(&object, DrawnKind::Image, Box{at.x, at.y, size.x, size.y});
    item.text = image.sprite;
    return;
  }
  // No picture: a tile with the sprite's name, so what belongs there is still plain.
  const float width = std::clamp(Available(), 1.0f, kPlaceholderWidth);
  ImGui::Dummy(ImVec2(width, kTileSize));
  const ImVec2 max(at.x + width, at.y + kTileSize);
  list->AddRectFilled(at, max, IM_COL32(90, 90, 110, 255));
  list->AddRect(at, max, IM_COL32(200, 200, 220, 255));
  const float line = ImGui::GetTextLineHeight();
  const float top = at.y + (kTileSize - line) / 2;
  // Every sprite lies under the pictures' folder, so the tile names it from there.
  const std::string name = image.sprite.starts_with(kResourceRoot) ? image.sprite.substr(kResourceRoot.size()) : image.sprite;
  PaintLine(&object, DrawnKind::Image, name, at.x + 4, top, max.x - 4, top + line, true);
  // The tile is the image's place; the line inside only says which sprite it is.
  drawn_.back().box = Box{at.x, at.y, width, kTileSize};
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
  if (changed && slider.interactable) {
    Queue(object, [&slider, value] { slider.SetValue(value); });
  }
}

void ScenePainter::PaintToggle(const GameObject& object, Toggle& toggle) {
  if (!toggle.interactable) ImGui::BeginDisabled();
  bool on = toggle.isOn();
  const bool clicked = ImGui::Checkbox("##toggle", &on);
  if (!toggle.interactable) ImGui::EndDisabled();
  Add(&object, DrawnKind::Toggle, ToBox(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), toggle.interactable);
  if (clicked && toggle.interactable) {
    Queue(object, [&toggle] { toggle.Flip(); });
  }
}

void ScenePainter::PaintInputField(const GameObject& object, InputField& field) {
  const bool editable = field.interactable && !field.readOnly;
  const bool focused = focus_field_ == &field && !focus_.expired();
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
  if (added && ImGui::ButtonBehavior(rect, id, &hovered, &held) && editable) {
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
  const float window_height = ImGui::GetWindowHeight();
  const float wanted = row_height * static_cast<float>(std::max<std::size_t>(rows.size(), 1)) + 2 * kPad;
  const float height = std::max(std::min(wanted, window_height * kListShare), row_height);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = std::max(Available(), 1.0f);

  ImGui::BeginChild(ImGui::GetID("##list"), ImVec2(width, height), true);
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
  state.lastScrollY = scroll;
  state.writtenPosition = view.normalizedPosition;
  right_ = outer_right;
  ImGui::EndChild();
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
      case DrawnKind::InputField: return &item;
      default: break;
    }
  }
  return nullptr;
}

}  // namespace tri
