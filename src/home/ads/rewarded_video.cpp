/*
 * Runs a rewarded video from the button press to its prize. The press is checked against a running
 * advert and the daily limit, then a random draw picks the service's video or one of the game's
 * own adverts. A service video only sets a flag when its reward is earned, and its closing starts
 * a short wait that reads the flag; an own advert grants the prize when its countdown ends. Both
 * routes use the placement stored at the press to choose the prize, and clear the running mark
 * when the advert is closed.
 */
#include "home/ads/rewarded_video.h"

#include <array>
#include <chrono>

#include "core/fatal_messages.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/rewards.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/home.h"

namespace tri {

namespace {

// Seconds the service's video may take to be ready once asked for, and the grace the earned
// reward's notification has after the video closed.
constexpr double kServiceVideoWaitSeconds = 10;
constexpr double kRewardGraceSeconds = 1;
// The time a video takes off a running trial.
constexpr std::chrono::seconds kTrialSkip{1800};

constexpr std::string_view kRewardAttribution = "RV_finish";
constexpr std::string_view kPlacementAttribute = "Placement";

void ShowRewardPanel(HomeUI& home, const char* picture) {
  ProgressionState& s = home.progression;
  if (s.RewardsButton != nullptr) s.RewardsButton->sprite = picture;
  if (home.scene.RewardPanel != nullptr) home.scene.RewardPanel->SetActive(true);
}

void ShowExtraText(HomeUI& home, bool shown) {
  if (home.progression.RewardsExtraText != nullptr) home.progression.RewardsExtraText->gameObject().SetActive(shown);
}

// A video's energy, gems and coins are granted as any prize is, so they saturate and redraw alike.
void Grant(HomeUI& home, std::string_view code, std::int64_t amount) {
  home.getTypeVal(std::string(code), ToText(amount));
}

template <typename Key>
void CountInStore(PrefsStore& prefs, const Key& key) {
  WriteKey(prefs, key, ReadKey(prefs, key) + 1);
}

// The trial or training a video skips, when the position handed over still names one that runs.
template <typename Record>
Record* RunningRecordAt(const RecordList<Record>& list, int position) {
  // The sign is tested before the cast, since a negative position would turn into a huge unsigned
  // index.
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return nullptr;
  Record* record = list[static_cast<std::size_t>(position)].get();
  return record != nullptr && record->isStart ? record : nullptr;
}

// The reward panel of a shop video: the prize text with its amount, the amount as a badge, the
// note of what a video may give and the prize's picture.
void ShowShopPrize(HomeUI& home, const char* text_key, int amount, std::string badge, const char* note_key,
                   const char* picture) {
  ProgressionState& s = home.progression;
  // The prize texts share the placeholder "[Life]", for gems and coins as well as energy. The
  // amount goes in as plain digits, while the badge may be formatted by the caller.
  SetText(s.RewardsText, ReplaceAll(home.Traductor(text_key), "[Life]", std::to_string(amount)));
  SetText(s.RewardsBText, "+" + std::move(badge));
  SetText(s.RewardsExtraText, home.Traductor(note_key));
  ShowRewardPanel(home, picture);
}

void GrantEnergy(HomeUI& home, const VideoPrize& prize) {
  ShowShopPrize(home, "Felicidades", prize.energy, std::to_string(prize.energy), "PosibleReward", "Kesu/Reward1");
  // A video may take the energy above its maximum; nothing caps it.
  Grant(home, kEnergyCode, prize.energy);
  home.CheckTuto("12");
}

void GrantGems(HomeUI& home, const VideoPrize& prize) {
  ShowShopPrize(home, "Felicidades1", prize.gems, std::to_string(prize.gems), "PosibleReward1", "Kesu/Reward2");
  Grant(home, kGemsCode, prize.gems);
  home.CheckTuto("13");
}

void GrantCoins(HomeUI& home, const VideoPrize& prize) {
  ShowShopPrize(home, "Felicidades2", prize.coins, home.FormatN(prize.coins, 0), "PosibleReward2", "Kesu/Reward3");
  Grant(home, kCoinsCode, prize.coins);
  home.CheckTuto("14");
}

void SkipTrialTime(HomeUI& home) {
  TrialManager* trial = RunningRecordAt(home.catalogues.TrialAData, home.training.TempTrial);
  if (trial == nullptr) {
    Log("Rewarded video: no running trial at position " + std::to_string(home.training.TempTrial) + "; no skip");
    return;
  }
  // The stored skip count, the end time and the remaining seconds must stay in step: each skip
  // adds one to the count and takes 1800 seconds off both times.
  CountInStore(home.prefs(), keys::TrialSkip(trial->idTrial));
  trial->TimeCalcFin -= kTrialSkip;
  trial->timeRemaining -= static_cast<float>(kTrialSkip.count());
  SetText(home.progression.RewardsText, home.Traductor("Felicidades3"));
  ShowExtraText(home, false);
  ShowRewardPanel(home, "Kesu/Reward4");
  home.CheckTuto("3");
  // The trial list's next pass recomputes the timer from its stored start and its skips.
  trial->CheckPen = false;
}

void DoubleTrialGold(HomeUI& home) {
  const std::int32_t last = ReadKey(home.prefs(), keys::LastReward);
  // The text shows the doubled sum but only the single amount is granted: a last reward of 500
  // shows 1000 and adds 500.
  SetText(home.progression.ResultGoldText, home.FormatN(2.0 * last, 0));
  Grant(home, kCoinsCode, last);
  // The count is raised in memory and in the store: DailyCount reads the copy in memory, so
  // writing the store alone would not bring the limit closer in this session.
  ++home.daily.TodayVideo1;
  CountInStore(home.prefs(), keys::TodayVideo1);
  home.ClosePanel("ExtraVideo2X");
}

void FreeLeagueRun(HomeUI& home) {
  // Set before CheckLiga, which thus runs with the free try already in place.
  home.competitions.FreeTry = true;
  ++home.daily.TodayVideo2;
  CountInStore(home.prefs(), keys::TodayVideo2);
  home.CheckLiga();
}

void EndTraining(HomeUI& home) {
  TrainManager* training = RunningRecordAt(home.catalogues.TrainAData, home.training.TempSTrain);
  if (training == nullptr) {
    Log("Rewarded video: no running training at position " + std::to_string(home.training.TempSTrain) + "; no skip");
    return;
  }
  // Moves the end so that one second is left. With 600 seconds remaining, left is -599 and the end
  // comes 599 seconds earlier, matching the 1 set below.
  const double left = 1.0 - training->timeRemaining;
  training->TimeCalcFin += std::chrono::duration_cast<Micros>(std::chrono::duration<double>(left));
  training->timeRemaining = 1;
  // A start second long past: a restart finds the training finished.
  WriteKey(home.prefs(), keys::TrainStart(training->idTrain), 1);
  SetText(home.progression.RewardsText, home.Traductor("Felicidades4"));
  ShowExtraText(home, false);
  // The panel keeps the title it had.
  ShowRewardPanel(home, "Kesu/Reward4");
  ++home.daily.TodayVideo3;
  CountInStore(home.prefs(), keys::TodayVideo3);
}

// The counter a placement's daily limit is read from.
std::int32_t DailyCount(const DailyCounters& daily, int placement) {
  // Three placements have a counter of their own. Energy, gems, coins and the trial skip share
  // TodayVideo through the default case, so a video for one of them uses up the limit of the other
  // three too.
  switch (placement) {
    case kTrial2xVideo:
      return daily.TodayVideo1;
    case kLeagueFreeVideo:
      return daily.TodayVideo2;
    case kTrainSkipVideo:
      return daily.TodayVideo3;
    default:
      return daily.TodayVideo;
  }
}

void ShowNoAdvert(HomeUI& home) { ShowMessage(home, home.Traductor("AllAds")); }

// Opens the own-advert panel on a drawn advert of the list; false when the list offers none.
bool StartOwnAdvert(HomeUI& home, AdvertSource source) {
  // A source other than OwnVideo is treated as a picture, which decides both the list that is read
  // and the prefix of its keys.
  const bool picture = source != AdvertSource::OwnVideo;
  const std::optional<OwnAdvert> advert =
      PickOwnAdvert(picture ? home.config.AdsImg : home.config.AdsVid, picture ? "Img" : "Vid",
                    home.settings().ownAdvertsBaseUrl, home.engine().random());
  if (!advert) return false;
  home.handover.url = advert->url;
  // The link is kept for JoinAction, which opens it when the player presses the advert.
  home.handover.Action = advert->link;
  home.OpenPanel("GAdsPanel");
  if (picture) {
    home.engine().StartRoutine(home.gameObject(), home.loadSpriteImageFromUrl(home.handover.url));
  } else {
    home.engine().StartRoutine(home.gameObject(), home.loadVideoFromUrl(home.handover.url));
  }
  return true;
}

}  // namespace

// Names a placement for the attribution event; a number outside the range gives an empty name. The
// names must stay in the order of the placement numbers, because the number less one is the index.
std::string_view AdPlacementName(int placement) {
  static constexpr std::array<std::string_view, 7> kNames{"Energy",  "Bucks",      "Gold",     "TrialSkip",
                                                          "Trial2x", "LeagueFree", "TrainSkip"};
  if (placement < kEnergyVideo || placement > kTrainSkipVideo) return {};
  return kNames[static_cast<std::size_t>(placement - 1)];
}

// Turns two draws into the amounts for all three shop prizes; the caller uses the one its
// placement needs. Higher r1 steps give more energy, and a low r2 doubles the gems but makes for
// fewer coins. With r1 = 70 and r2 = 5, n is 3, so the energy is 6, the gems 12 and the coins
// 10000.
VideoPrize VideoPrizeFor(int r1, int r2) {
  const int n = r1 <= 30 ? 1 : r1 <= 60 ? 2 : r1 <= 80 ? 3 : r1 <= 90 ? 4 : 5;
  VideoPrize prize;
  prize.energy = 2 * n;
  prize.gems = r2 <= 6 ? 2 * prize.energy : prize.energy;
  prize.coins = 1000 * r2 + 5000;
  return prize;
}

// An entry missing from the document counts as a share of 0, so that source gets no part of the
// draw.
AdShares ReadAdShares(const std::optional<ScriptData>& document) {
  if (!document) return {};
  return AdShares{document->GetInt("Adnet").value_or(0), document->GetInt("Img").value_or(0),
                  document->GetInt(doc_keys::Video).value_or(0)};
}

// The shares are laid end to end and u falls into one of them. With 50, 30 and 10, a u of 50 takes
// the service, 51 to 80 a picture and 81 to 90 a video. Whatever lies beyond the sum falls back to
// a picture, as does every positive u when all shares are 0.
AdvertSource ChooseAdvert(int u, const AdShares& shares) {
  if (u <= shares.service) return AdvertSource::Service;
  if (u <= shares.service + shares.picture) return AdvertSource::OwnPicture;
  if (u <= shares.service + shares.picture + shares.video) return AdvertSource::OwnVideo;
  return AdvertSource::OwnPicture;
}

namespace {

// A file name the base address may be followed by: letters, digits and ". _ -", not starting
// with a dot, so that it can neither climb out of the adverts nor name another server.
bool IsPlainFileName(std::string_view name) {
  // An empty name must be refused before front() is called, which is undefined on an empty view.
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<OwnAdvert> PickOwnAdvert(const std::optional<ScriptData>& list, std::string_view file_prefix,
                                       const std::string& base_address, RandomSource& random) {
  if (!list) return std::nullopt;
  const int total = list->GetInt("Total").value_or(0);
  if (total <= 0) return std::nullopt;
  // Entries are numbered from 1, and one number joins file and link: a draw of 3 with the prefix
  // "Img" reads "Img3" and "Link3".
  const std::string n = std::to_string(random.Range(1, total));
  const std::string file = list->GetString(std::string(file_prefix) + n).value_or("");
  // A refused entry ends the pick without a second draw, even if other entries of the list would
  // do.
  if (!IsPlainFileName(file)) {
    Log("Own adverts: entry " + n + " has no plain file name; no advert");
    return std::nullopt;
  }
  // A missing link does not stop the advert; it becomes an empty string, on which JoinAction does
  // nothing.
  return OwnAdvert{base_address + file, list->GetString("Link" + n).value_or("")};
}

// Switches the four loading flags and isAds together, so that they do not drift apart between the
// start and the end of an advert.
void SetAdvertFlags(HomeUI& home, bool on) {
  LoadFlags& f = home.flags;
  f.dontload = f.dontload1 = f.dontload2 = f.dontload3 = f.isAds = on;
}

// Ends an advert, with or without a prize. It clears AdinCurse, without which ShowRewardedAd would
// refuse every later press, and takes back what WaitForServiceVideo did to the button and the
// music. Own adverts end here too, although they changed neither.
void CloseAdvert(HomeUI& home) {
  home.flags.AdinCurse = false;
  if (home.progression.adButton != nullptr) home.progression.adButton->interactable = true;
  // Only the training skip redraws this list.
  if (home.feature.AdType == kTrialSkipVideo && home.training.trialScroll != nullptr) {
    home.training.trialScroll->RefreshPanel();
  }
  if (home.player.lvMusic == "1") {
    home.platform().audio().SetMusicMuted(false);
    home.platform().audio().PlayMusic("BgMusic");
  }
  home.ClosePanel("WaiterPanel");
}

Routine WaitForServiceVideo(HomeUI& home) {
  // Cleared before the video starts, so a reward earned by an earlier video cannot pay for this
  // one.
  home.feature.vhreward = false;
  double time_out = kServiceVideoWaitSeconds;
  for (;;) {
    // Fetched again on each pass, because the handle may change while the routine is suspended and
    // a kept pointer could dangle.
    RewardedAd* video = home.handles.rewardBasedVideo.get();
    if (video != nullptr && video->IsLoaded()) {
      // Music is touched only when the player has it on; CloseAdvert makes the same test before it
      // starts the music again.
      if (home.player.lvMusic == "1") {
        home.platform().audio().SetMusicMuted(true);
        home.platform().audio().StopMusic();
      }
      home.flags.AdinCurse = true;
      SetAdvertFlags(home, true);
      if (home.progression.adButton != nullptr) home.progression.adButton->interactable = false;
      video->Show();
      co_return;
    }
    // The limit is counted in frame time, and readiness is tested first, so a video that is ready
    // on the last pass is still shown.
    time_out -= home.engine().deltaTime();
    if (time_out < 0) {
      ShowNoAdvert(home);
      home.flags.AdinCurse = false;
      co_return;
    }
    co_await WaitFrame{};
  }
}

void HomeScreenUI::RequestRewardBasedVideo() {
  if (home().handles.rewardBasedVideo) home().handles.rewardBasedVideo->Load(CreateAdRequest());
}

void AttachRewardedVideoHandlers(HomeUI& home) {
  RewardedAd* video = home.handles.rewardBasedVideo.get();
  if (video == nullptr) return;
  // The video object belongs to this controller, so its handlers go away with it.
  video->onLoaded.Add([] { Log("VideoLoaded event received"); });
  video->onFailedToLoad.Add([](const std::string& error) { Log("FailedToLoad event: " + error); });
  video->onOpening.Add([] { Log("VideoOpened event received"); });
  // Earning the reward only sets the flag. The prize waits for the closing notification and
  // CheckReward, so the reward panel does not open while the video is still on screen.
  video->onRewardEarned.Add([&home](const AdReward&) {
    Log("Rewarded event received");
    home.feature.vhreward = true;
  });
  video->onClosed.Add([&home] {
    // The next video is requested at once, without waiting for the prize of this one.
    home.RequestRewardBasedVideo();
    Log("VideoClosed event received");
    home.engine().StartRoutine(home.gameObject(), home.CheckReward());
  });
}

// Starts an advert for the placement tipo. The refusals come before any state is changed, so they
// have nothing to undo; after them AdinCurse is set, and each way out has to lead to a place that
// clears it.
void HomeScreenUI::ShowRewardedAd(int tipo) {
  HomeUI& home = this->home();
  ClickFX();
  if (home.flags.AdinCurse) return;
  if (DailyCount(home.daily, tipo) >= kDailyVideoLimit) {
    ShowNoAdvert(home);
    return;
  }
  home.SaveExits("NoExit", "");
  home.flags.AdinCurse = true;
  // VReward reads the placement from here once the advert is over, as neither the service's
  // notifications nor the own-advert countdown carry it.
  home.feature.AdType = tipo;
  const int u = home.engine().random().Range(1, 99);
  AdvertSource source = ChooseAdvert(u, ReadAdShares(home.config.AdsPorc));
  if (source == AdvertSource::Service) {
    // The service is used only if its video is loaded by now; otherwise an own picture takes its
    // place, so the player does not sit through the wait.
    if (home.handles.rewardBasedVideo && home.handles.rewardBasedVideo->IsLoaded()) {
      home.engine().StartRoutine(home.gameObject(), WaitForServiceVideo(home));
      return;
    }
    source = AdvertSource::OwnPicture;
  }
  if (StartOwnAdvert(home, source)) return;
  // No own advert is configured of that kind: the player is told and the advert ends.
  ShowNoAdvert(home);
  // Needed to clear the AdinCurse set above, since no routine was started that would do it later.
  CloseAdvert(home);
}

// Runs after a service video has closed. It lets the grace time pass in full, even if the flag is
// already set, and only then decides between the prize and a plain close.
Routine HomeScreenUI::CheckReward() {
  double grace = kRewardGraceSeconds;
  for (;;) {
    grace -= home().engine().deltaTime();
    if (grace < 0) break;
    co_await WaitFrame{};
  }
  if (home().feature.vhreward) {
    VReward();
  } else {
    CloseAdvert(home());
  }
}

// Grants the prize of the stored placement, then counts and reports the video. It is reached from
// CheckReward after a service video and from LoadForAds after an own advert.
void HomeScreenUI::VReward() {
  HomeUI& home = this->home();
  RandomSource& random = home.engine().random();
  const int r1 = random.Range(1, 99);
  // Both numbers are drawn for every placement, although only the energy, gems and coins cases use
  // the result.
  const VideoPrize prize = VideoPrizeFor(r1, random.Range(1, 14));
  // Has to come before the switch: the trial skip and the training skip hide this text again.
  ShowExtraText(home, true);
  switch (home.feature.AdType) {
    case kEnergyVideo:
      GrantEnergy(home, prize);
      break;
    case kBucksVideo:
      GrantGems(home, prize);
      break;
    case kGoldVideo:
      GrantCoins(home, prize);
      break;
    case kTrialSkipVideo:
      SkipTrialTime(home);
      break;
    case kTrial2xVideo:
      DoubleTrialGold(home);
      break;
    case kLeagueFreeVideo:
      FreeLeagueRun(home);
      break;
    case kTrainSkipVideo:
      EndTraining(home);
      break;
    default:
      Log("Rewarded video: placement " + std::to_string(home.feature.AdType) + " has no prize");
      break;
  }
  // Relies on the numeric order of the placements: those up to the trial skip share TodayVideo,
  // while the later ones raise their own counters in their grant functions.
  if (home.feature.AdType <= kTrialSkipVideo) {
    SetText(progression.RewardTituloText, Traductor("Genial"));
    ++home.daily.TodayVideo;
    CountInStore(home.prefs(), keys::TodayVideo);
    // Shows the videos left today, so it must follow the increment.
    SetText(progression.header.AdBText, ToText(kDailyVideoLimit - home.daily.TodayVideo));
    home.RefreshStore();
  }
  // From here on the steps are the same for every placement.
  home.platform().attribution().ReportEvent(
      std::string(kRewardAttribution),
      {{std::string(kPlacementAttribute), std::string(AdPlacementName(home.feature.AdType))}});
  CompleteDTask(10);
  CheckNotiTask();
  CountInStore(home.prefs(), keys::EndLogros(17));
  CountInStore(home.prefs(), keys::FinVideos);
  // AdinCurse stays set until this call, so no other advert can begin while the prize is being
  // granted.
  CloseAdvert(home);
}

void HomeScreenUI::dupligoldvideo() { ShowRewardedAd(kTrial2xVideo); }
void HomeScreenUI::freetryvideo() { ShowRewardedAd(kLeagueFreeVideo); }

// Reports a video of the given type to the backend and takes over the count it answers with. A
// reply with errors, or without a count, leaves the counter as it was. Only the value in memory is
// replaced, not the stored one.
void HomeScreenUI::VideoCalls(const std::string& TypeVi) {
  BackendEvent event(events::SeeVideo2);
  event.SetString(std::string(events::SeeVideo2.attributes[0].name), TypeVi);
  home().SendEvent(event, [this](const BackendReply& reply) {
    if (reply.hasErrors) return;
    if (std::optional<int> videos = reply.scriptData.GetInt(doc_keys::Video)) home().daily.TodayVideo = *videos;
  });
}

}  // namespace tri
