/*
 * Takes rewarded videos and interstitials through loading, showing and closing, and checks what
 * the game hears and in which order. The advert handlers and the engine's pause event write to one
 * journal, so a single list comparison also proves where a pause falls between two notifications.
 * Load and Show only start something: frames or polls, measured on the shared test clock, carry it
 * on, and a notification arrives in the frame after its cause. LoadedVideo empties the journal, so
 * tests that use it list only what follows the first load.
 */
#include "platform/services/ads_service.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/debug_log.h"
#include "services_fixture.h"

namespace tri {
namespace {

using ::testing::ElementsAre;

class AdsTest : public test::ServicesTest {
 protected:
  AdsTest() {
    // Pauses go into the same journal as the advert notifications; this is what lets a test
    // require "pause true" after "opening" and "pause false" before the reward.
    engine.app().onPause.Add([this](bool paused) { journal.push_back(paused ? "pause true" : "pause false"); });
  }

  // The handlers capture the fixture, so a watched advert must not outlive it. The adverts here
  // are locals of the test body, which end before the fixture does.
  void Watch(AdObject& ad) {
    ad.onLoaded.Add([this] { journal.push_back("loaded"); });
    ad.onFailedToLoad.Add([this](const std::string& error) { journal.push_back("failed: " + error); });
    ad.onOpening.Add([this] { journal.push_back("opening"); });
    ad.onClosed.Add([this] { journal.push_back("closed"); });
  }
  // Six frames are five for the half second of loading and one that delivers "loaded". That entry
  // is then cleared, so the caller starts with a loaded video and an empty journal.
  std::unique_ptr<RewardedAd> LoadedVideo() {
    auto video = ads.CreateRewardedAd("video-unit");
    Watch(*video);
    video->onRewardEarned.Add([this](const AdReward& r) {
      journal.push_back("reward " + r.type + " " + std::to_string(static_cast<int>(r.amount)));
    });
    video->Load(AdRequest{});
    Frames(6);
    journal.clear();
    return video;
  }
  // A turn of the front end's loop, polling the service when no frame ran.
  void Step(double seconds) {
    // While an advert has paused the game no frame runs, so without the poll nothing would notice
    // that the video has ended.
    Turn(seconds, [this] { ads.Poll(); });
  }

  AdsService ads{engine};
};

TEST_F(AdsTest, RewardedVideoLoadsAfterHalfASecondOfFrames) {
  auto video = ads.CreateRewardedAd("video-unit");
  Watch(*video);
  video->Load(AdRequest{});
  // Load reports nothing from inside the call; only the state changes at once.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(video->state(), AdState::Loading);

  Frames(4);  // 0.4 s
  EXPECT_FALSE(video->IsLoaded());
  Frames(1);  // 0.5 s: loaded; the notification waits for the next frame
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_TRUE(journal.empty());
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("loaded"));
}

// The third case has no error configured and still fails, because an empty unit id is an error of
// its own.
TEST_F(AdsTest, FailedLoadsCarryTheirErrorText) {
  struct Case {
    std::string unit;
    std::string failWith;  // empty: loads succeed
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"video-unit", "No fill", "failed: No fill"},
      {"video-unit", "", "loaded"},
      {"", "", "failed: No ad unit id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    journal.clear();
    if (c.failWith.empty()) {
      // The service is shared by the cases, so the "No fill" of the first one has to be switched
      // off again here.
      ads.SucceedLoads();
    } else {
      ads.FailLoads(c.failWith);
    }
    auto video = ads.CreateRewardedAd(c.unit);
    Watch(*video);
    video->Load(AdRequest{});
    Frames(6);
    EXPECT_THAT(journal, ElementsAre(c.expected));
    EXPECT_EQ(video->IsLoaded(), c.expected == "loaded");
  }
}

TEST_F(AdsTest, WatchedVideoPausesTheGameThenRewardsAndCloses) {
  auto video = LoadedVideo();
  video->Show();
  EXPECT_TRUE(journal.empty()) << "nothing happens inside Show";
  EXPECT_TRUE(ads.IsShowing());

  Step(0.1);  // the advert opens in the next frame and takes the game to the background
  EXPECT_THAT(journal, ElementsAre("opening", "pause true"));
  EXPECT_TRUE(engine.app().paused());

  Step(4.8);  // 4.8 s of the 5 s video on the device clock; no frame runs meanwhile
  EXPECT_TRUE(engine.app().paused());
  EXPECT_EQ(journal.size(), 2u);

  // 4.8 s and 0.2 s make up the full 5 s, so this poll ends the video. The game is resumed at
  // once, but the reward and the close wait for the frame of the next step.
  Step(0.2);  // the video has played: the game returns, the notifications follow
  EXPECT_FALSE(engine.app().paused());
  Step(0.1);
  EXPECT_THAT(journal, ElementsAre("opening", "pause true", "pause false", "reward Reward 1", "closed"));
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_FALSE(video->IsLoaded()) << "a watched video is used up";
}

// The reward depends on the time watched, not on who ends the advert: 2 s of 5 s gives none either
// way, while resuming after 6 s still pays.
TEST_F(AdsTest, VideoClosedEarlyGivesNoReward) {
  struct Case {
    const char* name;
    double watched;
    bool byResume;  // the front end brings the game back instead of the test closing the advert
    bool rewarded;
  };
  const std::vector<Case> cases = {
      {"closed after 2 s", 2, false, false},
      {"resumed after 2 s", 2, true, false},
      {"resumed after the video ended", 6, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto video = LoadedVideo();
    video->Show();
    Step(0.1);
    // Step would poll, and in the 6 s case the poll would end the video before the resume under
    // test could do so.
    clock.AdvanceSeconds(c.watched);  // no poll: the video is still on the screen
    if (c.byResume) {
      engine.app().SetPaused(false);
    } else {
      ads.CloseShowing();
    }
    EXPECT_FALSE(engine.app().paused());
    Step(0.1);
    if (c.rewarded) {
      EXPECT_THAT(journal, ElementsAre("opening", "pause true", "pause false", "reward Reward 1", "closed"));
    } else {
      EXPECT_THAT(journal, ElementsAre("opening", "pause true", "pause false", "closed"));
    }
    EXPECT_FALSE(ads.IsShowing());
  }
}

// The first "loaded" belongs to the second load below, the last one to the load started by the
// closed handler. The load made after Show leaves no entry.
TEST_F(AdsTest, NextVideoCanBeRequestedFromTheClosedHandler) {
  auto video = LoadedVideo();
  video->onClosed.Add([&] { video->Load(AdRequest{}); });
  video->Load(AdRequest{});  // a load while loaded starts afresh
  Frames(6);
  video->Show();
  video->Load(AdRequest{});  // asked to show: the load is ignored
  Step(0.1);
  Step(5);
  // This frame delivers "closed", and its handler starts the next load, hence the Loading state
  // right after it.
  Step(0.1);
  EXPECT_EQ(video->state(), AdState::Loading);
  Frames(6);
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_THAT(journal,
              ElementsAre("loaded", "opening", "pause true", "pause false", "reward Reward 1", "closed", "loaded"));
}

// Covers Show before any load and Show during one. Three frames are 0.3 s, short of the 0.5 s a
// load takes, so the journal must stay empty.
TEST_F(AdsTest, ShowingAnUnloadedVideoDoesNothing) {
  ScopedLogCapture log;
  auto video = ads.CreateRewardedAd("video-unit");
  Watch(*video);
  video->Show();
  video->Load(AdRequest{});
  video->Show();  // still loading
  Frames(3);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_FALSE(engine.app().paused());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains("is not loaded"));
}

TEST_F(AdsTest, OnlyOneAdvertHoldsTheScreen) {
  auto first = LoadedVideo();
  auto second = LoadedVideo();
  // The first video holds the screen from the call to Show, before any frame has opened it, so the
  // second is refused at once.
  first->Show();
  second->Show();
  EXPECT_EQ(ads.showing(), first.get());
  EXPECT_TRUE(second->IsLoaded()) << "the refused one stays loaded";
}

// With KeepRunning the journal has no pause entries, and frames alone carry the video to its end.
TEST_F(AdsTest, WithoutPausingTheVideoEndsInAFrame) {
  ads.options().pause = AdPause::KeepRunning;
  ads.options().videoSeconds = 1;
  auto video = LoadedVideo();
  video->Show();
  Frames(1);
  EXPECT_FALSE(engine.app().paused());
  // Ten frames play the 1 s video and the eleventh delivers the reward and the close.
  Frames(11);  // frames run throughout; the service notices the end itself
  EXPECT_THAT(journal, ElementsAre("opening", "reward Reward 1", "closed"));
}

TEST_F(AdsTest, ConfiguredRewardIsReported) {
  ads.options().reward = {"coins", 25};
  auto video = LoadedVideo();
  video->Show();
  Step(0.1);
  Step(5);
  Step(0.1);
  EXPECT_THAT(journal, ElementsAre("opening", "pause true", "pause false", "reward coins 25", "closed"));
}

// An interstitial goes through the same steps as a video, including the pause, but has no reward
// entry, and it too is used up by being shown.
TEST_F(AdsTest, InterstitialShowsForItsTimeWithoutReward) {
  auto interstitial = ads.CreateInterstitialAd("interstitial-unit");
  Watch(*interstitial);
  interstitial->Load(AdRequest{});
  Frames(6);
  ASSERT_TRUE(interstitial->IsLoaded());
  interstitial->Show();
  Step(0.1);
  Step(3);
  Step(0.1);
  EXPECT_THAT(journal, ElementsAre("loaded", "opening", "pause true", "pause false", "closed"));
  EXPECT_FALSE(interstitial->IsLoaded());
}

// Destroy has to drop the notification that is already queued and make later calls do nothing. Ten
// frames would be enough for a new load to finish and report.
TEST_F(AdsTest, DestroyedAdvertSendsNothingMore) {
  auto interstitial = ads.CreateInterstitialAd("interstitial-unit");
  Watch(*interstitial);
  interstitial->Load(AdRequest{});
  Frames(5);  // loaded; its notification is queued
  interstitial->Destroy();
  interstitial->Load(AdRequest{});
  interstitial->Show();
  Frames(10);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(interstitial->state(), AdState::Destroyed);
}

TEST_F(AdsTest, LettingGoOfTheShowingAdvertGivesTheScreenBack) {
  auto video = LoadedVideo();
  video->Show();
  Step(0.1);
  ASSERT_TRUE(engine.app().paused());
  // Freeing the advert resumes the game immediately, without a frame or a poll. No "closed"
  // follows, since its receiver is gone.
  video.reset();
  EXPECT_FALSE(engine.app().paused());
  EXPECT_FALSE(ads.IsShowing());
  Frames(3);  // no notification of the freed object runs
  EXPECT_THAT(journal, ElementsAre("opening", "pause true", "pause false"));
}

// The advert is owned by the caller and may live longer than the service that made it. The queued
// notification is dropped with the service, and later calls on the advert must do nothing.
TEST_F(AdsTest, AdvertsOutlivingTheServiceGoQuiet) {
  auto service = std::make_unique<AdsService>(engine);
  auto video = service->CreateRewardedAd("video-unit");
  Watch(*video);
  video->Load(AdRequest{});
  Frames(5);  // loaded notification queued
  service.reset();
  Frames(2);
  video->Load(AdRequest{});
  video->Show();
  Frames(2);
  EXPECT_TRUE(journal.empty());
}

// The callback and initialized() both wait for the next frame, so the caller can finish its own
// setup first.
TEST_F(AdsTest, InitializeCompletesInALaterFrame) {
  bool done = false;
  ads.Initialize([&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_FALSE(ads.initialized());
  Frames(1);
  EXPECT_TRUE(done);
  EXPECT_TRUE(ads.initialized());
}

}  // namespace
}  // namespace tri
