/*
 * Builds the home screen's header, avatar, badges and attribute bars, and keeps pointers to the
 * widgets that change later in `progression.header`. The three HomeScreenUI methods at the end
 * write through those pointers, so they have no effect until the builder has run; each pointer is
 * tested for null and a missing widget is skipped. Energy and balances come from the player
 * record, where they are texts, and are parsed and formatted anew at each redraw.
 */
#include "home/home_header.h"

#include <functional>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/visual_effects.h"
#include "home/attribute_bars.h"
#include "home/help_topics.h"
#include "home/injuries.h"
#include "platform/engine/scene_helpers.h"
#include "shop/flag_list.h"

namespace tri {
namespace {

// Adds one bar per attribute code from `first` to `last`, both included. Codes count from 1 and
// `kAttributeWords` from 0, hence the `code - 1`: code 4 takes the word at index 3, while code 0
// would wrap round to a huge index.
void AddBars(GameObject& parent, std::string_view suffix, AttributeSet set, HomeUI& home, int first = 1, int last = 7,
             void (HomeScreenUI::*choose)(int) = nullptr) {
  for (int code = first; code <= last; ++code) {
    std::function<void()> on_press;
    // `code` is captured by value because the press comes long after the loop has ended. Without
    // `choose` the handler stays empty.
    if (choose != nullptr) on_press = home.ButtonAction([choose, code](HomeUI& h) { (h.*choose)(code); });
    BuildAttributeBar(parent, std::string(kAttributeWords[static_cast<std::size_t>(code - 1)]) + std::string(suffix),
                      AttrId(static_cast<AttributeCode>(code), set), home, std::move(on_press));
  }
}

}  // namespace

void BuildHomeHeader(GameObject& home_panel, HomeUI& home) {
  HomeHeader& h = home.progression.header;
  // The header stays in sight over every main panel, so it is not part of the home panel, which
  // the main menu moves off screen.
  GameObject& header =
      home_panel.parent() != nullptr ? home_panel.parent()->AddChild("Header") : home_panel.AddChild("Header");
  h.AliasName = &AddText(header, "AliasName");
  h.MainTitleText = &AddText(header, "MainTitleText");
  h.FlagImg = &AddImage(header, "FlagImg");
  h.FlagImg->gameObject().SetActive(false);
  h.Level = &AddText(header, "Level");
  h.ExpSlider = &header.AddChild("ExpSlider").AddComponent<Slider>();
  h.ExpCPoints = &AddText(header, "ExpCPoints");
  h.ExpPoints = &AddText(header, "ExpPoints");
  AddImage(header, "CBarLv").fillAmount = 0;
  h.Life = &AddText(header, "Life");
  h.TimeLifeText = &AddText(header, "TimeLifeText");
  AddText(header, "TiredText");
  // The tiredness, perk and supporter buttons explain themselves in the help box.
  AddImage(header, "TiredButton").gameObject().AddComponent<Button>().onClick.Add(OpenHelpAction(home, 13));
  BuildInjuryWidgets(header, home);
  // No pointer to these texts is kept, so other code has to find them in the scene; their names
  // matter.
  for (const char* stock : {"NBuff1Text", "NBuff2Text", "NBuff3Text"}) AddText(header, stock);
  h.Coins = &AddText(header, "Coins");
  h.PCoins = &AddText(header, "PCoins");
  h.RCoins = &AddText(header, "RCoins");
  h.BCoins = &AddText(header, "BCoins");
  h.Tickets = &AddText(header, "Tickets");
  AddText(header, "EProText");
  h.TemporadaText = &AddText(header, "TemporadaText");
  GameObject& perks = header.AddChild("BonusB");
  perks.AddComponent<Image>();
  perks.AddComponent<Button>().onClick.Add(OpenHelpAction(home, 11));
  // The perk button starts hidden. `BonusB` keeps the whole object, so one SetActive switches
  // picture and button together.
  perks.SetActive(false);
  h.BonusB = &perks;

  // Unlike the header, the avatar and all that follows hang under the home panel and leave the
  // screen with it.
  GameObject& avatar = home_panel.AddChild("Avatar");
  // The avatar opens its editor.
  avatar.AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::ShowCA));
  h.AvatarImg = &AddImage(avatar, "AvatarImg");
  h.CAvatarImg = &AddImage(avatar, "CAvatarImg");
  h.FAvatarImg = &AddImage(avatar, "FAvatarImg");
  h.AccAvatarImg = &AddImage(avatar, "AccAvatarImg");
  h.FacAvatarImg = &AddImage(avatar, "FacAvatarImg");
  h.PAvatarImg = &AddImage(avatar, "PAvatarImg");
  h.BAvatarImg = &AddImage(avatar, "BAvatarImg");

  GameObject& badges = home_panel.AddChild("Badges");
  GameObject& private_button = badges.AddChild("PrivateButton");
  private_button.AddComponent<Image>();
  private_button.AddComponent<GUIPingPongEfect>(home.engine());
  h.MsgToReadPrivateText = &AddText(private_button, "MsgToReadPrivateText");
  h.WhisperB = &AddImage(badges, "WhisperB");
  h.AdBText = &AddText(badges, "AdBText");
  h.NotiHome = &AddBadge(badges, "NotiHome");
  h.NotiItem = &AddBadge(badges, "NotiItem");
  h.NotiTask = &AddBadge(badges, "NotiTask");
  h.NotiMail = &AddBadge(badges, "NotiMail");
  h.NotiTuto = &AddBadge(badges, "NotiTuto");
  h.NotiEvent = &AddBadge(badges, "NotiEvent");
  h.NotiActive = &AddBadge(badges, "NotiActive");
  h.NotiStore = &AddBadge(badges, "NotiStore");

  // The speciality panels' bars are built first, so that the athlete panel's bars, built after
  // them, are the ones registered for the general set. A press on one of their bars chooses its
  // attribute.
  GameObject& primary = home_panel.AddChild("Primary");
  primary.SetActive(false);
  // The two speciality panels split the seven general attributes, codes 1 to 3 here and 4 to 7 in
  // the second. They can share the suffix "AttrPanelPri" because no code occurs in both.
  AddBars(primary, "AttrPanelPri", AttributeSet::General, home, 1, 3, &HomeUI::ChooseSpecial1);
  h.Primary = &primary;
  GameObject& secondary = home_panel.AddChild("Secundary");
  secondary.SetActive(false);
  AddBars(secondary, "AttrPanelPri", AttributeSet::General, home, 4, 7, &HomeUI::ChooseSpecial2);
  h.Secundary = &secondary;

  // The athlete's panel, which the main menu opens.
  GameObject& athlete = home_panel.AddChild("AthleteStats");
  athlete.SetActive(false);
  h.Attr0 = &AddText(athlete, "Attr0");
  h.ExpSliderStatus = &athlete.AddChild("ExpSliderStatus").AddComponent<Slider>();
  AddBars(athlete, "AttrPanel", AttributeSet::General, home);
  AddBars(athlete, "LigaAttrPanel", AttributeSet::League, home);
  AddBars(athlete, "ProAttrPanel", AttributeSet::ProSeries, home);

  GameObject& flags = home_panel.AddChild("FlagPanel");
  flags.SetActive(false);
  // The picker fills the inner FlagsPanel, while `h.FlagPanel` keeps the outer object, the one
  // switched off here.
  BuildFlagPicker(flags.AddChild("FlagsPanel"), home);
  h.FlagPanel = &flags;
}

}  // namespace tri

namespace tri {

// Only the current energy is parsed and formatted; the maximum is shown as its stored text. So
// "1200" of "1500" gets a group mark on the first number alone, and an absent maximum leaves
// nothing after the slash.
void HomeScreenUI::ShowEnergyLine() {
  Text* life = progression.header.Life;
  if (life == nullptr) return;
  life->text = FormatN(static_cast<double>(ParseLong(home().player.lvEnergy)), 0) + " / " +
               home().player.lvMaxEnergy.value_or("");
}

void HomeScreenUI::ShowBalances() {
  const HomeHeader& h = progression.header;
  const PlayerRecord& p = home().player;
  // Pairs each text with the address of its record field, so one loop serves all the currencies. A
  // new currency needs only a row here.
  const std::pair<Text*, const MaybeText*> kBalances[] = {{h.Coins, &p.lvCoins},
                                                          {h.PCoins, &p.lvPCoins},
                                                          {h.RCoins, &p.lvRCoins},
                                                          {h.BCoins, &p.lvBCoins},
                                                          {h.Tickets, &p.lvTickets}};
  for (const auto& [text, value] : kBalances) {
    // A missing widget skips its own row only. The amount passes through a double, which is exact
    // for whole numbers up to 2^53.
    if (text != nullptr) text->text = FormatN(static_cast<double>(ParseLong(*value)), 0);
  }
}

// Draws the name without touching the player record. Each text is tested on its own, so a missing
// one does not stop the other.
void HomeScreenUI::ShowPlayerName(const std::string& name) {
  HomeHeader& h = progression.header;
  if (h.AliasName != nullptr) h.AliasName->text = name;
  if (h.MainTitleText != nullptr) h.MainTitleText->text = name;
}

}  // namespace tri
