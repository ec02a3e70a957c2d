/*
 * Checks the services that mostly record what the game asks of them: push, sharing, attribution,
 * performance tuning and audio. The tests call a service and read its records back, and where
 * there is an answer they run one frame before expecting it. Prepared answers and device
 * properties have to be set before the call that uses them. The last test ties the services
 * together and shows that polling PlatformServices reaches the adverts.
 */
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/services/attribution.h"
#include "platform/services/audio.h"
#include "platform/services/performance_tuner.h"
#include "platform/services/push_service.h"
#include "platform/services/services.h"
#include "platform/services/share_sheet.h"
#include "services_fixture.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

using ::testing::ElementsAre;

class RecordingServicesTest : public test::ServicesTest {};

TEST_F(RecordingServicesTest, PushStartsWithAStableDeviceId) {
  // The user id follows the device id, so this has to be set before Start.
  engine.app().device.uniqueId = "device-1";
  PushService push{engine};
  EXPECT_FALSE(push.Start(""));
  EXPECT_FALSE(push.started());
  ASSERT_TRUE(push.Start("push-app", PushOptions{}));
  EXPECT_FALSE(push.options().autoPrompt);
  EXPECT_FALSE(push.options().inAppLinks);
  EXPECT_EQ(push.options().displayInFront, PushDisplay::None);
  EXPECT_EQ(push.promptCount(), 0) << "no automatic prompt";

  const std::string id = push.subscriptionState().userId;
  EXPECT_FALSE(id.empty());
  // A new service on the same device stands for a later start of the game and must get the same
  // user id; another device must get a different one.
  PushService again{engine};
  again.Start("push-app");
  EXPECT_EQ(again.subscriptionState().userId, id);
  engine.app().device.uniqueId = "device-2";
  PushService other{engine};
  other.Start("push-app");
  EXPECT_NE(other.subscriptionState().userId, id);
}

// Each answer gets a new service, so the subscription granted in the first round cannot carry over
// into the second. A push token exists only after permission is given.
TEST_F(RecordingServicesTest, PushPermissionDecidesTheSubscription) {
  for (bool accept : {true, false}) {
    PushService push{engine};
    push.Start("push-app");
    push.SetPermissionAnswer(accept);
    std::vector<bool> answers;
    push.PromptForPermission([&](bool accepted) { answers.push_back(accepted); });
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(push.subscriptionState().subscribed);
    Frames(1);
    EXPECT_EQ(answers, std::vector<bool>{accept});
    EXPECT_EQ(push.subscriptionState().subscribed, accept);
    EXPECT_EQ(push.subscriptionState().permissionGranted, accept);
    EXPECT_EQ(push.subscriptionState().pushToken.empty(), !accept);
  }
}

TEST_F(RecordingServicesTest, PushOpenedNotificationReachesTheHandler) {
  PushService push{engine};
  push.Start("push-app");
  std::vector<std::string> opened;
  push.SetNotificationOpenedHandler([&](const PushNotification& n) { opened.push_back(n.title); });
  push.OpenNotification({"n1", "Energy full", "Come back", ""});
  EXPECT_TRUE(opened.empty());
  Frames(1);
  EXPECT_THAT(opened, ElementsAre("Energy full"));
}

TEST_F(RecordingServicesTest, ShareSheetRecordsTextAndScreenshot) {
  engine.screen() = Screen{720, 1280};
  ShareSheet share{engine};
  std::vector<std::string> results;
  share.Share("Look at my time", ShareSheet::Screenshot::CurrentScreen,
              [&](ShareResult, const std::string& name) { results.push_back(name); });
  // Set after the first share but before its answer is delivered. The first result is still
  // "Shared", so the answer is fixed when Share is called.
  share.SetAnswer(ShareResult::Cancelled);
  share.Share("Text only", ShareSheet::Screenshot::None,
              [&](ShareResult, const std::string& name) { results.push_back(name); });
  EXPECT_TRUE(results.empty());
  Frames(1);
  EXPECT_THAT(results, ElementsAre("Shared", "Cancelled"));
  ASSERT_EQ(share.shares().size(), 2u);
  EXPECT_EQ(share.shares()[0].text, "Look at my time");
  EXPECT_TRUE(share.shares()[0].withScreenshot);
  // The screenshot is recorded with the size of the screen at the time of the call.
  EXPECT_EQ(share.shares()[0].screenshotWidth, 720);
  EXPECT_EQ(share.shares()[0].screenshotHeight, 1280);
  EXPECT_FALSE(share.shares()[1].withScreenshot);
}

// Reporting the same event name twice keeps two entries, each with its own attributes; nothing is
// merged.
TEST_F(RecordingServicesTest, AttributionKeepsEventsInOrder) {
  Attribution attribution;
  attribution.ReportEvent("RV_finish", {{"Placement", "Energy"}});
  attribution.ReportEvent("RV_finish", {{"Placement", "Trial2x"}, {"Extra", "1"}});
  ASSERT_EQ(attribution.events().size(), 2u);
  EXPECT_EQ(attribution.events()[0].name, "RV_finish");
  EXPECT_EQ(attribution.events()[0].attributes,
            (std::vector<std::pair<std::string, std::string>>{{"Placement", "Energy"}}));
  EXPECT_EQ(attribution.events()[1].attributes.size(), 2u);
}

TEST_F(RecordingServicesTest, TunerStartsOnceAndReportsUploads) {
  PerformanceTuner tuner{engine};
  EXPECT_EQ(tuner.Start(), TunerResult::Ok);
  // A second Start is reported as AlreadyStarted, so calling it again is not taken for a fresh
  // success.
  EXPECT_EQ(tuner.Start(), TunerResult::AlreadyStarted);
  EXPECT_STREQ(TunerResultName(TunerResult::Ok), "Ok");
  std::vector<std::string> uploads;
  tuner.onTelemetryUploaded.Add([&](const std::string& name) { uploads.push_back(name); });
  tuner.SimulateUpload("frame-times");
  EXPECT_TRUE(uploads.empty());
  Frames(1);
  EXPECT_THAT(uploads, ElementsAre("frame-times"));

  PerformanceTuner unsupported{engine};
  // Support has to be switched off before Start, which then refuses and leaves the tuner not
  // started.
  unsupported.SetSupported(false);
  EXPECT_EQ(unsupported.Start(), TunerResult::NotSupported);
  EXPECT_FALSE(unsupported.started());
}

TEST_F(RecordingServicesTest, AudioRecordsClipsAndKeepsTheLatest) {
  Audio audio;
  audio.PlayMusic("BgMusic");
  audio.SetMusicMuted(true);
  audio.PlayEffect("ClickSound");
  audio.StopMusic();
  // StopMusic ends the playback but keeps the name of the clip, so music() alone does not tell
  // whether anything is playing.
  EXPECT_EQ(audio.music(), "BgMusic");
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_TRUE(audio.musicMuted());
  // Only the two clips played are in the history; muting and stopping leave no entry.
  ASSERT_EQ(audio.history().size(), 2u);
  EXPECT_EQ(audio.history()[0].kind, AudioKind::Music);
  EXPECT_EQ(audio.history()[1].name, "ClickSound");

  // Runs past the limit so that the oldest entries drop out. The numbering starts at 0, so the
  // last name is the limit + 9. The counter is not cut: "ClickSound" and the limit + 10 effects
  // here make the limit + 11.
  for (std::size_t i = 0; i < Audio::kHistoryLimit + 10; ++i) audio.PlayEffect("e" + std::to_string(i));
  EXPECT_EQ(audio.history().size(), Audio::kHistoryLimit);
  EXPECT_EQ(audio.history().back().name, "e" + std::to_string(Audio::kHistoryLimit + 9));
  EXPECT_EQ(audio.effectsPlayed(), Audio::kHistoryLimit + 11);
}

TEST_F(RecordingServicesTest, PlatformServicesPollEndsTheShowingVideo) {
  test::TempDir data;
  PlatformServices services(engine, ServicesConfig{data.path(), "https://cdn.example.com/", {}, 0.3});
  EXPECT_EQ(services.downloader().folder(), data.path() / "adverts");
  auto video = services.ads().CreateRewardedAd("unit");
  bool rewarded = false;
  video->onRewardEarned.Add([&](const AdReward&) { rewarded = true; });
  video->Load(AdRequest{});
  Frames(6);
  video->Show();
  Frames(1);
  ASSERT_TRUE(engine.app().paused());
  // Only the clock moves and no frame runs, so the video can end only through the Poll below. That
  // resumes the game at once, and the reward follows in the next frame.
  clock.AdvanceSeconds(5);
  services.Poll();
  EXPECT_FALSE(engine.app().paused());
  Frames(1);
  EXPECT_TRUE(rewarded);
}

}  // namespace
}  // namespace tri
