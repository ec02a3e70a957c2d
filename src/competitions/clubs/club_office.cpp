/*
 * Runs the club office, where a player donates coins to a members line and a rewards line, and the
 * purchase of the club bonus. ShowOffice draws levels, progress and amounts from the stored keys;
 * SelectPay1 and SelectPay2 record a choice in the buttons themselves, and SendPay reads it back,
 * checks the coins and sends it. A successful reply is written to the store first and the panel is
 * redrawn from there, so that order matters. The bonus follows the same path, with its price line
 * on the options panel.
 */
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "protocol/club_office.h"
#include "protocol/events/competitions.h"

namespace tri {
namespace {

constexpr Color kChosenGreen = Rgb(0, 255, 0);
constexpr Color kSendTextColour = Rgb(246, 221, 23);
constexpr int kDonationSpendKind = 2;
constexpr int kDonationAchievement = 15;
constexpr int kDonationTask = 3;

template <typename Widget>
Widget* OfficeWidget(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

std::string PayButton(int line, int k) { return "Pay" + std::to_string(line) + "Button" + std::to_string(k); }

// A line's button k, enabled white or chosen (disabled and green).
void MarkPayButton(HomeUI& home, int line, int k, bool chosen) {
  // The interactable flag is the record of the choice, not just its look: ChosenPayButton takes a
  // disabled button as the chosen one. Disabling one of these buttons for another reason would
  // count as a choice.
  const std::string name = PayButton(line, k);
  if (Button* button = OfficeWidget<Button>(home, name)) button->interactable = !chosen;
  if (Image* image = OfficeWidget<Image>(home, name)) image->color = chosen ? kChosenGreen : kWhite;
}

// The chosen button of a line (the disabled one), if any.
std::optional<int> ChosenPayButton(HomeUI& home, int line) {
  // The first disabled button wins; SelectPay1 and SelectPay2 leave at most one per line. Missing
  // buttons are passed over.
  for (int k = 1; k <= 4; ++k) {
    const Button* button = OfficeWidget<Button>(home, PayButton(line, k));
    if (button != nullptr && !button->interactable) return k;
  }
  return std::nullopt;
}

// The send button with its text and image, seen and usable or faded out.
void ShowSend(HomeUI& home, bool usable) {
  // Hiding works through alpha, so the objects stay active and can be faded in again by the same
  // call.
  const float alpha = usable ? 1.0f : 0.0f;
  if (Image* image = OfficeWidget<Image>(home, "PaySend")) image->color.a = alpha;
  if (Image* image = OfficeWidget<Image>(home, "PaySendImage")) image->color.a = alpha;
  if (Text* text = OfficeWidget<Text>(home, "PaySendText")) {
    text->color = kSendTextColour;
    // Has to follow the line above, which replaces the whole colour and its alpha with it.
    text->color.a = alpha;
  }
  if (Button* button = OfficeWidget<Button>(home, "PaySend")) button->interactable = usable;
}

void SetOfficeText(HomeUI& home, std::string_view name, std::string text) {
  SetText(OfficeWidget<Text>(home, name), std::move(text));
}

void SetUsableButton(HomeUI& home, std::string_view name, bool usable) {
  if (Button* button = OfficeWidget<Button>(home, name)) button->interactable = usable;
}

void SwitchBonusOn(HomeUI& home) {
  home.config.Bonus = true;
  if (GameObject* button = home.progression.header.BonusB) {
    if (Image* image = button->GetComponent<Image>()) image->sprite = "Kesu/Botones/Bonus";
    button->SetActive(true);
  }
}

// The four office values of a reply's "OK" object, stored.
void StoreOfficeValues(HomeUI& home, const ScriptData& ok) {
  // A value the reply lacks keeps its stored key, so a partial reply does not reset the others.
  PrefsStore& prefs = home.prefs();
  if (std::optional<std::int64_t> v = ok.GetLong("teamPay1")) WriteKey(prefs, keys::CurrentPay1, *v);
  if (std::optional<std::int64_t> v = ok.GetLong("teamPay2")) WriteKey(prefs, keys::CurrentPay2, *v);
  if (std::optional<int> v = ok.GetInt("teamLv1")) WriteKey(prefs, keys::ClubOfLv1, *v);
  if (std::optional<int> v = ok.GetInt("teamLv2")) WriteKey(prefs, keys::ClubOfLv2, *v);
}

}  // namespace

void CompetitionsUI::ShowOffice() {
  HomeUI& home = this->home();
  PrefsStore& prefs = home.prefs();
  closeinternalclub();
  home.OpenPanel("OficinaPanel");
  SetOfficeText(home, "MembersText", "");
  SetOfficeText(home, "SubTituloClubText", home.Traductor("Oficina"));
  // A stored donation flag other than 0 hides the send button. SendPay sets the flag to 1 after a
  // successful donation.
  ShowSend(home, ReadKey(prefs, keys::ClubDonation) == 0);
  const int level1 = ReadKey(prefs, keys::ClubOfLv1);
  const int level2 = ReadKey(prefs, keys::ClubOfLv2);
  // The members line has a top level. From there on its amount buttons are closed and it reads
  // "Max"; the rewards line has no such limit here.
  const bool line1_open = level1 < kTopMembersLineLevel;
  for (int k = 1; k <= 4; ++k) {
    if (line1_open) {
      home.OpenPanel(PayButton(1, k));
      MarkPayButton(home, 1, k, false);
      SetOfficeText(home, "Pay1ButtonText" + std::to_string(k),
                    home.FormatN(static_cast<double>(OfficeAmount(level1, k)), 0));
    } else {
      home.ClosePanel(PayButton(1, k));
    }
    // Redrawing also clears an earlier choice, so the player has to choose again after the panel
    // is reopened.
    MarkPayButton(home, 2, k, false);
    SetOfficeText(home, "Pay2ButtonText" + std::to_string(k),
                  home.FormatN(static_cast<double>(OfficeAmount(level2, k)), 0));
  }
  const std::int64_t pay1 = ReadKey(prefs, keys::CurrentPay1);
  const std::int64_t pay2 = ReadKey(prefs, keys::CurrentPay2);
  const std::int64_t target1 = OfficeTarget(1, level1);
  const std::int64_t target2 = OfficeTarget(2, level2);
  Slider* members = OfficeWidget<Slider>(home, "PayMemberSlider");
  Slider* rewards = OfficeWidget<Slider>(home, "PayRewardSlider");
  // A target of 0 would mean dividing by zero, so the slider then keeps its position. The casts
  // come before the division because 250 / 1000 in whole numbers is 0, not 0.25.
  if (members != nullptr && target1 > 0) {
    members->SetValueWithoutNotify(static_cast<float>(static_cast<double>(pay1) / static_cast<double>(target1)));
  }
  if (rewards != nullptr && target2 > 0) {
    rewards->SetValueWithoutNotify(static_cast<float>(static_cast<double>(pay2) / static_cast<double>(target2)));
  }
  auto of = [&home](std::int64_t have, std::int64_t target) {
    return home.FormatN(static_cast<double>(have), 0) + " / " + home.FormatN(static_cast<double>(target), 0);
  };
  // Written for a finished members line as well; the "Max" branch below overwrites it and must
  // stay after this.
  SetOfficeText(home, "PayMemberText", of(pay1, target1));
  SetOfficeText(home, "PayRewardText", of(pay2, target2));
  if (line1_open) {
    SetOfficeText(home, "PayLvText1", home.Traductor("Nivel") + ": " + home.FormatN(level1, 0));
  } else {
    SetOfficeText(home, "PayLvText1", home.Traductor("Nivel") + ": Max");
    if (members != nullptr) members->SetValueWithoutNotify(1);
    SetOfficeText(home, "PayMemberText", "Max");
  }
  SetOfficeText(home, "PayLvText2", home.Traductor("Nivel") + ": " + home.FormatN(level2, 0));
}

// Marking the four buttons anew makes the choice exclusive: k = 3 disables the third and enables
// 1, 2 and 4 again.
void CompetitionsUI::SelectPay1(int k) {
  for (int i = 1; i <= 4; ++i) MarkPayButton(home(), 1, i, i == k);
}

void CompetitionsUI::SelectPay2(int k) {
  for (int i = 1; i <= 4; ++i) MarkPayButton(home(), 2, i, i == k);
}

// Needs a choice on the rewards line, and one on the members line while that is below its top
// level. Coins are checked here before sending, and nothing is deducted until the reply succeeds.
void CompetitionsUI::SendPay() {
  HomeUI& home = this->home();
  PrefsStore& prefs = home.prefs();
  const int level1 = ReadKey(prefs, keys::ClubOfLv1);
  const bool line1_open = level1 < kTopMembersLineLevel;
  const std::optional<int> chosen1 = ChosenPayButton(home, 1);
  const std::optional<int> chosen2 = ChosenPayButton(home, 2);
  if (line1_open && !chosen1) {
    ShowMessage(home, home.Traductor("ErrorOfi1"));
    return;
  }
  if (!chosen2) {
    ShowMessage(home, home.Traductor("ErrorOfi2"));
    return;
  }
  // `chosen1` may be empty once the line is finished, so it is read just while the line is open; a
  // finished line adds 0.
  const std::int64_t pay1 = line1_open ? OfficeAmount(level1, *chosen1) : 0;
  const std::int64_t pay2 = OfficeAmount(ReadKey(prefs, keys::ClubOfLv2), *chosen2);
  const std::int64_t total = pay1 + pay2;
  // Missing or unreadable coins count as 0, which refuses a positive total.
  const std::int64_t coins = TryParseLong(home.player.lvCoins.value_or("0")).value_or(0);
  // Spending the exact balance is allowed: 500 coins cover a total of 500, while 499 do not.
  if (coins - total < 0) {
    std::string message = home.Traductor("NoMoney");
    const std::string money = home.Traductor("Monedas");
    if (const std::size_t at = message.find("[Money]"); at != std::string::npos) message.replace(at, 7, money);
    ShowMessage(home, message);
    return;
  }
  // The office button is blocked too, because ShowOffice would enable the send button again while
  // the donation flag is still 0 and the reply is pending.
  SetUsableButton(home, "ClubOffice", false);
  SetUsableButton(home, "PaySend", false);
  BackendEvent event(events::SendPay);
  event.SetString("ClubID", ReadKey(prefs, keys::ClubID))
      .SetInt("Pay1", static_cast<std::int32_t>(pay1))
      .SetInt("Pay2", static_cast<std::int32_t>(pay2));
  home.SendEvent(event, [this, total](const BackendReply& reply) {
    HomeUI& h = this->home();
    SetUsableButton(h, "ClubOffice", true);
    if (reply.hasErrors) {
      // The chosen buttons stay marked after a failure, so the player can send the same donation
      // again.
      SetUsableButton(h, "PaySend", true);
      ShowMessage(h, h.Traductor("ErrorOfi3"));
      return;
    }
    h.spendMoney(total, kDonationSpendKind);
    const auto achievement = keys::EndLogros(kDonationAchievement);
    WriteKey(h.prefs(), achievement, ReadKey(h.prefs(), achievement) + total);
    h.CompleteDTask(kDonationTask);
    h.CheckNotiTask();
    // The balance is read afresh instead of reusing the one checked before sending, so coins
    // gained or spent while waiting are kept.
    const std::int64_t left = TryParseLong(h.player.lvCoins.value_or("0")).value_or(0) - total;
    h.player.lvCoins = ToText(left);
    SetText(h.progression.header.Coins, h.FormatN(static_cast<double>(left), 0));
    ShowMessage(h, h.Traductor("OfiOK"));
    ShowSend(h, false);
    // New levels, payments and the donation flag must be stored before ShowOffice below, which
    // reads them; otherwise it would draw the old progress and offer the send button again.
    StoreOfficeValues(h, reply.scriptData.GetObject("OK").value_or(ScriptData()));
    WriteKey(h.prefs(), keys::ClubDonation, 1);
    ShowOffice();
    CheckClubNot();
  });
}

// The offer appears from kClubBonusLevel on and while fewer than two have been bought; after one
// purchase the text ends in "(1/2)". If a bonus is already running the price still shows, but the
// button is disabled.
void CompetitionsUI::ShowClubBonusLine() {
  HomeUI& home = this->home();
  PrefsStore& prefs = home.prefs();
  const int level2 = ReadKey(prefs, keys::ClubOfLv2);
  const std::int64_t bought = ReadKey(prefs, keys::ClubBonus);
  if (level2 < kClubBonusLevel || bought > 1) {
    SetUsableButton(home, "PayBonus", false);
    SetOfficeText(home, "ClubBonusText", "");
    return;
  }
  SetUsableButton(home, "PayBonus", !home.config.Bonus);
  SetOfficeText(home, "ClubBonusText",
                home.Traductor("Precio") + " " + home.FormatN(static_cast<double>(ClubBonusPrice(level2)), 0) + " " +
                    home.Traductor("OroPres") + " (" + ToText(bought) + "/2)");
}

void CompetitionsUI::SendPayBonus() {
  HomeUI& home = this->home();
  PrefsStore& prefs = home.prefs();
  const int level2 = ReadKey(prefs, keys::ClubOfLv2);
  // Repeats the conditions of ShowClubBonusLine, since the state may have changed after the button
  // was drawn.
  if (level2 < kClubBonusLevel || ReadKey(prefs, keys::ClubBonus) > 1 || home.config.Bonus) return;
  // The club pays the price from its reward line; the player's coins are not touched.
  BackendEvent event(events::SendPayBonus);
  event.SetString("ClubID", ReadKey(prefs, keys::ClubID)).SetLong("Pay", ClubBonusPrice(level2));
  home.SendEvent(event, [this](const BackendReply& reply) {
    if (reply.hasErrors) return;
    HomeUI& h = this->home();
    ShowMessage(h, h.Traductor("CompraR"));
    SetUsableButton(h, "PayBonus", false);
    const ScriptData ok = reply.scriptData.GetObject("OK").value_or(ScriptData());
    // A missing or negative count leaves the stored number of purchases unchanged.
    if (std::optional<std::int64_t> count = ok.GetLong("ClubBonus"); count && *count >= 0) {
      WriteKey(h.prefs(), keys::ClubBonus, *count);
    }
    StoreOfficeValues(h, ok);
    // The running bonus is set before the options are redrawn, because ShowClubBonusLine uses it
    // to keep the buy button disabled.
    SwitchBonusOn(h);
    OpenClubOption();
  });
}

void CompetitionsUI::GetDonation() { home().ShowInPopup(16, "Donaciones"); }

}  // namespace tri
