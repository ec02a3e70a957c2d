/*
 * Writes entries of the localisation table into Text widgets and keeps the key, the tail and the
 * written result in a KeyedText on the same object. On a language change the scene tree is walked
 * and each label whose text is still its own is written again from that stored key. Plain text
 * goes through SetPlainText, which empties the key and so takes the label out of the redraw.
 */
#include "home/labels.h"

#include <utility>

#include "core/home_ui.h"

namespace tri {

void SetKeyedText(const HomeUI& home, Text* text, std::string key, std::string tail) {
  if (text == nullptr) return;
  text->text = home.Traductor(key) + tail;
  GameObject& object = text->gameObject();
  KeyedText* label = object.GetComponent<KeyedText>();
  if (label == nullptr) {
    // One KeyedText serves an object for good: the first call adds it, later calls overwrite its
    // key and tail.
    label = &object.AddComponent<KeyedText>(std::move(key), std::move(tail));
  } else {
    label->key = std::move(key);
    label->tail = std::move(tail);
  }
  // Taken after the text is written, because the redraw compares the two.
  label->shown = text->text;
}

void SetKeyedText(const HomeUI& home, std::string_view name, std::string key, std::string tail) {
  if (GameObject* object = home.FindObject(name, true))
    SetKeyedText(home, object->GetComponent<Text>(), std::move(key), std::move(tail));
}

void SetPlainText(Text* text, std::string value) {
  if (text == nullptr) return;
  text->text = std::move(value);
  if (KeyedText* label = text->gameObject().GetComponent<KeyedText>()) label->key.clear();
}

Text& AddKeyedText(GameObject& parent, std::string name, const HomeUI& home, std::string key) {
  Text& text = parent.AddChild(std::move(name)).AddComponent<Text>();
  SetKeyedText(home, &text, std::move(key));
  return text;
}

Button& AddLabelledButton(GameObject& parent, std::string name, const HomeUI& home, std::string key,
                          std::function<void()> on_click) {
  GameObject& object = parent.AddChild(std::move(name));
  Button& button = object.AddComponent<Button>();
  if (on_click) button.onClick.Add(std::move(on_click));
  AddKeyedText(object, "Text", home, std::move(key));
  return button;
}

namespace {

void RedrawLabelsUnder(const HomeUI& home, GameObject& top) {
  if (KeyedText* label = top.GetComponent<KeyedText>()) {
    Text* text = top.GetComponent<Text>();
    if (text != nullptr && !label->key.empty() && text->text == label->shown) {
      // Key and tail are passed by value, so the label's own strings are copied before they are
      // moved back into it.
      SetKeyedText(home, text, label->key, label->tail);
    }
  }
  for (const auto& child : top.children()) RedrawLabelsUnder(home, *child);
}

}  // namespace

void RedrawKeyedTexts(const HomeUI& home) {
  if (Scene* scene = OwnScene(home)) RedrawLabelsUnder(home, scene->root());
}

}  // namespace tri
