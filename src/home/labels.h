#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"

// Labels: texts that show an entry of the localisation table, maybe followed by a part of their
// own ("Online" and " 12"). A label remembers its key, so that a change of the language draws it
// again, whether the screen built it once or set it later.

namespace tri {

class HomeUI;

class KeyedText final : public Component {
 public:
  KeyedText(std::string text_key, std::string text_tail) : key(std::move(text_key)), tail(std::move(text_tail)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<KeyedText>(*this); }

  std::string key;
  std::string tail;
  // What the label wrote last: a text another writer changed since is left alone.
  std::string shown;
};

// Shows the text of `key`, then `tail`, in `text`, and keeps the key with it. Nothing for a
// missing text.
void SetKeyedText(const HomeUI& home, Text* text, std::string key, std::string tail = {});
// The same for the first object of that name in the controller's scene, inactive ones included.
void SetKeyedText(const HomeUI& home, std::string_view name, std::string key, std::string tail = {});
// Writes a text that is no entry of the table (a name, a number) where a label may have been.
void SetPlainText(Text* text, std::string value);
// A new child of `parent` that shows the text of `key`.
Text& AddKeyedText(GameObject& parent, std::string name, const HomeUI& home, std::string key);
// A button whose child "Text" shows the text of `key`.
Button& AddLabelledButton(GameObject& parent, std::string name, const HomeUI& home, std::string key,
                          std::function<void()> on_click = {});
// Draws every label of the controller's scene again in the current language.
void RedrawKeyedTexts(const HomeUI& home);

}  // namespace tri
