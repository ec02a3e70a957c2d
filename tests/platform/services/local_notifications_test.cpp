/*
 * Checks the list of scheduled local notifications: their ids, due times, replacement, cancelling
 * and the permission request. Schedule turns a delay into a due time on the test clock and returns
 * the id by which the notification can be found, replaced or cancelled. Scheduling and cancelling
 * take effect inside the call, while the permission answer arrives a frame later.
 */
#include "platform/services/local_notifications.h"

#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace tri {
namespace {

class LocalNotificationsTest : public test::ServicesTest {
 protected:
  // Without an id the field stays empty, which asks Schedule to make one up.
  LocalNotification Note(std::string title, double after, std::string id = {}) {
    LocalNotification n;
    n.id = std::move(id);
    n.title = std::move(title);
    n.body = "body";
    n.sound = "Notificacion.mp3";
    n.largeIcon = "icon.png";
    n.bigPicture = "picture.png";
    n.fireAfterSeconds = after;
    return n;
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (const auto& s : notifications.scheduled()) ids.push_back(s.notification.id);
    return ids;
  }
  LocalNotifications notifications{engine};
};

TEST_F(LocalNotificationsTest, ScheduleGivesIdsAndDueTimes) {
  const UtcTime start = clock.Now();
  const std::string a = notifications.Schedule(Note("a", 600));
  const std::string b = notifications.Schedule(Note("b", 30));
  const std::string given = notifications.Schedule(Note("c", 90, "NotTrain3"));
  EXPECT_NE(a, b);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(given, "NotTrain3");
  // The list keeps the order of scheduling, not of due times: a is due after 600 s and still
  // stands before b with 30 s.
  EXPECT_THAT(Ids(), ::testing::ElementsAre(a, b, "NotTrain3"));

  const ScheduledNotification* first = notifications.Find(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dueAt, AddSeconds(start, 600));
  EXPECT_EQ(first->notification.title, "a");
  EXPECT_EQ(first->notification.sound, "Notificacion.mp3");
  EXPECT_EQ(first->notification.bigPicture, "picture.png");
}

// An id kept in the device store from an earlier run (the energy notification's) must not
// cancel a notification of this run that happens to get the same number.
TEST_F(LocalNotificationsTest, AnotherRunNeverMakesTheSameId) {
  // A second object on the same engine and clock stands for the next run, so neither the engine
  // nor the time can be what tells the ids apart.
  LocalNotifications next_run{engine};
  EXPECT_NE(notifications.Schedule(Note("first run", 60)), next_run.Schedule(Note("second run", 60)));
}

TEST_F(LocalNotificationsTest, SameIdReplacesTheScheduledOne) {
  notifications.Schedule(Note("old", 100, "TimeNoti"));
  notifications.Schedule(Note("other", 5));
  notifications.Schedule(Note("new", 200, "TimeNoti"));
  // Three calls leave two entries, because the second "TimeNoti" takes the place of the first
  // along with its title and due time.
  ASSERT_EQ(notifications.scheduled().size(), 2u);
  EXPECT_EQ(notifications.Find("TimeNoti")->notification.title, "new");
  EXPECT_EQ(notifications.Find("TimeNoti")->dueAt, AddSeconds(clock.Now(), 200));
}

// A negative delay would give a time in the past, and NaN or infinity cannot be turned into a time
// at all, so all three are due immediately.
TEST_F(LocalNotificationsTest, OddDelaysCountAsNow) {
  for (double delay : {-5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    const std::string id = notifications.Schedule(Note("x", delay));
    EXPECT_EQ(notifications.Find(id)->dueAt, clock.Now()) << delay;
  }
}

TEST_F(LocalNotificationsTest, CancelOneAndCancelAll) {
  const std::string a = notifications.Schedule(Note("a", 10));
  const std::string b = notifications.Schedule(Note("b", 20));
  EXPECT_TRUE(notifications.Cancel(a));
  // Cancel reports whether it removed something, so a repeated or unknown id gives false and
  // leaves the list alone.
  EXPECT_FALSE(notifications.Cancel(a));
  EXPECT_FALSE(notifications.Cancel("unknown"));
  EXPECT_THAT(Ids(), ::testing::ElementsAre(b));
  notifications.Schedule(Note("c", 30));
  notifications.CancelAll();
  EXPECT_TRUE(notifications.scheduled().empty());
  // Ids are not reused after a cancel, so a stale stored id cannot cancel a newer notification.
  const std::string d = notifications.Schedule(Note("d", 40));
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
}

TEST_F(LocalNotificationsTest, DueListFollowsTheClock) {
  notifications.Schedule(Note("soon", 10, "soon"));
  notifications.Schedule(Note("later", 100, "later"));
  EXPECT_TRUE(notifications.Due().empty());
  // The clock stands exactly at the due time of "soon", which shows that the limit itself counts
  // as due.
  clock.AdvanceSeconds(10);
  ASSERT_EQ(notifications.Due().size(), 1u);
  EXPECT_EQ(notifications.Due()[0]->notification.id, "soon");
}

TEST_F(LocalNotificationsTest, PermissionAnswerCarriesTheStatusName) {
  struct Case {
    NotificationAuthorization answer;
    std::string name;
  };
  for (const Case& c :
       {Case{NotificationAuthorization::Authorized, "Authorized"}, Case{NotificationAuthorization::Denied, "Denied"}}) {
    // The answer is chosen before the request and is delivered both as a status and as its name,
    // which must agree.
    notifications.SetPermissionAnswer(c.answer);
    std::string seen;
    notifications.RequestPermission(NotificationOption::Alert | NotificationOption::Badge | NotificationOption::Sound,
                                    [&](NotificationAuthorization, const std::string& name) { seen = name; });
    EXPECT_EQ(seen, "");
    Frames(1);
    EXPECT_EQ(seen, c.name);
    EXPECT_EQ(notifications.authorization(), c.answer);
    EXPECT_TRUE(HasOption(notifications.requestedOptions(), NotificationOption::Sound));
    // Options are separate bits, so Alert alone must not pass for Badge.
    EXPECT_FALSE(HasOption(NotificationOption::Alert, NotificationOption::Badge));
  }
}

}  // namespace
}  // namespace tri
