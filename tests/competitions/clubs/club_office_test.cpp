/*
 * Drives the club office through its donation lines and its bonus purchase, comparing labels,
 * buttons, recorded requests and stored keys with scripted replies. Member() starts the home scene
 * and writes the club keys, ShowOffice() or OpenClubOption() draws from those keys, and SendPay()
 * or SendPayBonus() sends a request whose reply is worked off during Frames(). A test that
 * rewrites a key must therefore draw again before it reads a label, and a reply has to be scripted
 * before the send that uses it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/events/competitions.h"
#include "tests/support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// The club office on the home scene of a member of "c-1", with a scripted backend.
class ClubOffice : public HomeFixture {
 protected:
  // The levels and coins are in place before the panel opens, so whatever it draws finds them. The
  // default coins cover the dearest pair at level 1, 50,000 on each line.
  HomeUI& Member(int level1, int level2, const char* coins = "1000000") {
    HomeUI& home = StartHome();
    home.player.lvCoins = coins;
    WriteKey(prefs, keys::ClubID, std::string("c-1"));
    WriteKey(prefs, keys::ClubOfLv1, level1);
    WriteKey(prefs, keys::ClubOfLv2, level2);
    home.OpenPanel("GesClubPanel");
    return home;
  }
  std::string Label(const std::string& name) { return Find(name)->GetComponent<Text>()->text; }
  bool Usable(std::string_view name) { return Find(name)->GetComponent<Button>()->interactable; }
  std::string Message(HomeUI& home) { return home.scene.BackMsg != nullptr ? home.scene.BackMsg->text : ""; }
};

TEST_F(ClubOffice, TheLinesShowTheirAmountsTargetsAndTheTopOfLineOne) {
  HomeUI& home = Member(1, 1);
  home.ShowOffice();
  // Choices count from 1 and the first is a real choice of 0, so choosing to give nothing differs
  // from not choosing at all.
  const char* amounts[] = {"0", "12,500", "25,000", "50,000"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(Label("Pay1ButtonText" + std::to_string(k)), amounts[k - 1]);
    EXPECT_EQ(Label("Pay2ButtonText" + std::to_string(k)), amounts[k - 1]);
  }
  EXPECT_EQ(Label("PayMemberText"), "0 / 600,000");
  EXPECT_EQ(Label("PayRewardText"), "0 / 1,000,000");

  WriteKey(prefs, keys::ClubOfLv1, 11);
  home.ShowOffice();
  EXPECT_FALSE(Find("Pay1Button1")->activeSelf());
  EXPECT_EQ(Label("PayMemberText"), "Max");
  EXPECT_TRUE(Label("PayLvText1").ends_with(": Max"));
  EXPECT_FLOAT_EQ(Find("PayMemberSlider")->GetComponent<Slider>()->value(), 1.0f);
  // At the top only line 2 needs a choice.
  home.SelectPay2(2);
  home.SendPay();
  const RecordedRequest* sent = backend.LastRequest(events::SendPay.key);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Int("Pay1"), 0);
  EXPECT_EQ(sent->Int("Pay2"), 12'500);
}

TEST_F(ClubOffice, ADonationNeedsAChoiceOnEachOpenLineAndTheCoins) {
  // A choice of 0 leaves that line unselected. Choice 4 on both lines costs 50,000 + 50,000 =
  // 100,000, so 99,999 coins are refused and 100,000 are just enough.
  const struct {
    const char* what;
    int choice1, choice2;
    const char* coins;
    const char* message;  // the key shown; none when the donation is sent
  } cases[] = {
      {"no line 1 choice", 0, 2, "1000000", "ErrorOfi1"},
      {"no line 2 choice", 2, 0, "1000000", "ErrorOfi2"},
      {"too few coins", 4, 4, "99999", "NoMoney"},
      {"exactly the coins", 4, 4, "100000", nullptr},
  };
  HomeUI& home = Member(1, 1);
  for (const auto& c : cases) {
    home.player.lvCoins = c.coins;
    backend.ClearRequests();
    home.ShowOffice();
    if (c.choice1 > 0) home.SelectPay1(c.choice1);
    if (c.choice2 > 0) home.SelectPay2(c.choice2);
    home.SendPay();
    const bool sent = backend.LastRequest(events::SendPay.key) != nullptr;
    EXPECT_EQ(sent, c.message == nullptr) << c.what;
    if (c.message != nullptr) {
      EXPECT_TRUE(Message(home).starts_with(texts.Get(c.message).substr(0, 5))) << c.what;
    }
  }
}

TEST_F(ClubOffice, TheReplyStoresTheLinesSpendsTheCoinsAndAnErrorKeepsEverything) {
  HomeUI& home = Member(1, 1, "100000");
  // The error comes first, so the later checks also show that a failed donation can be followed by
  // another from the same open office.
  backend.ReplyError(events::SendPay.key, {{"ClubID", "DONATED_TODAY"}});
  home.ShowOffice();
  home.SelectPay1(1);
  home.SelectPay2(1);
  home.SendPay();
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "100000");
  EXPECT_EQ(ReadKey(prefs, keys::ClubDonation), 0);
  EXPECT_TRUE(Usable("PaySend"));

  backend.Reply(events::SendPay.key,
                {{"OK", {{"teamPay1", 50'000}, {"teamPay2", 15'000}, {"teamLv1", 1}, {"teamLv2", 2}}}});
  home.SelectPay1(4);
  home.SelectPay2(3);
  home.SendPay();
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "25000");
  EXPECT_EQ(ReadKey(prefs, keys::ClubDonation), 1);
  EXPECT_EQ(ReadKey(prefs, keys::ClubOfLv2), 2);
  // The line's progress is the reply's 15,000, not the 25,000 just given to it.
  EXPECT_EQ(ReadKey(prefs, keys::CurrentPay2), 15'000);
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(15)), 75'000);
  EXPECT_FALSE(Usable("PaySend"));
  EXPECT_EQ(Label("Pay2ButtonText2"), "25,000") << "the office is drawn again at level 2";
}

TEST_F(ClubOffice, TheBonusLineAndPurchase) {
  HomeUI& home = Member(1, 4);
  home.OpenClubOption();
  EXPECT_FALSE(Usable("PayBonus"));
  EXPECT_EQ(Label("ClubBonusText"), "");
  home.SendPayBonus();
  EXPECT_EQ(backend.LastRequest(events::SendPayBonus.key), nullptr);

  WriteKey(prefs, keys::ClubOfLv2, 5);
  // One bonus already bought shows as "(1/2)" and leaves the button usable; the 2 in the reply
  // below uses up the limit and disables it.
  WriteKey(prefs, keys::ClubBonus, std::int64_t{1});
  home.OpenClubOption();
  EXPECT_TRUE(Usable("PayBonus"));
  EXPECT_NE(Label("ClubBonusText").find("2,400,000"), std::string::npos) << Label("ClubBonusText");
  EXPECT_TRUE(Label("ClubBonusText").ends_with("(1/2)"));
  backend.Reply(events::SendPayBonus.key,
                {{"OK", {{"teamPay1", 0}, {"teamPay2", 100}, {"teamLv1", 1}, {"teamLv2", 5}, {"ClubBonus", 2}}}});
  home.SendPayBonus();
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::SendPayBonus.key)->Long("Pay"), 2'400'000);
  EXPECT_TRUE(home.config.Bonus);
  EXPECT_EQ(ReadKey(prefs, keys::ClubBonus), 2);
  EXPECT_EQ(home.player.lvCoins, "1000000") << "the club pays the bonus";
  EXPECT_FALSE(Usable("PayBonus"));
}

}  // namespace
}  // namespace tri::test
