#include <string>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "home/translation.h"
#include "platform/engine/debug_log.h"

namespace tri {
namespace {

// The backend keeps user names in lower case; the login names are formed from the device's
// operating-system name and ids, which are ASCII.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

void HomeUI::Start() {
  ctx_.engine.StartRoutine(gameObject(), handles.gamePerformanceManager->Initialize());
  // Every number and date the game reads from text is parsed culture-independently (numbers.h,
  // server_clock.h), so there is no process culture to set.
  ApplyStartDefaults();
  handover.Culture = std::string(LanguageByName(ctx_.texts.currentLanguage()).culture);
  StartPushNotifications();
  AddBackendListeners();

  if (Tester* tester = Tester::instance; tester != nullptr && tester->AliasName != nullptr) {
    if (auto* field = tester->AliasName->GetComponent<InputField>()) {
      field->onValidateInput = [](std::u32string_view, std::size_t, char32_t c) { return nameValidation(c); };
    }
  }
  const std::string version = "Ver. " + ctx_.engine.app().version;
  if (scene.VerText != nullptr) scene.VerText->text = version;
  if (scene.VerOPText != nullptr) scene.VerOPText->text = version;

  StartLocalNotifications();
  ctx_.engine.app().screenNeverSleeps = true;
  if (Tester* tester = Tester::instance) {
    if (tester->GCImage != nullptr) tester->GCImage->sprite = "PlayGames";
    if (tester->GCText != nullptr) tester->GCText->text = Traductor("GooglePlay");
  }
  StartAdvertising();
  handover.CAMenu = 1;
  ChooseLoginPath();
}

void HomeUI::ApplyStartDefaults() {
  handover.WBStore = 2;
  handover.TBStore = 1;
  caches.SAlm = 150;
  caches.SEAlm = 20;
  handover.toChange = {};
  vitals.trseconds = 600;
}

void HomeUI::StartPushNotifications() {
  PushService& push = ctx_.services.push();
  PushOptions options;
  options.autoPrompt = false;
  options.inAppLinks = false;
  options.displayInFront = PushDisplay::None;
  if (!push.Start(ctx_.settings.pushAppId, options)) return;
  // Opened notifications and the permission answer change nothing in the game.
  push.SetNotificationOpenedHandler([](const PushNotification&) {});
  push.PromptForPermission([](bool) {});
  handles.status = push.subscriptionState();
}

void HomeUI::AddBackendListeners() {
  if (flags.listenerOn) return;
  BackendClient& backend = ctx_.backend;
  const std::weak_ptr<int> alive = alive_;
  backend.onTeamChatMessage.Add([this, alive](const TeamChatMessage& message) {
    if (!alive.expired()) TChatmessage(message);
  });
  backend.onNewHighScore.Add([this, alive](const NewHighScoreMessage& message) {
    if (!alive.expired()) NewHighScore(message);
  });
  backend.onScriptMessage.Add([this, alive](const ScriptMessage& message) {
    if (!alive.expired()) NewGenMsg(message);
  });
  flags.listenerOn = true;
}

void HomeUI::StartLocalNotifications() {
  LocalNotifications& notifications = ctx_.services.notifications();
  notifications.RequestPermission(
      NotificationOption::Alert | NotificationOption::Badge | NotificationOption::Sound,
      [](NotificationAuthorization, const std::string& status_name) {
        Log("Request for access finished.");
        Log("Notification access status: " + status_name);
      });
  // Whatever an earlier run scheduled is stale: the pause and the quit schedule afresh.
  notifications.CancelAll();
}

void HomeUI::StartAdvertising() {
  AdsService& ads = ctx_.services.ads();
  ads.Initialize([] {});
  handles.rewardBasedVideo = ads.CreateRewardedAd(ctx_.settings.rewardedAdUnitId);
  AttachRewardedVideoHandlers();
  RequestRewardBasedVideo();
}

void HomeUI::ChooseLoginPath() {
  const std::string login_name = ctx_.prefs.GetString("GCUser", "");
  if (!login_name.empty()) {
    AuthenticateStoredUser(login_name);
  } else if (ctx_.prefs.GetLong("OnExit", 0) != 0) {
    GCLogin();
  } else {
    StartLogin();
    flags.Login = true;
  }
}

void HomeUI::AuthenticateStoredUser(const std::string& login_name) {
  ctx_.backend.Authenticate(
      AsciiLower(login_name), ctx_.settings.accountPassword,
      Guarded<AuthenticationReply>([this](const AuthenticationReply& reply) {
        // A stored login that the backend refuses offers the login choices, never a message.
        if (reply.hasErrors) {
          StartLogin();
          flags.Login = true;
          return;
        }
        Tester* tester = Tester::instance;
        if (tester != nullptr && tester->Checkver(&reply)) LoadData(false);
      }));
}

}  // namespace tri
