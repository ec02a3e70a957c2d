/*
 * Drives a started home screen and checks the panels, sprites, texts, sounds and links that
 * result. A test gets its HomeUI from StartHome, calls its methods directly and reads the outcome
 * through Shown, Find and TextOf or from the recording services. The closer table serves two
 * suites: one runs its rows in a single application, the other starts a new application for each
 * row after a fatal message. Steps inside a test depend on order, because a switch or panel keeps
 * the state the previous step left.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Panels = HomeFixture;

TEST_F(Panels, OpenFindsHiddenPanelsAndCloseOnlyShownOnes) {
  HomeUI& home = StartHome();
  GameObject& outer = engine.activeScene()->Add("Outer");
  GameObject& hidden = outer.AddChild("ShopPanel");
  hidden.SetActive(false);

  home.OpenPanel("ShopPanel");
  EXPECT_TRUE(hidden.activeSelf());
  home.ClosePanel("ShopPanel");
  EXPECT_FALSE(hidden.activeSelf());

  // Closing looks only at active objects: one under a hidden parent is left alone.
  hidden.SetActive(true);
  // activeSelf is the object's own flag and ignores its parent, so it stays true here and shows
  // whether ClosePanel touched the object.
  outer.SetActive(false);
  home.ClosePanel("ShopPanel");
  EXPECT_TRUE(hidden.activeSelf());

  // A name that matches nothing must be harmless. No expectation follows, so the test only asks
  // that both calls return.
  home.OpenPanel("NoSuchPanel");
  home.ClosePanel("NoSuchPanel");
}

TEST_F(Panels, ThePromoPanelOffersTheNewbieGiftUpToLevelFortyAndTheCodeGiftUntilClaimed) {
  struct Case {
    const char* level;
    const char* claim_noob;
    bool gift_shown;
  };
  HomeUI& home = StartHome();
  // The row without a level has to come first: the rows share one HomeUI, and a level written by
  // an earlier row would still be there. Level 40 still gets the gift and 41 does not, while level
  // 3 loses it because the claim is already "1".
  for (const Case& c :
       {Case{nullptr, "0", true}, Case{"40", "0", true}, Case{"41", "0", false}, Case{"3", "1", false}}) {
    if (c.level != nullptr) home.player.lvNivel = c.level;
    WriteKey(prefs, keys::ClaimNoob, std::string(c.claim_noob));
    home.config.CodeM = "SPRING";
    // The stored claim equals the current code, so the code gift counts as taken. Changing CodeM
    // to "SUMMER" below makes the two differ, and reopening the panel enables the button again.
    WriteKey(prefs, keys::ClaimM, std::string("SPRING"));
    home.OpenPanel("PromoPanel");
    EXPECT_TRUE(Shown("PromoPanel"));
    EXPECT_EQ(Shown("WGiftButton"), c.gift_shown) << (c.level ? c.level : "no level") << " " << c.claim_noob;
    EXPECT_FALSE(Find("GiftButton1")->GetComponent<Button>()->interactable);
    home.config.CodeM = "SUMMER";
    home.OpenPanel("PromoPanel");
    EXPECT_TRUE(Find("GiftButton1")->GetComponent<Button>()->interactable);
  }
}

TEST_F(Panels, ClosingTheEquipmentChooserDropsThePreparedSwap) {
  HomeUI& home = StartHome();
  // The panel is added active because ClosePanel looks only at active objects. Closing this one
  // also clears both equipment fields, which other panels need not do.
  engine.activeScene()->Add("EquipCPanel");
  home.shop.PrevEquip = "a1";
  home.shop.NextEquip = "b2";
  home.ClosePanel("EquipCPanel");
  EXPECT_EQ(home.shop.PrevEquip, "");
  EXPECT_EQ(home.shop.NextEquip, "");
  EXPECT_FALSE(Shown("EquipCPanel"));
}

struct Closer {
  const char* panel;
  // The pointer type names HomeScreenUI, so a closer listed in the table must be declared in that
  // class or in a base of it.
  void (HomeScreenUI::*close)();
};
constexpr Closer kResultClosers[] = {
    {"REPanel", &HomeUI::closere}, {"RTPanel", &HomeUI::closert}, {"LvlPanel", &HomeUI::closelvl}};

TEST_F(Panels, TheResultAndLevelClosersLeaveTheGameRunningWithoutAFatalMessage) {
  HomeUI& home = StartHome();
  for (const Closer& c : kResultClosers) {
    home.OpenPanel(c.panel);
    (home.*c.close)();
    EXPECT_FALSE(Shown(c.panel)) << c.panel;
  }
  // A frame runs before the check, so a quit that only takes effect in the next frame would be
  // caught too.
  Frame();
  EXPECT_FALSE(engine.app().quitRequested());
}

// A requested quit cannot be taken back, so each closer gets an application of its own.
class ClosersAfterAFatalMessage : public HomeFixture, public ::testing::WithParamInterface<Closer> {};

TEST_P(ClosersAfterAFatalMessage, QuitTheGame) {
  HomeUI& home = StartHome();
  home.OpenPanel(GetParam().panel);
  home.nointernet();
  // Without the fatal state the closers take their ordinary path, as the test above shows, so the
  // rest of this test would mean nothing.
  ASSERT_TRUE(home.flags.dontsave);
  (home.*GetParam().close)();
  EXPECT_FALSE(Shown(GetParam().panel));
  EXPECT_TRUE(engine.app().quitRequested());
}

// The panel name becomes part of the test name, so it must be unique in the table and hold only
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Each, ClosersAfterAFatalMessage, ::testing::ValuesIn(kResultClosers),
                         [](const auto& info) { return std::string(info.param.panel); });

TEST_F(Panels, TheLevelCloserEmptiesTheEnergyPrizeAndTheEquipmentFlag) {
  HomeUI& home = StartHome();
  home.OpenPanel("LvlPanel");
  home.OpenPanel("ThanksImg");
  home.OpenPanel("LvEnergyText");
  home.progression.levelUp.LvEnergyText->text = "+10";
  home.progression.isEquips = true;
  home.closelvl();
  EXPECT_FALSE(Shown("ThanksImg"));
  // The text's own flag is read, so a hidden parent alone would not make this pass.
  EXPECT_FALSE(Find("LvEnergyText")->activeSelf());
  EXPECT_EQ(home.progression.levelUp.LvEnergyText->text, "");
  EXPECT_FALSE(home.progression.isEquips);
  EXPECT_FALSE(engine.app().quitRequested());
}

TEST_F(Panels, SwitchesTurnOnFromAnyValueButOnAndShowTheirState) {
  HomeUI& home = StartHome();
  // No player loaded: every switch is absent.
  home.NotiChange(0);
  EXPECT_EQ(home.player.lvNotications, "1");
  EXPECT_EQ(home.progression.CanNotiB->sprite, "Kesu/Interruptor-ON-B");
  home.NotiChange(0);
  EXPECT_EQ(home.player.lvNotications, "0");
  EXPECT_EQ(home.progression.CanNotiB->sprite, "Kesu/Interruptor-Off-B");
  // Neither "0" nor "1": anything other than "1" counts as off, so the press writes "1". An absent
  // value went the same way above, and "1" went to "0".
  home.player.lvNoticationsP = "x";
  home.NotiChange(2);
  EXPECT_EQ(home.player.lvNoticationsP, "1");
  EXPECT_EQ(Find("NotiButtonP")->GetComponent<Image>()->sprite, "Kesu/Interruptor-ON-B");
  home.NotiChange(3);  // no such switch
  EXPECT_FALSE(home.player.lvNoticationsE.has_value());

  home.player.lvMusic = "1";
  home.MusicChange();
  EXPECT_EQ(home.player.lvMusic, "0");
  // Switching music off both stops it and mutes it, and switching it on has to undo both.
  EXPECT_FALSE(services.audio().musicPlaying());
  EXPECT_TRUE(services.audio().musicMuted());
  home.MusicChange();
  EXPECT_TRUE(services.audio().musicPlaying());
  EXPECT_FALSE(services.audio().musicMuted());
  EXPECT_EQ(home.progression.MusicB->sprite, "Kesu/Interruptor-ON-B");

  home.player.lvFxSound = "0";
  // Opening the panel redraws the switch from the stored value, so the Off sprite is there before
  // any press.
  home.openAudio();
  EXPECT_TRUE(Shown("AudioPanel") || Find("AudioPanel")->activeSelf());
  EXPECT_EQ(home.progression.SoundB->sprite, "Kesu/Interruptor-Off-B");
  home.FXChange();
  EXPECT_EQ(home.player.lvFxSound, "1");
  EXPECT_EQ(home.progression.SoundB->sprite, "Kesu/Interruptor-ON-B");
}

TEST_F(Panels, EffectsPlayByClipNameOnlyWithSoundOn) {
  HomeUI& home = StartHome();
  home.player.lvFxSound = "0";
  home.ClickFX();
  home.ClickFXEquip(3);
  EXPECT_EQ(services.audio().effectsPlayed(), 0u);

  home.player.lvFxSound = "1";
  // Sound is on now, so the silence comes from the index alone: 0 and 6 are outside the equipment
  // sounds, and 5 is outside the Le sounds.
  home.ClickFXEquip(6);
  home.ClickFXEquip(0);
  home.ClickFXLe(5);
  EXPECT_EQ(services.audio().effectsPlayed(), 0u);
  home.ClickFX();
  home.ClickFXEquip(3);
  home.ClickFXLe(4);
  home.ClickFXTrainGym2();
  home.ClickFXEvent();
  std::vector<std::string> played;
  for (const PlayedClip& clip : services.audio().history()) played.push_back(clip.name);
  EXPECT_EQ(played,
            (std::vector<std::string>{"ClickSound", "ClickSoundE3", "Le4Sound", "TrainGymSound2", "EventSound"}));
}

TEST_F(Panels, NewsOpensTheHelpWithItsTitleAndTheHelpDocumentFollowsTheLanguage) {
  texts.Set("Novedades", "English", "What's new");
  settings.helpDocumentsBase = "https://help.example/";
  HomeUI& home = StartHome();
  home.News();
  EXPECT_TRUE(Shown("HelpPanel"));
  EXPECT_TRUE(Shown("NoNewsButton"));
  EXPECT_EQ(TextOf("HelpTitle"), "What's new");

  texts.Set("Hola", "French", "Salut");
  texts.Set("Hola", "German", "Hallo");
  home.OpenHTuto();  // English, index 1
  // Asserted because a failed switch would leave English active, and the German link would then
  // match for the wrong reason.
  ASSERT_TRUE(texts.SetCurrentLanguage("German"));
  home.OpenHTuto();  // no document of its own: the English one
  ASSERT_TRUE(texts.SetCurrentLanguage("French"));
  home.OpenHTuto();
  const auto& opened = services.links().opened();
  ASSERT_EQ(opened.size(), 3u);
  // The address is the configured base, which brings its own trailing slash, then the language
  // index in the file name: 1 for English and 2 for French.
  EXPECT_EQ(opened[0], "https://help.example/dl/Help_1.pdf");
  EXPECT_EQ(opened[1], "https://help.example/dl/Help_1.pdf");
  EXPECT_EQ(opened[2], "https://help.example/dl/Help_2.pdf");
}

TEST_F(Panels, OptionsToggleAndTheLogPanelToggles) {
  HomeUI& home = StartHome();
  home.openoption();
  EXPECT_TRUE(Shown("OptionPanel"));
  home.openoption();
  EXPECT_FALSE(Shown("OptionPanel"));
  // A third press opens the panel again, so closeoption has something to close.
  home.openoption();
  home.closeoption();
  EXPECT_FALSE(Shown("OptionPanel"));
  home.Showlog();
  EXPECT_TRUE(Shown("TestLog"));
  home.Showlog();
  EXPECT_FALSE(Shown("TestLog"));

  GameObject& parent = engine.activeScene()->Add("Parent");
  parent.AddChild("A");
  parent.AddChild("B");
  home.DestroyChilds(parent);
  // The children are counted after a frame, so the test does not rely on them leaving at once.
  Frame();
  EXPECT_EQ(parent.childCount(), 0u);
}

}  // namespace
}  // namespace tri::test
