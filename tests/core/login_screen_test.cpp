#include "core/login_screen.h"

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

TEST(NameValidation, DropsPunctuationAndSymbolsButKeepsLettersDigitsAndSpaces) {
  for (char32_t c = U'!'; c <= U'~'; ++c) {
    const bool alphanumeric = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    EXPECT_EQ(HomeUI::nameValidation(c), alphanumeric ? c : 0) << static_cast<unsigned>(c);
  }
  for (char32_t dropped : {U'\u00A1', U'\u00BF', U'\u00DF', U'\u00E5', U'\u0153', U'\u03A9', U'\u2013', U'\u20AC',
                           U'\u2265', U'\uF8FF'}) {
    EXPECT_EQ(HomeUI::nameValidation(dropped), 0u) << static_cast<unsigned>(dropped);
  }
  for (char32_t kept : {U' ', U'\u00E9', U'\u00F1', U'\u00C5', U'\u00E4', U'\u4E2D', U'\u0416', U'\u00A4', U'\u2014'}) {
    EXPECT_EQ(HomeUI::nameValidation(kept), kept) << static_cast<unsigned>(kept);
  }
}

using LoginScreen = HomeFixture;

TEST_F(LoginScreen, TheFirstLoginScreenStaysRegistered) {
  StartHome();
  Tester* first = Tester::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->gameObject(), Find("LoginPanel"));
  HomeUI home(Context(backend));
  GameObject& holder = engine.activeScene()->Add("Other");
  BuildLoginScreen(holder, home, nullptr);
  EXPECT_EQ(Tester::instance, first);
  Find("LoginPanel")->DestroyImmediate();
  EXPECT_EQ(Tester::instance, nullptr);
}

}  // namespace
}  // namespace tri::test
