#include "platform/engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/debug_log.h"
#include "platform/engine/utf8.h"

namespace tri {
namespace {

// A widget reacts to the player only while it sits on an object that is shown.
bool Shown(const Component& widget) { return widget.attached() && widget.gameObject().activeInHierarchy(); }

}  // namespace

bool Button::Click() {
  if (!interactable || !Shown(*this)) return false;
  onClick.Invoke();
  return true;
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  if (std::isnan(v)) return;
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  value_ = std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
  const float span = maxValue - minValue;
  if (span == 0) return 0;
  return std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void InputField::SetText(std::string utf8) {
  // Kept as well-formed UTF-8, so that typing after it counts characters correctly.
  std::string clean = EncodeUtf8(DecodeUtf8(utf8));
  if (clean == text_) return;
  text_ = std::move(clean);
  const std::string reported = text_;
  onValueChanged.Invoke(reported);
}

bool InputField::Type(std::string_view utf8) {
  if (readOnly || !interactable || !Shown(*this)) return false;
  std::u32string text = DecodeUtf8(text_);
  const std::size_t before = text.size();
  const auto limit = static_cast<std::size_t>(std::max(characterLimit, 0));
  for (char32_t typed : DecodeUtf8(utf8)) {
    if (limit > 0 && text.size() >= limit) break;
    const char32_t kept = onValidateInput ? onValidateInput(text, text.size(), typed) : typed;
    if (kept == 0 || !IsValidCodePoint(kept)) continue;
    text.push_back(kept);
  }
  if (text.size() != before) {
    text_ = EncodeUtf8(text);
    const std::string reported = text_;
    onValueChanged.Invoke(reported);
  }
  return true;
}

void InputField::Submit() {
  const std::string reported = text_;
  onEndEdit.Invoke(reported);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

bool Toggle::Flip() {
  if (!interactable || !Shown(*this)) return false;
  SetIsOn(!isOn_);
  return true;
}

void ScrollView::ScrollToIndex(int index) {
  if (index < 0) {
    Log("ScrollView: ignored a scroll to row " + std::to_string(index));
    return;
  }
  lastScrolledIndex = index;
  // With plain rows under `content`, the position follows the row: the first row is the top (1),
  // the last the bottom (0). A recycled list listens to the event and places its rows itself.
  if (content != nullptr && content->childCount() > 1) {
    const auto last = static_cast<float>(content->childCount() - 1);
    normalizedPosition = 1.0f - std::min(static_cast<float>(index), last) / last;
  }
  onScrollToIndex.Invoke(index);
}

}  // namespace tri
