/*
 * Holds all platform services to one delivery rule by starting something in each and watching a
 * flag. Each case gets the services and a flag, hooks the flag to a callback or event, and makes
 * the call. The loop then requires the flag to be unset on return and set after at most ten
 * frames. A service that called back directly would reenter game code that is still in the middle
 * of its own call.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/services.h"
#include "services_fixture.h"
#include "support/temp_dir.h"

namespace tri {
namespace {

// Every service answers through the engine's queue: nothing a call starts reaches the game
// inside that call, and everything reaches it within a few frames.
class DeliveryTest : public test::ServicesTest {
 protected:
  // Declared before the services because their configuration takes its path, and so that the
  // folder is removed only after they are gone.
  test::TempDir data;
  PlatformServices services{engine, ServicesConfig{data.path(), "", {}, 0.3}};
  // Declared last, so any advert still held is destroyed before the services that created it.
  std::vector<std::unique_ptr<AdObject>> keep;  // adverts live until the end of the case
};

TEST_F(DeliveryTest, NothingArrivesInsideTheCall) {
  struct Case {
    const char* name;
    // The flag is passed by reference and captured by the handlers, so it must stay alive until
    // the answer has come.
    std::function<void(PlatformServices&, bool& arrived)> start;
  };
  const std::vector<Case> cases = {
      {"ads initialise", [](PlatformServices& s, bool& a) { s.ads().Initialize([&a] { a = true; }); }},
      {"rewarded loaded",
       [this](PlatformServices& s, bool& a) {
         auto video = s.ads().CreateRewardedAd("unit");
         video->onLoaded.Add([&a] { a = true; });
         video->Load(AdRequest{});
         // A local advert would be destroyed on return, and its pending notification with it, so
         // the flag would never be set.
         keep.push_back(std::move(video));
       }},
      {"interstitial failed",
       [this](PlatformServices& s, bool& a) {
         auto ad = s.ads().CreateInterstitialAd("");
         ad->onFailedToLoad.Add([&a](const std::string&) { a = true; });
         ad->Load(AdRequest{});
         keep.push_back(std::move(ad));
       }},
      {"push permission",
       [](PlatformServices& s, bool& a) {
         s.push().Start("app");
         s.push().PromptForPermission([&a](bool) { a = true; });
       }},
      {"push opened",
       [](PlatformServices& s, bool& a) {
         s.push().SetNotificationOpenedHandler([&a](const PushNotification&) { a = true; });
         s.push().OpenNotification({});
       }},
      {"notification permission",
       [](PlatformServices& s, bool& a) {
         s.notifications().RequestPermission(NotificationOption::Alert,
                                             [&a](NotificationAuthorization, const std::string&) { a = true; });
       }},
      {"notification scheduled",
       [](PlatformServices& s, bool& a) { s.notifications().Schedule({}, [&a](bool) { a = true; }); }},
      {"game services sign-in",
       [](PlatformServices& s, bool& a) {
         s.gameServices().onAuthStatusChanged.Add([&a](GameServicesStatus, std::optional<std::string>) { a = true; });
         s.gameServices().Authenticate();
       }},
      {"share sheet",
       [](PlatformServices& s, bool& a) {
         s.share().Share("t", ShareSheet::Screenshot::None, [&a](ShareResult, const std::string&) { a = true; });
       }},
      {"tuner upload",
       [](PlatformServices& s, bool& a) {
         s.tuner().onTelemetryUploaded.Add([&a](const std::string&) { a = true; });
         s.tuner().SimulateUpload("r");
       }},
      {"download",
       [](PlatformServices& s, bool& a) { s.downloader().Download("x", [&a](const DownloadTask&) { a = true; }); }},
  };
  // One set of services runs through all the cases, so what an earlier case started, such as push,
  // stays in place for the later ones.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool arrived = false;
    c.start(services, arrived);
    EXPECT_FALSE(arrived);
    EXPECT_FALSE(engine.inFrame());
    // Ten frames cover the slowest answers, an advert load with six and a download with four. The
    // download of "x" finds no file, yet its callback must run too.
    for (int i = 0; i < 10 && !arrived; ++i) Frames(1);
    EXPECT_TRUE(arrived);
    keep.clear();
  }
}

}  // namespace
}  // namespace tri
