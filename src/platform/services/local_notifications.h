#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/engine_core.h"
#include "platform/services/service_queue.h"

namespace tri {

// Permission options, combined with |.
enum class NotificationOption : unsigned { None = 0, Alert = 1, Badge = 2, Sound = 4 };
constexpr NotificationOption operator|(NotificationOption a, NotificationOption b) {
  return static_cast<NotificationOption>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasOption(NotificationOption set, NotificationOption one) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(one)) != 0;
}

enum class NotificationAuthorization { NotDetermined, Denied, Authorized };
// "NotDetermined", "Denied", "Authorized": the status name the permission answer carries.
const char* NotificationAuthorizationName(NotificationAuthorization status);

// A one-shot notification, shown once `fireAfterSeconds` have passed on the device clock.
struct LocalNotification {
  std::string id;  // empty: the service gives one
  std::string title;
  std::string body;
  std::string tag;
  std::string sound;      // file name
  std::string smallIcon;  // file names of the pictures
  std::string largeIcon;
  std::string bigPicture;
  double fireAfterSeconds = 0;
};

struct ScheduledNotification {
  LocalNotification notification;  // its id always set
  UtcTime dueAt;                   // on the engine's clock
};

// The simulated local-notification service. Nothing is ever shown: the scheduled list is the
// record tests and the console's `notifications` command read.
class LocalNotifications {
 public:
  using PermissionCallback = std::function<void(NotificationAuthorization status, const std::string& status_name)>;
  using ScheduleCallback = std::function<void(bool scheduled)>;

  // The ids it makes start with a token drawn afresh for each run, as a phone's are unique:
  // an id kept in the device store from an earlier run never names a notification of this one.
  explicit LocalNotifications(Engine& engine);

  // The answer arrives in a later frame.
  void RequestPermission(NotificationOption options, PermissionCallback callback);
  NotificationAuthorization authorization() const { return authorization_; }
  NotificationOption requestedOptions() const { return requested_; }

  // Schedules and returns the notification's id (the given one, or a new one: idPrefix()
  // followed by a counter). A
  // notification with the id of a scheduled one replaces it. A negative or non-finite delay
  // counts as 0. The completion, when given, runs in a later frame.
  std::string Schedule(LocalNotification notification, ScheduleCallback completion = {});
  // False when no notification has that id.
  bool Cancel(const std::string& id);
  void CancelAll();

  const std::string& idPrefix() const { return id_prefix_; }

  // In scheduling order.
  const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
  const ScheduledNotification* Find(const std::string& id) const;
  // The scheduled ones whose time has come on the engine's clock (a phone would show them).
  std::vector<const ScheduledNotification*> Due() const;

  // --- Simulation controls ------------------------------------------------------------------
  // How the player answers the next permission request (authorised by default).
  void SetPermissionAnswer(NotificationAuthorization answer) { answer_ = answer; }

 private:
  ServiceQueue queue_;
  NotificationAuthorization authorization_ = NotificationAuthorization::NotDetermined;
  NotificationAuthorization answer_ = NotificationAuthorization::Authorized;
  NotificationOption requested_ = NotificationOption::None;
  std::vector<ScheduledNotification> scheduled_;
  std::string id_prefix_;
  unsigned long long last_id_ = 0;
};

}  // namespace tri
