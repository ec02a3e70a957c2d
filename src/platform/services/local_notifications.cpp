/*
 * Keeps one-shot notifications in a list, each with a due time computed from the engine's clock at
 * scheduling. Coming due removes nothing: an entry leaves only through Cancel, CancelAll or
 * replacement by the same id. Permission answers and completions go through the queue instead of
 * being called directly by the method that received them.
 */
#include "platform/services/local_notifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

namespace tri {

const char* NotificationAuthorizationName(NotificationAuthorization status) {
  switch (status) {
    case NotificationAuthorization::NotDetermined:
      return "NotDetermined";
    case NotificationAuthorization::Denied:
      return "Denied";
    case NotificationAuthorization::Authorized:
      return "Authorized";
  }
  return "NotDetermined";
}

LocalNotifications::LocalNotifications(Engine& engine) : queue_(engine) {
  // From the operating system, not the game's random source: a seeded script run must not
  // repeat the ids of the run before it.
  std::random_device entropy;
  char token[16];
  std::snprintf(token, sizeof token, "%08x", static_cast<unsigned>(entropy()));
  id_prefix_ = std::string("local-") + token + "-";
}

void LocalNotifications::RequestPermission(NotificationOption options, PermissionCallback callback) {
  requested_ = options;
  // Fixed at the time of the request, so a later SetPermissionAnswer affects only later requests;
  // authorization() changes when the queued closure runs.
  const NotificationAuthorization answer = answer_;
  queue_.Post([this, answer, callback = std::move(callback)] {
    authorization_ = answer;
    if (callback) callback(answer, NotificationAuthorizationName(answer));
  });
}

std::string LocalNotifications::Schedule(LocalNotification notification, ScheduleCallback completion) {
  if (notification.id.empty()) notification.id = id_prefix_ + std::to_string(++last_id_);
  // The finite check is needed because std::max alone would let infinity through. Both -5 and
  // infinity become 0, which makes the notification due at once.
  const double delay =
      std::isfinite(notification.fireAfterSeconds) ? std::max(notification.fireAfterSeconds, 0.0) : 0.0;
  notification.fireAfterSeconds = delay;
  const UtcTime due = AddSeconds(queue_.engine().clock().Now(), delay);

  // Copied before the notification is moved into the list, since the erase and the return value
  // still need it.
  std::string id = notification.id;
  // A phone keeps one notification per id: scheduling the same id again replaces it.
  std::erase_if(scheduled_, [&](const ScheduledNotification& s) { return s.notification.id == id; });
  // A replacement joins the end of the list, so it loses its earlier place in the order.
  scheduled_.push_back({std::move(notification), due});

  if (completion) queue_.Post([completion = std::move(completion)] { completion(true); });
  return id;
}

bool LocalNotifications::Cancel(const std::string& id) {
  return std::erase_if(scheduled_, [&](const ScheduledNotification& s) { return s.notification.id == id; }) > 0;
}

void LocalNotifications::CancelAll() { scheduled_.clear(); }

// The result points into the vector, as those from Due do, so it must not be kept across Schedule,
// Cancel or CancelAll.
const ScheduledNotification* LocalNotifications::Find(const std::string& id) const {
  for (const auto& s : scheduled_) {
    if (s.notification.id == id) return &s;
  }
  return nullptr;
}

std::vector<const ScheduledNotification*> LocalNotifications::Due() const {
  const UtcTime now = queue_.engine().clock().Now();
  std::vector<const ScheduledNotification*> due;
  for (const auto& s : scheduled_) {
    if (s.dueAt <= now) due.push_back(&s);
  }
  return due;
}

}  // namespace tri
