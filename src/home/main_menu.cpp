#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"

namespace tri {

namespace {

// A main panel is never hidden: it waits off screen, so its lists keep their state and timers.
constexpr Vec2 kOffScreen{-kOffScreenDistance, 0};
constexpr Vec2 kOnScreen{0, 0};

// Seconds that must pass after an advert before the menu shows an interstitial.
constexpr std::int64_t kInterstitialGapSeconds = 121;

void MoveTo(GameObject* panel, Vec2 position) {
  if (panel != nullptr) panel->localPosition = position;
}

}  // namespace

void HomeScreenUI::ChangeContent(int menu) {
  // Without a stored "lastAds" the default is now, so no interstitial comes before the first advert.
  if (home().player.PubC == 0 &&
      ReadKey(home().prefs(), keys::lastAds, home().Current()) < home().Current() - kInterstitialGapSeconds) {
    ShowInterstitialAd();
  }
  ProgressionState& s = progression;
  HomeHeader& h = progression.header;
  if (h.FlagImg != nullptr) h.FlagImg->gameObject().SetActive(false);
  for (GameObject* panel : {home().scene.HomePanel, s.PlayerPanel, s.PruebasPanel, s.TrainPanel, s.UpgradePanel,
                            s.RankPanel, s.FriendPanel}) {
    MoveTo(panel, kOffScreen);
  }
  home().closestore();
  ClickFX();
  OpenPanel("AdPanel");

  auto title = [&h](std::string alias) { SetPlainText(h.MainTitleText, std::move(alias)); };
  auto title_key = [this, &h](std::string key) { SetKeyedText(home(), h.MainTitleText, std::move(key)); };
  const std::string alias = h.AliasName != nullptr ? h.AliasName->text : std::string();
  switch (menu) {
    case 0:
      MoveTo(home().scene.HomePanel, kOnScreen);
      if (h.FlagImg != nullptr) {
        // A player who chose no flag yet shows none.
        const std::string flag = home().player.lvFlag.value_or("");
        h.FlagImg->sprite = flag.empty() ? std::string() : "Kesu/Flags/" + flag;
        h.FlagImg->gameObject().SetActive(true);
      }
      title(alias);
      if (h.NotiHome != nullptr) h.NotiHome->SetActive(false);
      break;
    case 1:
      ClosePanel("AdPanel");
      RecalculateLvls();
      MoveTo(s.PlayerPanel, kOnScreen);
      title_key("Atleta");
      break;
    case 2:
      ClosePanel("AdPanel");
      MoveTo(s.PruebasPanel, kOnScreen);
      home().ChangeTrialTab(home().handover.lasttab);
      title_key("Pruebas");
      break;
    case 3:
      MoveTo(s.TrainPanel, kOnScreen);
      home().ChangeSubTrain(home().training.tabtrainactive);
      title_key("Entrenamientos");
      break;
    case 4:
      home().ChangeImproveTab(home().training.tabimproveactive);
      MoveTo(s.UpgradePanel, kOnScreen);
      title_key("Mejoras");
      break;
    case 5:
      ClosePanel("AdPanel");
      MoveTo(s.RankPanel, kOnScreen);
      if (s.RankBlockPanel != nullptr) s.RankBlockPanel->SetActive(false);
      home().ChangeRankTab(home().handover.activeRank);
      if (s.WTTButton != nullptr) s.WTTButton->SetActive(false);
      title_key("Clasificación");
      break;
    case 6:
      if (h.NotiHome != nullptr) h.NotiHome->SetActive(false);
      if (s.NotiFriend != nullptr) s.NotiFriend->SetActive(false);
      home().ChangeFriendTab(1);
      MoveTo(s.FriendPanel, kOnScreen);
      title_key("Amigos");
      break;
    case 7:
    case 8:
      // The shop opens over the main panels, which all stay off screen.
      home().openstore(menu == 7 ? 0 : 2);
      title_key("Tienda");
      break;
    default:
      MoveTo(home().scene.HomePanel, kOnScreen);
      title(alias);
      break;
  }
}

}  // namespace tri
