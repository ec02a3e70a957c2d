/*
 * Tests the widgets as components on a bare GameObject, with no engine or frames: a call such as
 * Click, SetValue or Type takes effect and notifies handlers before it returns. The tests record
 * what the handlers receive and compare it with the widget's own state. Two rules recur: a user
 * action is refused while the widget is not interactable or its object is hidden, and a value
 * handler hears only of real changes. Assigning a value from code is a separate path from user
 * input and skips some of its checks.
 */
#include "platform/engine/widgets.h"

#include "platform/engine/debug_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tri {
namespace {

TEST(ButtonClick, CallsHandlersOnlyWhenInteractableAndShown) {
  struct Case {
    bool interactable;
    bool self_active;
    bool parent_active;
    bool clicked;
  };
  // The first row meets all three conditions; each later row breaks exactly one, so a failure
  // points at that condition. The last row hides only the parent, which must block the click as
  // well.
  const Case cases[] = {
      {true, true, true, true},
      {false, true, true, false},
      {true, false, true, false},
      {true, true, false, false},
  };
  for (const Case& c : cases) {
    GameObject panel("Panel");
    GameObject& object = panel.AddChild("Button");
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    button.interactable = c.interactable;
    object.SetActive(c.self_active);
    panel.SetActive(c.parent_active);
    EXPECT_EQ(button.Click(), c.clicked);
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
  }
}

TEST(ButtonClick, HandlersAddedAndRemovedAtRunTime) {
  GameObject object("Button");
  auto& button = object.AddComponent<Button>();
  std::vector<int> calls;
  // Add returns the handle that Remove needs later. The first click calls both handlers in the
  // order they were added, the second only the one left, which gives 1, 2, 2.
  const auto first = button.onClick.Add([&] { calls.push_back(1); });
  button.onClick.Add([&] { calls.push_back(2); });
  button.Click();
  button.onClick.Remove(first);
  button.Click();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(SliderValue, ClampsEveryWriteAndReportsOnlyChanges) {
  GameObject object("Slider");
  auto& slider = object.AddComponent<Slider>();
  std::vector<float> reported;
  slider.onValueChanged.Add([&](float v) { reported.push_back(v); });
  struct Case {
    float set;
    float value;
  };
  // The rows build on each other, since one slider takes them in turn. 2.0 clamps to the 1.0
  // already held and NAN leaves the 0.0 in place, so neither is reported: six writes give four
  // reports.
  const Case cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}};
  for (const Case& c : cases) {
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.value) << c.set;
  }
  EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f, 0.0f, 0.25f}));

  slider.SetValueWithoutNotify(0.75f);
  EXPECT_EQ(slider.value(), 0.75f);
  // The value moved to 0.75, but the count is still the four reports from the table.
  EXPECT_EQ(reported.size(), 4u);
}

TEST(SliderValue, NormalisesOverItsOwnRange) {
  GameObject object("Slider");
  auto& slider = object.AddComponent<Slider>();
  slider.minValue = 10;
  slider.maxValue = 20;
  slider.SetValue(5);
  EXPECT_EQ(slider.value(), 10);
  slider.SetValue(15);
  // (15 - 10) / (20 - 10) = 0.5.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
  slider.maxValue = 10;
  EXPECT_EQ(slider.normalizedValue(), 0.0f);  // an empty range does not divide by zero
}

// A copied row (Instantiate) must look and behave like its template: every setting and value
// comes along, no handler does.
TEST(WidgetCopies, KeepEverySettingAndValueButNoHandler) {
  GameObject object("Row");
  auto& slider = object.AddComponent<Slider>();
  slider.minValue = 2;
  slider.maxValue = 4;
  // The range has to be set first, because SetValue clamps to the range in force at the time of
  // the call.
  slider.SetValue(3);
  slider.interactable = false;
  slider.onValueChanged.Add([](float) {});
  auto& toggle = object.AddComponent<Toggle>();
  toggle.SetIsOn(true);
  toggle.interactable = false;
  toggle.onValueChanged.Add([](bool) {});
  auto& field = object.AddComponent<InputField>();
  field.SetText("Ana");
  field.placeholder = "Name";
  field.readOnly = true;
  field.characterLimit = 12;
  field.interactable = false;
  field.onValueChanged.Add([](const std::string&) {});
  auto& button = object.AddComponent<Button>();
  button.interactable = false;
  button.onClick.Add([] {});

  // The object serves as its own template, after every setting has been moved to a value the
  // checks below can recognise.
  const GameObject& copy = object.Instantiate(object);
  const auto& slider_copy = *copy.GetComponent<Slider>();
  EXPECT_EQ(slider_copy.minValue, 2);
  EXPECT_EQ(slider_copy.maxValue, 4);
  EXPECT_EQ(slider_copy.value(), 3);
  EXPECT_FALSE(slider_copy.interactable);
  EXPECT_EQ(slider_copy.onValueChanged.Count(), 0u);
  const auto& toggle_copy = *copy.GetComponent<Toggle>();
  EXPECT_TRUE(toggle_copy.isOn());
  EXPECT_FALSE(toggle_copy.interactable);
  EXPECT_EQ(toggle_copy.onValueChanged.Count(), 0u);
  const auto& field_copy = *copy.GetComponent<InputField>();
  EXPECT_EQ(field_copy.text(), "Ana");
  EXPECT_EQ(field_copy.placeholder, "Name");
  EXPECT_TRUE(field_copy.readOnly);
  EXPECT_EQ(field_copy.characterLimit, 12);
  EXPECT_FALSE(field_copy.interactable);
  EXPECT_EQ(field_copy.onValueChanged.Count(), 0u);
  const auto& button_copy = *copy.GetComponent<Button>();
  EXPECT_FALSE(button_copy.interactable);
  EXPECT_EQ(button_copy.onClick.Count(), 0u);
}

class InputFieldTest : public ::testing::Test {
 protected:
  // The handler is added in the constructor body, when changes already exists. It records every
  // report, those from SetText included, so a test that wants only later ones has to clear the
  // list.
  InputFieldTest() : field(object.AddComponent<InputField>()) {
    field.onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
  }
  // Must stay declared before field: members are initialised in this order, and field refers to a
  // component that this object owns.
  GameObject object{"Name"};
  InputField& field;
  std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypingDecodesUtf8AndDropsInvalidBytes) {
  struct Case {
    const char* name;
    std::string typed;
    std::string text;
  };
  // The literals are split after some escapes because a hex escape takes in every hex digit that
  // follows, so an adjacent b would become part of the number. The surrogate row encodes U+D800
  // and the row after it U+110000, one past the last code point. In the last row only the lead
  // byte goes: the b that broke the sequence is kept as a character of its own.
  const Case cases[] = {
      {"ascii", "Ana", "Ana"},
      {"two- three- and four-byte characters", "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"stray continuation byte",
       "a\x80"
       "b",
       "ab"},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       "ab"},
      {"encoded surrogate",
       "a\xED\xA0\x80"
       "b",
       "ab"},
      {"past U+10FFFF",
       "a\xF4\x90\x80\x80"
       "b",
       "ab"},
      {"cut-off sequence at the end", "ab\xE2\x82", "ab"},
      {"lead byte before ascii",
       "a\xE2"
       "bc",
       "abc"},
  };
  for (const Case& c : cases) {
    field.SetText("");
    // Type returns true even when it dropped some bytes.
    EXPECT_TRUE(field.Type(c.typed)) << c.name;
    EXPECT_EQ(field.text(), c.text) << c.name;
  }
}

TEST_F(InputFieldTest, TheValidatorSeesEachCharacterAndMayDropOrReplaceIt) {
  std::vector<std::size_t> positions;
  // Returning 0 drops the character; another value is inserted in its place. Typing appends, so
  // pos equals the length of the text so far, counted in characters.
  field.onValidateInput = [&](std::u32string_view text, std::size_t pos, char32_t c) -> char32_t {
    EXPECT_EQ(text.size(), pos);
    positions.push_back(pos);
    if (c == U' ') return 0;
    if (c == U'\u00F1') return U'n';
    return c;
  };
  field.SetText("\xC3\xA9");  // assigned text is not filtered
  EXPECT_TRUE(
      field.Type("a \xC3\xB1"
                 "b"));
  EXPECT_EQ(field.text(),
            "\xC3\xA9"
            "anb");
  // The assigned letter takes position 0 although it is two bytes long. Then a goes to 1, the
  // space is tried at 2 and dropped, the next letter is tried at 2 again and becomes n, and b goes
  // to 3.
  EXPECT_EQ(positions, (std::vector<std::size_t>{1, 2, 2, 3}));
  EXPECT_EQ(changes, (std::vector<std::string>{"\xC3\xA9",
                                               "\xC3\xA9"
                                               "anb"}));
}

TEST_F(InputFieldTest, ReportsOnceWhenTheTextChangedAndNotAtAllOtherwise) {
  field.onValidateInput = [](std::u32string_view, std::size_t, char32_t c) -> char32_t { return c == U'x' ? 0 : c; };
  field.Type("abc");
  field.Type("xxx");
  field.Type("");
  field.SetText("abc");
  // Only the first call changes the text: the validator drops every x, the empty string adds
  // nothing, and SetText assigns what is already there.
  EXPECT_EQ(changes, std::vector<std::string>{"abc"});
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field.characterLimit = 3;
  field.Type("\xC3\xB1\xC3\xB1");
  field.Type(
      "\xC3\xB1"
      "zz");
  // The first call uses two of the three places with four bytes. The second fills the last place
  // and loses both z, but still counts as one change.
  EXPECT_EQ(field.text(), "\xC3\xB1\xC3\xB1\xC3\xB1");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(InputFieldTest, RefusesTypingWhenReadOnlyNotInteractableOrHidden) {
  field.SetText("keep");
  changes.clear();
  // Each condition is undone before the next is tried, so every refusal has a single cause.
  field.readOnly = true;
  EXPECT_FALSE(field.Type("x"));
  field.readOnly = false;
  field.interactable = false;
  EXPECT_FALSE(field.Type("x"));
  field.interactable = true;
  object.SetActive(false);
  EXPECT_FALSE(field.Type("x"));
  EXPECT_EQ(field.text(), "keep");
  EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, SetTextKeepsOnlyWellFormedTextAndSubmitReportsIt) {
  // The byte FF cannot occur in UTF-8, so assigned text is cleaned of invalid bytes even though it
  // bypasses the validator.
  field.SetText(
      "a\xFF"
      "b");
  EXPECT_EQ(field.text(), "ab");
  std::string submitted;
  field.onEndEdit.Add([&](const std::string& text) { submitted = text; });
  field.Submit();
  EXPECT_EQ(submitted, "ab");
}

TEST(ToggleFlip, FlipsWhenShownAndReportsChanges) {
  GameObject object("Sound");
  auto& toggle = object.AddComponent<Toggle>();
  std::vector<bool> reported;
  toggle.onValueChanged.Add([&](bool on) { reported.push_back(on); });
  EXPECT_TRUE(toggle.Flip());
  toggle.SetIsOn(true);  // no change, no report
  toggle.SetIsOnWithoutNotify(false);
  toggle.interactable = false;
  EXPECT_FALSE(toggle.Flip());
  toggle.interactable = true;
  object.SetActive(false);
  EXPECT_FALSE(toggle.Flip());
  EXPECT_FALSE(toggle.isOn());
  // Only the first Flip is reported. SetIsOnWithoutNotify turns the toggle off silently, and the
  // two refused flips leave it off.
  EXPECT_EQ(reported, std::vector<bool>{true});
}

TEST(ScrollViewScroll, ReportsTheRowAndMovesOverPlainRows) {
  GameObject object("List");
  auto& view = object.AddComponent<ScrollView>();
  GameObject& content = object.AddChild("Content");
  for (int i = 0; i < 5; ++i) content.AddChild("Row");
  view.content = &content;
  std::vector<int> reported;
  view.onScrollToIndex.Add([&](int index) { reported.push_back(index); });

  view.ScrollToIndex(2);
  // Row 2 is the middle of rows 0 to 4, hence 0.5.
  EXPECT_FLOAT_EQ(view.normalizedPosition, 0.5f);
  view.ScrollToIndex(40);
  // Index 40 lies past the last row, so the position stops at the end, which is 0, while
  // lastScrolledIndex and the handlers get the 40 unchanged.
  EXPECT_FLOAT_EQ(view.normalizedPosition, 0.0f);
  EXPECT_EQ(view.lastScrolledIndex, 40);
  {
    ScopedLogCapture log;
    // A negative index is logged and otherwise ignored: the last index stays 40 and no handler is
    // called.
    view.ScrollToIndex(-1);
    EXPECT_TRUE(log.Contains("-1"));
  }
  EXPECT_EQ(view.lastScrolledIndex, 40);
  EXPECT_EQ(reported, (std::vector<int>{2, 40}));
}

}  // namespace
}  // namespace tri
