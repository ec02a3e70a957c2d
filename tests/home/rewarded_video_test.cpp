/*
 * Follows a rewarded video from the press to the prize. ShowRewardedAd checks the day's limit for
 * the kind and picks a source by share: the advertising service, an own picture or an own video.
 * Tests that concern only the payment set feature.AdType and call VReward directly. Ready gives a
 * loaded player and a loaded service video; Turns drives frames together with the service, while
 * Frames is enough for own adverts. flags.AdinCurse marks a running advert and has to be cleared
 * at the end of each path, with or without a prize, because a press during an advert starts
 * nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/ads/rewarded_video.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

class RewardedVideo : public HomeFixture {
 protected:
  RewardedVideo() {
    // [Life] is the placeholder the amount replaces, so a prize of 4 reads "You won 4 energy". The
    // texts must be in place before a prize is shown.
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"AllAds", "No videos"},
                                                                    {"Felicidades", "You won [Life] energy"},
                                                                    {"Felicidades1", "You won [Life] gems"},
                                                                    {"Felicidades2", "You won [Life] coins"},
                                                                    {"Felicidades3", "Trial 30 minutes sooner"},
                                                                    {"Felicidades4", "Training done"},
                                                                    {"PosibleReward", "2 to 10 energy"},
                                                                    {"PosibleReward1", "2 to 20 gems"},
                                                                    {"PosibleReward2", "6,000 to 19,000 coins"},
                                                                    {"Genial", "Great"}}) {
      texts.Set(key, "English", text);
    }
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  }

  // A loaded player whose rewarded video has loaded, with every draw going to the service.
  HomeUI& Ready() {
    HomeUI& home = StartHome();
    LoadPlayer(home, TestStart());
    home.player.lvCoins = "100";
    home.player.lvPCoins = "5";
    // Full energy does not refill, so only a prize changes it.
    home.player.lvEnergy = "50";
    home.player.lvMaxEnergy = "50";
    Shares(home, 100, 0, 0);
    // Gives the service time to finish loading its video, which the tests that show one rely on.
    Frames(10);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(home.handles.rewardBasedVideo->IsLoaded());
    return home;
  }

  static void Shares(HomeUI& home, int service, int picture, int video) {
    // These are the three weights of the source draw. A later call replaces them, so a test can
    // override the service-only setting Ready makes.
    home.config.AdsPorc = ScriptData(Json{{"Adnet", service}, {"Img", picture}, {"Video", video}});
  }

  // One turn of the front end's loop: the clock moves, a frame runs unless an advert holds the
  // screen, and the advertising service looks at the clock.
  void Turn(double seconds) {
    // The frame comes first because it moves the clock the service then reads.
    Frame(seconds);
    services.Poll();
  }
  void Turns(int count, double seconds = 0.1) {
    for (int i = 0; i < count; ++i) Turn(seconds);
  }

  // Counts since the start of the test, so callers compare a reading before an action with one
  // after it.
  int Saves() { return backend.Count(events::SaveExits.key); }

  // The draws VReward is about to make, read from a copy of the engine's random source.
  VideoPrize NextPrize() {
    // Drawing from a copy leaves the real source where it was. The two draws must keep VReward's
    // ranges and order, and nothing may draw between this call and VReward, or the forecast is for
    // another prize.
    RandomSource copy = random;
    const int r1 = copy.Range(1, 99);
    return VideoPrizeFor(r1, copy.Range(1, 14));
  }

  void WriteAdvert(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(data / "adverts");
    // The temporary stream closes at the end of the statement, so the bytes are on disk when the
    // function returns. An empty string still makes an empty file.
    std::ofstream(data / "adverts" / name, std::ios::binary) << bytes;
  }

  // The length is given because the literal holds zero bytes, at which a plain C string would end.
  static inline const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + "rest";
  // The literal is split after \x18 because the following f is itself a hex digit and would be
  // read as part of the escape. As above, the explicit length keeps the zero bytes.
  static inline const std::string kMp4 = std::string(
                                             "\0\0\0\x18"
                                             "ftypisom",
                                             12) +
                                         "rest";
};

TEST_F(RewardedVideo, PrizeAmountsFollowTheirDrawsAtEveryBoundary) {
  struct Case {
    int r1, r2, energy, gems, coins;
  };
  // r1 sets the energy, which steps up after 30, 60, 80 and 90. In these rows gems are twice the
  // energy while r2 is at most 6 and equal to it from 7 on: r1 = 80 with r2 = 7 gives 6 and 6, r1
  // = 81 with r2 = 1 gives 8 and 16. Coins are 5000 plus 1000 for each point of r2, so 14 gives
  // 19000.
  const Case cases[] = {
      {1, 1, 2, 4, 6000},   {30, 6, 2, 4, 11000}, {31, 7, 4, 4, 12000},  {60, 14, 4, 4, 19000},  {61, 6, 6, 12, 11000},
      {80, 7, 6, 6, 12000}, {81, 1, 8, 16, 6000}, {90, 14, 8, 8, 19000}, {91, 6, 10, 20, 11000}, {99, 7, 10, 10, 12000},
  };
  for (const Case& c : cases) {
    const VideoPrize prize = VideoPrizeFor(c.r1, c.r2);
    EXPECT_EQ(prize.energy, c.energy) << c.r1;
    EXPECT_EQ(prize.gems, c.gems) << c.r1 << " " << c.r2;
    EXPECT_EQ(prize.coins, c.coins) << c.r2;
  }
}

TEST_F(RewardedVideo, TheShareDrawPicksTheSourceAtItsBoundaries) {
  struct Case {
    AdShares shares;
    int u;
    AdvertSource source;
  };
  // The shares add up into limits: 30, 20 and 10 give the service 1 to 30, the picture 31 to 50
  // and the video 51 to 60. A draw above the sum falls back to the own picture, and so does every
  // draw tested when all shares are 0.
  const Case cases[] = {
      {{100, 0, 0}, 1, AdvertSource::Service},      {{100, 0, 0}, 99, AdvertSource::Service},
      {{0, 0, 0}, 1, AdvertSource::OwnPicture},     {{0, 0, 0}, 99, AdvertSource::OwnPicture},
      {{30, 20, 10}, 30, AdvertSource::Service},    {{30, 20, 10}, 31, AdvertSource::OwnPicture},
      {{30, 20, 10}, 50, AdvertSource::OwnPicture}, {{30, 20, 10}, 51, AdvertSource::OwnVideo},
      {{30, 20, 10}, 60, AdvertSource::OwnVideo},   {{30, 20, 10}, 61, AdvertSource::OwnPicture},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseAdvert(c.u, c.shares), c.source) << c.u;

  const AdShares missing = ReadAdShares(std::nullopt);
  EXPECT_EQ(missing.service + missing.picture + missing.video, 0);
  // A missing share and one that is not a number both read as 0, and neither spoils the valid one
  // beside them.
  const AdShares partial = ReadAdShares(ScriptData(Json{{"Img", 40}, {"Video", "lots"}}));
  EXPECT_EQ(partial.service, 0);
  EXPECT_EQ(partial.picture, 40);
  EXPECT_EQ(partial.video, 0);
}

TEST_F(RewardedVideo, DailyLimitsBlockOnlyTheirOwnKinds) {
  struct Case {
    int today, today1, today2, today3, kind;
    bool starts;
  };
  // Kinds 1 to 4 share the first counter, and 5, 6 and 7 have one each. The tenth video is the
  // last: a count of 9 still starts, 10 does not. The final row has the other three counters full
  // and kind 4 still starts.
  const Case cases[] = {
      {10, 0, 0, 0, 1, false}, {10, 0, 0, 0, 2, false}, {10, 0, 0, 0, 3, false}, {10, 0, 0, 0, 4, false},
      {10, 0, 0, 0, 5, true},  {10, 0, 0, 0, 6, true},  {10, 0, 0, 0, 7, true},  {9, 0, 0, 0, 1, true},
      {0, 10, 0, 0, 5, false}, {0, 0, 10, 0, 6, false}, {0, 0, 0, 10, 7, false}, {0, 10, 10, 10, 4, true},
  };
  HomeUI& home = StartHome();
  LoadPlayer(home, TestStart());
  // No share and no own advert: a video that starts ends at once, so every case starts afresh.
  for (const Case& c : cases) {
    home.daily = DailyCounters{};
    home.daily.TodayVideo = c.today;
    home.daily.TodayVideo1 = c.today1;
    home.daily.TodayVideo2 = c.today2;
    home.daily.TodayVideo3 = c.today3;
    // A blocked press and a video that ends at once show the same message and leave the same flag,
    // so the SaveExits request is what tells them apart.
    const int saves = Saves();
    home.ShowRewardedAd(c.kind);
    Frames(2);
    EXPECT_EQ(Saves() - saves, c.starts ? 1 : 0) << "kind " << c.kind << " with " << c.today << "/" << c.today1;
    EXPECT_TRUE(Shown("BackPanel"));
    EXPECT_EQ(TextOf("BackMsg"), "No videos");
    EXPECT_FALSE(home.flags.AdinCurse);
    // Takes the message down, so the next row cannot pass on the one shown here.
    home.closemsg();
  }
  EXPECT_EQ(backend.LastRequest(events::SaveExits.key)->attributes.size(), 4u);
}

TEST_F(RewardedVideo, AServiceVideoWatchedToTheEndGivesEnergyAboveTheMaximumAndCountsEverywhere) {
  HomeUI& home = Ready();
  home.daily.TodayVideo = 3;
  WriteKey(prefs, keys::TodayVideo, 7);  // the field and the store count apart
  home.ShowRewardedAd(kEnergyVideo);
  EXPECT_TRUE(home.flags.AdinCurse);
  EXPECT_TRUE(home.flags.isAds && home.flags.dontload && home.flags.dontload3);
  EXPECT_FALSE(home.progression.adButton->interactable);

  // The video plays its five seconds, then the reward's notification comes within the grace.
  Turn(0.1);
  // The advert now holds the screen and the application is paused, so the next turn moves time
  // without running a frame.
  ASSERT_TRUE(engine.app().paused());
  // Six seconds cover the whole video. The short turns after it add 1.5 seconds in which the
  // reward can arrive and be paid.
  Turn(6);
  Turns(15);

  // The draw is left to chance here, so any of the five energy prizes is accepted and the texts
  // are checked against the amount gained.
  const int gained = ParseInt(home.player.lvEnergy.value_or("")) - 50;
  EXPECT_TRUE(gained == 2 || gained == 4 || gained == 6 || gained == 8 || gained == 10) << gained;
  EXPECT_EQ(TextOf("Life"), std::to_string(50 + gained) + " / 50") << "nothing caps it at the maximum";
  EXPECT_TRUE(Shown("RewardPanel"));
  EXPECT_EQ(TextOf("RewardsText"), "You won " + std::to_string(gained) + " energy");
  EXPECT_EQ(TextOf("RewardsBText"), "+" + std::to_string(gained));
  EXPECT_EQ(TextOf("RewardTituloText"), "Great");
  EXPECT_EQ(home.progression.RewardsButton->sprite, "Kesu/Reward1");
  EXPECT_EQ(home.daily.TodayVideo, 4);
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo), 8);
  // The button shows what is left of the day's ten by the field: 10 - 4 = 6. The store's count of
  // 8 would have given 2.
  EXPECT_EQ(TextOf("AdBText"), "6");
  EXPECT_EQ(ReadKey(prefs, keys::DTask(10)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::EndLogros(17)), 1);
  EXPECT_EQ(ReadKey(prefs, keys::FinVideos), 1);
  ASSERT_EQ(services.attribution().events().size(), 1u);
  EXPECT_EQ(services.attribution().events()[0].name, "RV_finish");
  EXPECT_EQ(services.attribution().events()[0].attributes[0].second, "Energy");
  EXPECT_FALSE(home.flags.AdinCurse);
  EXPECT_TRUE(home.progression.adButton->interactable);
  // The next video is already on its way.
  EXPECT_NE(home.handles.rewardBasedVideo->state(), AdState::Idle);
}

TEST_F(RewardedVideo, AVideoClosedEarlyGivesNothingAndASecondPressWhileItRunsOnlyClicks) {
  HomeUI& home = Ready();
  // Sound has to be on, or the click of the second press could not be counted.
  home.player.lvFxSound = "1";
  home.ShowRewardedAd(kEnergyVideo);
  const int saves = Saves();
  const std::size_t clicks = services.audio().effectsPlayed();
  home.ShowRewardedAd(kGoldVideo);
  EXPECT_EQ(services.audio().effectsPlayed(), clicks + 1);
  EXPECT_EQ(Saves(), saves);
  // The refused press must not change the kind, or the running energy video would pay out gold.
  EXPECT_EQ(home.feature.AdType, kEnergyVideo);

  Turn(0.1);
  // Two of the five seconds have played when the video is closed. The turns that follow outlast
  // the wait for a late reward, so the absence of a prize is final.
  Turn(2);
  services.ads().CloseShowing();
  Turns(15);
  EXPECT_EQ(home.player.lvEnergy, "50");
  EXPECT_EQ(home.daily.TodayVideo, 0);
  EXPECT_EQ(ReadKey(prefs, keys::FinVideos), 0);
  EXPECT_TRUE(services.attribution().events().empty());
  EXPECT_FALSE(home.flags.AdinCurse);
  EXPECT_FALSE(Shown("RewardPanel"));
}

TEST_F(RewardedVideo, WaitingForTheServiceGivesUpAfterTenSeconds) {
  HomeUI& home = Ready();
  // Set before the new request, so the video that was already loaded is replaced by a load that
  // fails.
  services.ads().FailLoads("no fill");
  home.RequestRewardBasedVideo();
  // The routine is started directly, so the flag that ShowRewardedAd would have set is set by
  // hand.
  home.flags.AdinCurse = true;
  engine.StartRoutine(home.gameObject(), WaitForServiceVideo(home));
  Frames(97);
  EXPECT_TRUE(home.flags.AdinCurse) << "9.8 seconds";
  EXPECT_FALSE(Shown("BackPanel"));
  // These frames carry the wait over its ten seconds, after which the routine reports no videos
  // and clears the flag.
  Frames(4);
  EXPECT_FALSE(home.flags.AdinCurse);
  EXPECT_EQ(TextOf("BackMsg"), "No videos");
}

TEST_F(RewardedVideo, ShopKindsPayTheirDrawnAmounts) {
  HomeUI& home = Ready();
  home.feature.AdType = kBucksVideo;
  // Must be read straight before VReward, since the prize is drawn inside it.
  VideoPrize prize = NextPrize();
  home.VReward();
  EXPECT_EQ(home.player.lvPCoins, std::to_string(5 + prize.gems));
  EXPECT_EQ(TextOf("PCoins"), std::to_string(5 + prize.gems));
  EXPECT_EQ(TextOf("RewardsBText"), "+" + std::to_string(prize.gems));
  EXPECT_EQ(home.progression.RewardsButton->sprite, "Kesu/Reward2");

  home.player.lvCoins = "2000";
  home.feature.AdType = kGoldVideo;
  prize = NextPrize();
  home.VReward();
  EXPECT_EQ(home.player.lvCoins, std::to_string(2000 + prize.coins));
  EXPECT_EQ(TextOf("RewardsText"), "You won " + std::to_string(prize.coins) + " coins");
  // The button shows the amount through FormatN, while the sentence above has plain digits.
  EXPECT_EQ(TextOf("RewardsBText"), "+" + home.FormatN(prize.coins, 0));
  EXPECT_EQ(TextOf("Coins"), home.FormatN(2000 + prize.coins, 0));
  EXPECT_EQ(home.daily.TodayVideo, 2);
  EXPECT_EQ(services.attribution().events()[1].attributes[0].second, "Gold");

  // The game reads its purse as a 32-bit count, so a prize stops at the largest one.
  home.player.lvCoins = "2147483000";
  home.feature.AdType = kGoldVideo;
  NextPrize();
  home.VReward();
  EXPECT_EQ(home.player.lvCoins, "2147483647");
}

TEST_F(RewardedVideo, ATrialSkipTakesHalfAnHourOffARunningTrialOnly) {
  HomeUI& home = Ready();
  auto trial = std::make_shared<TrialManager>();
  trial->idTrial = 12;
  trial->isStart = true;
  trial->CheckPen = true;
  trial->timeRemaining = 1200;
  trial->TimeCalcFin = TestStart() + std::chrono::minutes(20);
  // Position 0 holds a trial that was not started and position 1 the running one. TempTrial is a
  // position in this list, while the stored key further down uses the trial's own id, 12.
  home.catalogues.TrialAData = {std::make_shared<TrialManager>(), trial};
  home.training.TempTrial = 1;
  home.feature.AdType = kTrialSkipVideo;
  home.VReward();
  // Thirty minutes are 1800 seconds: 1200 - 1800 = -600. The value is not held at 0, and the
  // finish moves from 20 minutes ahead to 10 minutes back to match.
  EXPECT_FLOAT_EQ(trial->timeRemaining, -600);
  EXPECT_EQ(trial->TimeCalcFin, TestStart() - std::chrono::minutes(10));
  EXPECT_FALSE(trial->CheckPen);
  EXPECT_EQ(ReadKey(prefs, keys::TrialSkip(12)), 1);
  EXPECT_EQ(TextOf("RewardsText"), "Trial 30 minutes sooner");
  EXPECT_FALSE(home.progression.RewardsExtraText->gameObject().activeSelf());
  EXPECT_EQ(home.daily.TodayVideo, 1);

  // A position out of range, or a trial that no longer runs, gets nothing; the advert still ends.
  for (int position : {-1, 0, 2}) {
    home.training.TempTrial = position;
    home.flags.AdinCurse = true;
    home.VReward();
    EXPECT_FALSE(home.flags.AdinCurse);
  }
  EXPECT_FLOAT_EQ(trial->timeRemaining, -600);
  EXPECT_EQ(ReadKey(prefs, keys::TrialSkip(12)), 1);
}

TEST_F(RewardedVideo, TheTrialLeagueAndTrainingKindsCountOnTheirOwnCounters) {
  HomeUI& home = Ready();
  home.OpenPanel("TrialResultPanel");
  home.OpenPanel("ExtraVideo2X");
  home.feature.AdType = kTrial2xVideo;
  // The offer is used up even without a stored result: the button goes, the result shows 0 and the
  // video is counted.
  home.VReward();  // no trial result stored: nothing more
  EXPECT_EQ(home.player.lvCoins, "100");
  EXPECT_EQ(TextOf("ResultGoldText"), "0");
  EXPECT_FALSE(Shown("ExtraVideo2X"));
  // The stored reward is paid a second time, 100 + 1500 = 1600, while the result shows the doubled
  // sum of 3000. The counter reads 2 because the unpaid call above counted as well.
  WriteKey(prefs, keys::LastReward, 1500);
  home.VReward();
  EXPECT_EQ(home.player.lvCoins, "1600");
  EXPECT_EQ(TextOf("ResultGoldText"), home.FormatN(3000, 0));
  EXPECT_EQ(home.daily.TodayVideo1, 2);
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo1), 2);
  EXPECT_FALSE(Shown("RewardPanel"));

  home.feature.AdType = kLeagueFreeVideo;
  home.VReward();
  EXPECT_TRUE(home.competitions.FreeTry);
  EXPECT_EQ(home.daily.TodayVideo2, 1);
  EXPECT_EQ(ReadKey(prefs, keys::TodayVideo2), 1);

  auto training = std::make_shared<TrainManager>();
  training->idTrain = 4;
  training->isStart = true;
  training->timeRemaining = 100;
  training->TimeCalcFin = TestStart() + std::chrono::seconds(100);
  home.catalogues.TrainAData = {training};
  home.training.TempSTrain = 0;
  home.progression.RewardTituloText->text = "Before";
  home.feature.AdType = kTrainSkipVideo;
  home.VReward();
  // One second is left instead of none, and the finish time moves with it, so the training still
  // has its ordinary end ahead.
  EXPECT_FLOAT_EQ(training->timeRemaining, 1);
  EXPECT_EQ(training->TimeCalcFin, TestStart() + std::chrono::seconds(1));
  // The key is built from idTrain, not from the training's position 0 in the list.
  EXPECT_EQ(ReadKey(prefs, keys::TrainStart(4)), 1);
  EXPECT_EQ(TextOf("RewardTituloText"), "Before") << "the panel keeps its title";
  EXPECT_EQ(TextOf("RewardsText"), "Training done");
  EXPECT_EQ(home.daily.TodayVideo3, 1);
  EXPECT_EQ(home.daily.TodayVideo, 0) << "none of these counts for the shop's videos";
  // Two trial calls, one league call and one training call. This total runs across the kinds,
  // unlike the daily counters.
  EXPECT_EQ(ReadKey(prefs, keys::FinVideos), 4);
  EXPECT_EQ(services.attribution().events().back().attributes[0].second, "TrainSkip");
}

TEST_F(RewardedVideo, AnOwnPictureCountsDownFifteenSecondsThenPays) {
  WriteAdvert("ad1.png", kPng);
  HomeUI& home = Ready();
  Shares(home, 0, 100, 0);
  // Total says how many adverts the list has, and each one's entries carry its number from 1 on.
  // The link is copied to handover.Action, where JoinAction picks it up.
  home.config.AdsImg = ScriptData(Json{{"Total", 1}, {"Img1", "ad1.png"}, {"Link1", "https://ads.example/go"}});
  home.ShowRewardedAd(kEnergyVideo);
  EXPECT_TRUE(Shown("GAdsPanel"));
  EXPECT_TRUE(Shown("PreGAdsPanel"));
  EXPECT_EQ(home.handover.Action, "https://ads.example/go");
  Frames(1);
  EXPECT_EQ(TextOf("PreTimeOut"), "33 %");
  // The preparing panel gives way once the picture is ready, and the fifteen seconds start then,
  // not at the press.
  Frames(3);
  EXPECT_FALSE(Shown("PreGAdsPanel"));
  EXPECT_EQ(TextOf("TimeOut"), "14");
  EXPECT_TRUE(home.flags.isAds);
  Frames(145);
  // Reaching 0 on the display does not pay yet. The energy is still 50 here, and the prize comes
  // within the next few frames as the panel closes.
  EXPECT_EQ(TextOf("TimeOut"), "0");
  EXPECT_EQ(home.player.lvEnergy, "50");
  Frames(5);
  EXPECT_FALSE(Shown("GAdsPanel"));
  EXPECT_GT(ParseInt(home.player.lvEnergy.value_or("")), 50);
  EXPECT_FALSE(home.flags.AdinCurse);
  EXPECT_FALSE(home.flags.isAds);
}

TEST_F(RewardedVideo, OwnAdvertsThatCannotBeShownEndWithoutAPrize) {
  WriteAdvert("empty.png", "");
  WriteAdvert("text.png", "not a picture");
  struct Case {
    const char* name;
    Json list;
    bool panel_opened;
  };
  // The first three rows are refused before the panel opens, and the player gets the message. The
  // last three open the panel, fail on the file and close it quietly. The third name leads out of
  // the adverts folder, so it is turned down before any file is read.
  const Case cases[] = {
      {"no adverts", Json{{"Total", 0}}, false},
      {"no total", Json{{"Img1", "ad1.png"}}, false},
      {"a path, not a file name", Json{{"Total", 1}, {"Img1", "../prefs.db"}}, false},
      {"an empty download", Json{{"Total", 1}, {"Img1", "empty.png"}}, true},
      {"a failed download", Json{{"Total", 1}, {"Img1", "missing.png"}}, true},
      {"not a picture", Json{{"Total", 1}, {"Img1", "text.png"}}, true},
  };
  HomeUI& home = Ready();
  Shares(home, 0, 100, 0);
  for (const Case& c : cases) {
    // The message of an earlier row would still be showing and would spoil the BackPanel check
    // below.
    home.closemsg();
    home.config.AdsImg = ScriptData(c.list);
    home.ShowRewardedAd(kBucksVideo);
    EXPECT_EQ(Shown("GAdsPanel"), c.panel_opened) << c.name;
    EXPECT_EQ(Shown("BackPanel"), !c.panel_opened) << c.name;
    Frames(6);
    EXPECT_FALSE(Shown("GAdsPanel")) << c.name;
    EXPECT_FALSE(home.flags.AdinCurse) << c.name;
  }
  EXPECT_EQ(home.player.lvPCoins, "5");
  EXPECT_TRUE(services.attribution().events().empty());
}

TEST_F(RewardedVideo, AnOwnVideoPlaysThirtySecondsAndOneNeverReadyEndsAfterFifteen) {
  WriteAdvert("ad1.mp4", kMp4);
  HomeUI& home = Ready();
  Shares(home, 0, 0, 100);
  // The entry is well formed, so the panel opens and waits for a file that does not come.
  home.config.AdsVid = ScriptData(Json{{"Total", 1}, {"Vid1", "missing.mp4"}, {"Link1", ""}});
  home.ShowRewardedAd(kGoldVideo);
  EXPECT_TRUE(Shown("AdPlayer"));
  EXPECT_TRUE(home.flags.dontload2);
  Frames(147);
  EXPECT_TRUE(home.flags.AdinCurse) << "14.8 seconds";
  // Passing fifteen seconds ends the wait. The flags set for the advert must all be down again, or
  // the second video below could not start.
  Frames(4);
  EXPECT_FALSE(home.flags.AdinCurse);
  EXPECT_FALSE(home.flags.dontload2 || home.flags.isAds);
  EXPECT_FALSE(Shown("GAdsPanel"));
  EXPECT_EQ(home.player.lvCoins, "100");

  // This entry has no link at all, and the video plays regardless.
  home.config.AdsVid = ScriptData(Json{{"Total", 1}, {"Vid1", "ad1.mp4"}});
  home.ShowRewardedAd(kGoldVideo);
  Frames(5);
  EXPECT_TRUE(services.video().isPlaying());
  EXPECT_EQ(TextOf("TimeOut"), "29");
  // Close to the end of the thirty seconds the coins are still 100. The ten frames after this pass
  // the end, stop the player and pay.
  Frames(295);
  EXPECT_EQ(home.player.lvCoins, "100");
  Frames(10);
  EXPECT_FALSE(services.video().isPlaying());
  EXPECT_GT(ParseInt(home.player.lvCoins.value_or("")), 100);
  EXPECT_FALSE(home.flags.AdinCurse);
}

TEST_F(RewardedVideo, TheOwnAdvertsLinkOpensOnlyAsAWebAddress) {
  HomeUI& home = Ready();
  // An empty link and schemes other than https must open nothing. They must also leave isAds down,
  // since that flag goes up only when the link is really opened.
  for (const char* link : {"", "mailto:ads@example.com", "javascript:alert(1)", "file:///etc/passwd"}) {
    home.handover.Action = link;
    home.JoinAction();
  }
  EXPECT_TRUE(services.links().opened().empty());
  EXPECT_FALSE(home.flags.isAds);
  home.handover.Action = "https://ads.example/go";
  home.JoinAction();
  ASSERT_EQ(services.links().opened().size(), 1u);
  EXPECT_TRUE(home.flags.isAds && home.flags.dontload1);
}

TEST_F(RewardedVideo, TheVideoCountFromTheBackendReplacesTodaysOnlyWhenItComes) {
  HomeUI& home = Ready();
  home.daily.TodayVideo = 2;
  backend.Reply(events::SeeVideo2.key, Json{{"Video", 5}});
  home.VideoCalls("1");
  Frames(2);
  EXPECT_EQ(home.daily.TodayVideo, 5);
  EXPECT_EQ(*backend.LastRequest(events::SeeVideo2.key)->Text("Type"), "1");
  // A reply without the Video entry and, after it, a failed request both leave the 5 from the
  // first answer in place. Neither may be read as 0, which would hand the day's videos out again.
  backend.Reply(events::SeeVideo2.key, Json::object());
  home.VideoCalls("1");
  backend.ReplyError(events::SeeVideo2.key);
  home.VideoCalls("1");
  Frames(3);
  EXPECT_EQ(home.daily.TodayVideo, 5);
}

}  // namespace
}  // namespace tri::test
