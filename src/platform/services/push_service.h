#pragma once

#include <functional>
#include <string>

#include "platform/engine/engine_core.h"
#include "platform/services/service_queue.h"

namespace tri {

// What the push service shows for a push that arrives while the game is in front.
enum class PushDisplay { None, Notification, InAppAlert };

struct PushOptions {
  bool autoPrompt = false;  // ask for permission on Start
  bool inAppLinks = false;  // open a notification's link inside the game
  PushDisplay displayInFront = PushDisplay::None;
};

struct PushSubscriptionState {
  bool permissionGranted = false;
  bool subscribed = false;
  std::string userId;     // the service's player id for this device; empty before Start
  std::string pushToken;  // the device's push token; empty until permission is granted
};

// A push notification the player opened from the device's notification list.
struct PushNotification {
  std::string id;
  std::string title;
  std::string body;
  std::string launchUrl;
};

// The simulated push-notification service. Its ids derive from the application id and the
// device's installation id, so they are stable across runs of one installation.
class PushService {
 public:
  using OpenedHandler = std::function<void(const PushNotification&)>;
  using PermissionHandler = std::function<void(bool accepted)>;

  explicit PushService(Engine& engine) : queue_(engine) {}

  // Refused (logged, nothing started) with an empty application id.
  bool Start(std::string app_id, PushOptions options = {});
  bool started() const { return started_; }
  const std::string& appId() const { return app_id_; }
  const PushOptions& options() const { return options_; }

  void SetNotificationOpenedHandler(OpenedHandler handler) { opened_ = std::move(handler); }
  // The answer arrives in a later frame; granting it subscribes the device.
  void PromptForPermission(PermissionHandler handler);
  PushSubscriptionState subscriptionState() const { return state_; }

  // --- Simulation controls ------------------------------------------------------------------
  // How the player answers the next permission prompts (granted by default).
  void SetPermissionAnswer(bool accept) { answer_ = accept; }
  int promptCount() const { return prompts_; }
  // The player opens a notification: the opened handler runs in a later frame.
  void OpenNotification(PushNotification notification);

 private:
  ServiceQueue queue_;
  bool started_ = false;
  std::string app_id_;
  PushOptions options_;
  OpenedHandler opened_;
  PushSubscriptionState state_;
  bool answer_ = true;
  int prompts_ = 0;
};

}  // namespace tri
