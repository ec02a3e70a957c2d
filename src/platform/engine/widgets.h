#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/game_object.h"

namespace tri {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// A screen keeps a main panel alive off screen rather than hiding it, so that the panel's lists
// and timers go on: an object moved this far from its place is out of sight, and front ends draw
// and list nothing of it.
inline constexpr float kOffScreenDistance = 5000;
inline bool PlacedOffScreen(const GameObject& object) {
  return object.localPosition.x >= kOffScreenDistance || object.localPosition.x <= -kOffScreenDistance ||
         object.localPosition.y >= kOffScreenDistance || object.localPosition.y <= -kOffScreenDistance;
}

// Every sprite is named by its path from the resources, and every picture lies under this
// folder of them, so each sprite's path starts with it ("Kesu/Flags/ES").
inline constexpr std::string_view kResourceRoot = "Kesu/";
// Whether a sprite is named that way: empty (no sprite), or one path under the root, which
// does not name the root a second time.
inline bool IsSpritePath(std::string_view sprite) {
  if (sprite.empty()) return true;
  return sprite.starts_with(kResourceRoot) && sprite.size() > kResourceRoot.size() &&
         !sprite.substr(kResourceRoot.size()).starts_with(kResourceRoot);
}

class Text final : public Component {
 public:
  explicit Text(std::string content = {}) : text(std::move(content)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Text>(*this); }

  std::string text;
  Color color;
};

// The margins of an object's rectangle from its anchors, in pixels: `offsetMin` moves its lower
// left corner, `offsetMax` its upper right one (a negative y lowers the top edge).
class RectOffsets final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<RectOffsets>(*this); }

  Vec2 offsetMin;
  Vec2 offsetMax;
};

class Image final : public Component {
 public:
  explicit Image(std::string sprite_path = {}) : sprite(std::move(sprite_path)) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

  // A path that starts at kResourceRoot, as the pictures lie under the resources
  // ("Kesu/Avatars/3"); empty shows no sprite.
  std::string sprite;
  Color color;
  float fillAmount = 1;  // 0..1, for bars drawn as a filled image
};

// A clickable widget. Run-time click handlers are added and removed while the game runs.
class Button final : public Component {
 public:
  Button() = default;
  Button(const Button& other) : interactable(other.interactable) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

  // Calls the handlers when the button is interactable and its object is active in the
  // hierarchy; returns whether it did.
  bool Click();

  bool interactable = true;
  Event<> onClick;
};

// A value between minValue and maxValue (0..1 unless set), clamped on every write.
class Slider final : public Component {
 public:
  Slider() = default;
  Slider(const Slider& other)
      : minValue(other.minValue), maxValue(other.maxValue), interactable(other.interactable), value_(other.value_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Slider>(*this); }

  float value() const { return value_; }
  // Sets the value (clamped) and reports a change to the handlers; NaN is ignored.
  void SetValue(float v);
  // Sets the value without notifying, as code that only redraws does.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  float minValue = 0;
  float maxValue = 1;
  bool interactable = true;
  Event<float> onValueChanged;

 private:
  float value_ = 0;
};

// A text entry. Typed characters pass one by one through the validator, which returns the
// character to keep or 0 to drop it; pasted or assigned text (SetText) is not filtered.
class InputField final : public Component {
 public:
  // (text so far, insertion position in characters, typed character) -> kept character or 0.
  using Validator = std::function<char32_t(std::u32string_view text, std::size_t pos, char32_t c)>;

  InputField() = default;
  InputField(const InputField& other)
      : placeholder(other.placeholder),
        readOnly(other.readOnly),
        characterLimit(other.characterLimit),
        interactable(other.interactable),
        text_(other.text_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<InputField>(*this); }

  const std::string& text() const { return text_; }  // UTF-8
  // Replaces the text and reports the change (when there is one). Invalid UTF-8 bytes are
  // dropped.
  void SetText(std::string utf8);
  // Types UTF-8 text at the end, character by character, through the validator and the
  // character limit (counted in characters); returns false (and changes nothing) when the
  // field is read-only, not interactable or not active in the hierarchy. Invalid UTF-8 bytes
  // are dropped. onValueChanged fires once for the call when the text changed.
  bool Type(std::string_view utf8);
  // Ends editing: fires onEndEdit with the current text.
  void Submit();

  std::string placeholder;
  bool readOnly = false;
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  Validator onValidateInput;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

 private:
  std::string text_;
};

class Toggle final : public Component {
 public:
  Toggle() = default;
  Toggle(const Toggle& other) : interactable(other.interactable), isOn_(other.isOn_) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies when the value changes
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
  // Flips the toggle as a tap does; false when not interactable or inactive.
  bool Flip();

  bool interactable = true;
  Event<bool> onValueChanged;

 private:
  bool isOn_ = false;
};

// A scrolling area. `content` is the object whose children are the rows; the recycled lists
// built on it handle ScrollToIndex themselves.
class ScrollView final : public Component {
 public:
  ScrollView() = default;
  ScrollView(const ScrollView& other) : normalizedPosition(other.normalizedPosition) {}
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ScrollView>(*this); }

  // Asks the view to bring row `index` into sight; reports it to the handlers. With plain rows
  // under `content` the position follows (row 0 at the top). A negative index is ignored.
  void ScrollToIndex(int index);

  GameObject* content = nullptr;  // not copied: a copy looks for its own "Content" child
  float normalizedPosition = 1;   // 1 top, 0 bottom
  int lastScrolledIndex = -1;
  Event<int> onScrollToIndex;
};

}  // namespace tri
