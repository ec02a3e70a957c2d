/*
 * Checks how a batch of queued pushes is handed out to connected sessions, by player, by team and
 * by role. Connect binds a recording session to the index, small helpers build the pushes, and
 * Deliver takes a whole batch at once. The recordings are read right after Deliver returns, so a
 * test can check both who was reached and in which order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/session_index.h"

namespace tri {
namespace {

struct RecordingSession final : PushTarget {
  void Push(std::shared_ptr<const std::string> message) override { received.push_back(*message); }
  void Replaced() override { ++replaced; }
  std::vector<std::string> received;
  int replaced = 0;
};

// The text becomes a JSON string, so it arrives with its quotes: hi is recorded as "hi", four
// characters long.
QueuedPush ToPlayer(std::string player, std::string text) {
  return {QueuedPush::Kind::ToPlayer, std::move(player), {}, {}, BackendJson(std::move(text))};
}
// With the default empty role the push is meant for every connected member of the team.
QueuedPush ToTeam(std::string team, std::string text, std::string role = {}) {
  return {QueuedPush::Kind::ToTeam, {}, std::move(team), std::move(role), BackendJson(std::move(text))};
}
QueuedPush Joined(std::string player, std::string team) {
  return {QueuedPush::Kind::JoinedTeam, std::move(player), std::move(team), {}, {}};
}

class SessionIndexTest : public ::testing::Test {
 protected:
  // The player must not already have a live session, since Bind is expected to replace nobody.
  // Keep the returned pointer: dropping it is how a test makes a session go away.
  std::shared_ptr<RecordingSession> Connect(const std::string& player, std::vector<std::string> teams,
                                            const std::string& role = {}) {
    auto session = std::make_shared<RecordingSession>();
    EXPECT_EQ(index.Bind(player, session, teams, role), nullptr);
    return session;
  }
  SessionIndex index;
};

TEST_F(SessionIndexTest, MessagesReachTheirPlayersAndTheConnectedMembersOfATeam) {
  auto ann = Connect("ann", {"room", "club"});
  auto bob = Connect("bob", {"room"});
  auto admin = Connect("cid", {"room", "admins"}, "4817");
  index.Deliver({ToPlayer("ann", "for ann"), ToPlayer("nobody", "lost"), ToTeam("room", "to all"),
                 ToTeam("club", "club only"), ToTeam("admins", "admins only", "4817"), ToTeam("empty", "none")});
  // Order follows the batch. The pushes to nobody and to the team named empty have no receiver and
  // must not disturb those around them.
  EXPECT_EQ(ann->received, (std::vector<std::string>{"\"for ann\"", "\"to all\"", "\"club only\""}));
  EXPECT_EQ(bob->received, (std::vector<std::string>{"\"to all\""}));
  EXPECT_EQ(admin->received, (std::vector<std::string>{"\"to all\"", "\"admins only\""}));
}

TEST_F(SessionIndexTest, ARoomsRoleKeepsOutMembersWithoutIt) {
  auto member = Connect("ann", {"admins"});  // a member who has lost the role since joining
  index.Deliver({ToTeam("admins", "secret", "4817")});
  EXPECT_TRUE(member->received.empty());
}

TEST_F(SessionIndexTest, ANewMemberHearsTheTeamFromThenOn) {
  auto ann = Connect("ann", {});
  // The batch is applied in order, so a join counts only for the pushes after it. A join for a
  // player without a session leaves no trace.
  index.Deliver({ToTeam("club", "before"), Joined("ann", "club"), ToTeam("club", "after"), Joined("ghost", "club")});
  EXPECT_EQ(ann->received, (std::vector<std::string>{"\"after\""}));
  EXPECT_TRUE(index.Listens("ann", "club"));
  EXPECT_FALSE(index.Listens("ghost", "club"));
  // Joining twice keeps one place.
  index.Deliver({Joined("ann", "club"), ToTeam("club", "once")});
  EXPECT_EQ(ann->received.back(), "\"once\"");
  // "after" and "once" make two; a second place in the team would have made it three.
  EXPECT_EQ(ann->received.size(), 2u);
}

TEST_F(SessionIndexTest, ASecondLoginReplacesTheFirstSession) {
  auto first = Connect("ann", {"room", "club"});
  auto second = std::make_shared<RecordingSession>();
  EXPECT_EQ(index.Bind("ann", second, {"room"}, ""), first);
  // Binding the same session again replaces nobody.
  EXPECT_EQ(index.Bind("ann", second, {"room"}, ""), nullptr);
  // The second session was bound with room alone, so the club place of the first must be gone too.
  index.Deliver({ToPlayer("ann", "hi"), ToTeam("club", "club")});
  EXPECT_TRUE(first->received.empty());
  EXPECT_EQ(second->received, (std::vector<std::string>{"\"hi\""}));

  // The replaced session going away does not unbind its successor; the successor's does.
  index.Unbind("ann", first.get());
  EXPECT_EQ(index.sessions(), 1u);
  index.Unbind("ann", second.get());
  EXPECT_EQ(index.sessions(), 0u);
  EXPECT_FALSE(index.Listens("ann", "room"));
}

TEST_F(SessionIndexTest, ASessionThatHasGoneIsSkippedAndForgotten) {
  auto ann = Connect("ann", {"room"});
  ann.reset();
  index.Deliver({ToPlayer("ann", "x"), ToTeam("room", "y")});  // nothing to reach, nothing breaks
  // No pointer to the destroyed session is left to pass, so null has to be enough to drop its
  // entry.
  index.Unbind("ann", nullptr);
  EXPECT_EQ(index.sessions(), 0u);
}

}  // namespace
}  // namespace tri
