#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

// Small helpers that screens use to build their objects and to change widgets that may be
// missing. A null widget or object is passed over, so a screen whose scene lacks a part still
// runs.

namespace tri {

constexpr Color Rgb(int r, int g, int b) {
  return Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1};
}
inline constexpr Color kWhite = Rgb(255, 255, 255);

inline void Show(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}
inline void Show(Component* widget, bool shown) {
  if (widget != nullptr) widget->gameObject().SetActive(shown);
}
inline void SetInteractable(Button* button, bool interactable) {
  if (button != nullptr) button->interactable = interactable;
}
inline void SetText(Text* text, std::string value) {
  if (text != nullptr) text->text = std::move(value);
}
inline void SetSprite(Image* image, std::string sprite) {
  if (image != nullptr) image->sprite = std::move(sprite);
}

inline GameObject& AddHidden(GameObject& parent, std::string name) {
  GameObject& object = parent.AddChild(std::move(name));
  object.SetActive(false);
  return object;
}
inline Text& AddText(GameObject& parent, std::string name, std::string text = {}) {
  return parent.AddChild(std::move(name)).AddComponent<Text>(std::move(text));
}
inline Image& AddImage(GameObject& parent, std::string name, std::string sprite = {}) {
  return parent.AddChild(std::move(name)).AddComponent<Image>(std::move(sprite));
}
// A button, drawn with `sprite` when one is given.
inline Button& AddButton(GameObject& parent, std::string name, std::function<void()> on_click,
                         std::string sprite = {}) {
  GameObject& object = parent.AddChild(std::move(name));
  if (!sprite.empty()) object.AddComponent<Image>(std::move(sprite));
  Button& button = object.AddComponent<Button>();
  button.onClick.Add(std::move(on_click));
  return button;
}
// A badge: a small image, hidden until something waits for the player behind its button.
inline GameObject& AddBadge(GameObject& parent, std::string name, std::string sprite = "Kesu/Botones/Noti") {
  GameObject& badge = AddHidden(parent, std::move(name));
  badge.AddComponent<Image>(std::move(sprite));
  return badge;
}

// A tab of a tab bar drawn chosen or not: its sprite, and its top edge 3 units above the others'
// while chosen.
inline void DrawTab(Image* tab, bool active) {
  if (tab == nullptr) return;
  tab->sprite = active ? "Kesu/Tabs/Fondo-TabActiva" : "Kesu/Tabs/Fondo-TabInactiva";
  if (RectOffsets* rect = tab->gameObject().GetComponent<RectOffsets>()) rect->offsetMax.y = active ? 3.0f : 0.0f;
}

// The object at `path` under `root` ("Panel/Star"), made with the missing objects on the way.
inline GameObject& ObjectAtPath(GameObject& root, std::string_view path) {
  GameObject* object = &root;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string part(path.substr(0, slash));
    GameObject* child = object->FindChild(part);
    object = child != nullptr ? child : &object->AddChild(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return *object;
}

// A list object with its scroll view, its content and its hidden row template, whose widgets
// lie at the paths given. `View` is the list's view component (a list or a grid).
template <typename View>
View& AddListObject(GameObject& parent, const std::string& name, const std::string& row_name,
                    std::initializer_list<const char*> texts, std::initializer_list<const char*> images,
                    std::initializer_list<const char*> buttons) {
  GameObject& list = parent.AddChild(name);
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  GameObject& row = list.AddChild(row_name);
  row.SetActive(false);
  for (const char* text : texts) ObjectAtPath(row, text).AddComponent<Text>();
  for (const char* image : images) ObjectAtPath(row, image).AddComponent<Image>();
  for (const char* button : buttons) ObjectAtPath(row, button).AddComponent<Button>();
  return list.AddComponent<View>();
}

}  // namespace tri
