/*
 * Brings the game from launch to the point where a login is under way or the login choices are
 * offered. Start sets default values, connects push messages, backend messages, local
 * notifications and advertising, fills the version labels, and leaves the login path to the end so
 * that all of this is in place before a login reply can arrive. Callbacks that outlive this call
 * reach the home screen through a guard or a liveness check.
 */
#include <string>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "core/store_keys.h"
#include "home/ads/rewarded_video.h"
#include "home/labels.h"
#include "home/translation.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

void ApplyStartDefaults(HomeUI& home) {
  home.shop.WBStore = 2;
  home.handover.TBStore = 1;
  home.caches.SAlm = 150;
  home.caches.SEAlm = 20;
  home.handover.toChange = {};
  home.vitals.trseconds = 600;
}

void StartPushNotifications(HomeUI& home) {
  PushService& push = home.platform().push();
  PushOptions options;
  // The automatic prompt is off because the permission is asked for explicitly below, once the
  // service has started.
  options.autoPrompt = false;
  options.inAppLinks = false;
  options.displayInFront = PushDisplay::None;
  // When the service does not start, no handler is set, no permission is asked for and the
  // subscription status stays as it was.
  if (!push.Start(home.settings().pushAppId, options)) return;
  // Opened notifications and the permission answer change nothing in the game.
  push.SetNotificationOpenedHandler([](const PushNotification&) {});
  push.PromptForPermission([](bool) {});
  home.handles.status = push.subscriptionState();
}

void AddBackendListeners(HomeUI& home) {
  // The backend adds listeners rather than replacing them, so a second pass would handle each
  // message twice.
  if (home.flags.listenerOn) return;
  BackendClient& backend = home.backend();
  // The listeners hold the home screen by reference. The weak pointer expires with it, and a
  // message that comes later is dropped instead of reaching a destroyed object.
  const std::weak_ptr<int> alive = home.alive();
  backend.onTeamChatMessage.Add([&home, alive](const TeamChatMessage& message) {
    if (!alive.expired()) home.TChatmessage(message);
  });
  backend.onNewHighScore.Add([&home, alive](const NewHighScoreMessage& message) {
    if (!alive.expired()) home.NewHighScore(message);
  });
  backend.onScriptMessage.Add([&home, alive](const ScriptMessage& message) {
    if (!alive.expired()) home.NewGenMsg(message);
  });
  home.flags.listenerOn = true;
}

void StartLocalNotifications(HomeUI& home) {
  LocalNotifications& notifications = home.platform().notifications();
  notifications.RequestPermission(NotificationOption::Alert | NotificationOption::Badge | NotificationOption::Sound,
                                  [](NotificationAuthorization, const std::string& status_name) {
                                    Log("Request for access finished.");
                                    Log("Notification access status: " + status_name);
                                  });
  // Whatever an earlier run scheduled is stale: the pause and the quit schedule afresh.
  notifications.CancelAll();
}

void StartAdvertising(HomeUI& home) {
  AdsService& ads = home.platform().ads();
  ads.Initialize([] {});
  home.handles.rewardBasedVideo = ads.CreateRewardedAd(home.settings().rewardedAdUnitId);
  // The handlers need the ad object created above, and they are attached before the first request
  // so that they are in place when its outcome arrives.
  AttachRewardedVideoHandlers(home);
  home.RequestRewardBasedVideo();
}

// The stored name is put through LowerLoginName before it is sent. A successful reply is passed on
// to the Tester instance, if there is one; a refusal leads to the same state as a start without a
// stored login.
void AuthenticateStoredUser(HomeUI& home, const std::string& login_name) {
  home.backend().Authenticate(LowerLoginName(login_name), home.settings().accountPassword,
                              home.Guarded<AuthenticationReply>([&home](const AuthenticationReply& reply) {
                                // A stored login that the backend refuses offers the login choices, never a message.
                                if (reply.hasErrors) {
                                  home.StartLogin();
                                  home.flags.Login = true;
                                  return;
                                }
                                if (Tester* tester = Tester::instance) tester->AcceptAuthentication(reply);
                              }));
}

// A stored login name comes first and is authenticated directly. Without one, a nonzero OnExit
// goes to GCLogin, and otherwise the login choices are offered with the Login flag raised.
void ChooseLoginPath(HomeUI& home) {
  const std::string login_name = ReadKey(home.prefs(), keys::GCUser);
  if (!login_name.empty()) {
    AuthenticateStoredUser(home, login_name);
  } else if (ReadKey(home.prefs(), keys::OnExit) != 0) {
    home.GCLogin();
  } else {
    home.StartLogin();
    home.flags.Login = true;
  }
}

}  // namespace

void CoreUI::Start() {
  HomeUI& home = this->home();
  home.engine().StartRoutine(home.gameObject(), home.handles.gamePerformanceManager->Initialize());
  // Every number and date the game reads from text is parsed culture-independently (numbers.h,
  // server_clock.h), so there is no process culture to set.
  ApplyStartDefaults(home);
  home.handover.Culture = std::string(LanguageByName(home.texts().currentLanguage()).culture);
  StartPushNotifications(home);
  AddBackendListeners(home);

  // The Tester instance may be absent, so each use in this function tests it anew.
  if (Tester* tester = Tester::instance) tester->SetAliasFilter(&nameValidation);
  const std::string version = " " + home.engine().app().version;
  SetKeyedText(home, home.scene.VerText, "Ver.", version);
  SetKeyedText(home, home.scene.VerOPText, "Ver.", version);

  StartLocalNotifications(home);
  home.engine().app().screenNeverSleeps = true;
  if (Tester* tester = Tester::instance) tester->LabelGameServicesButton("Kesu/PlayGames", "GooglePlay");
  StartAdvertising(home);
  home.handover.CAMenu = 1;
  ChooseLoginPath(home);
}

}  // namespace tri
