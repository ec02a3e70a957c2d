/*
 * Stands between the game and a ScriptedBackend, on which the test still scripts replies and
 * counts requests. Two calls do more than pass through: Authenticate runs the test's callback
 * first, and LeaderboardPage can queue its read instead of sending it. A test sets holdPages
 * before the reads go out and calls ReleasePages once the replies meant to overtake them have
 * arrived.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/scripted_backend.h"

namespace tri::test {

// A backend client that hands every call on to a scripted backend and lets a test look at the
// game at the moment a request goes out (to see what a start-up had done before its login).
class ObservingBackend final : public BackendClient {
 public:
  // Keeps only a reference, so the scripted backend must outlive this object.
  explicit ObservingBackend(ScriptedBackend& inner) : inner_(inner) {}

  // Runs inside Authenticate before the scripted backend gets the call, so that backend has not
  // yet seen this login. May stay empty.
  std::function<void()> onAuthenticate;
  // While set, leaderboard page reads wait in `heldPages` until the test sends them on, so that
  // a reply read in the same moment overtakes them.
  bool holdPages = false;
  // In the order they were asked for. Each entry points back to this object, so it must be run
  // while the object still exists.
  std::vector<std::function<void()>> heldPages;
  // The list is swapped for an empty one before anything is sent, so a read held during the loop
  // joins the new list and does not disturb the one being walked. holdPages is left as it is: with
  // two reads held, both go out in order, and a third asked for while the flag is set waits for
  // the next call.
  void ReleasePages() {
    for (auto& send : std::exchange(heldPages, {})) send();
  }

  void SendEvent(const BackendEvent& event, ReplyHandler<BackendReply> on_reply) override {
    inner_.SendEvent(event, std::move(on_reply));
  }
  void Authenticate(const std::string& user_name, const std::string& password,
                    ReplyHandler<AuthenticationReply> on_reply) override {
    if (onAuthenticate) onAuthenticate();
    inner_.Authenticate(user_name, password, std::move(on_reply));
  }
  void Register(const std::string& display_name, const std::string& user_name, const std::string& password,
                ReplyHandler<RegistrationReply> on_reply) override {
    inner_.Register(display_name, user_name, password, std::move(on_reply));
  }
  void ChangeUserDetails(const UserDetails& details, ReplyHandler<BackendReply> on_reply) override {
    inner_.ChangeUserDetails(details, std::move(on_reply));
  }
  void AccountDetails(ReplyHandler<AccountDetailsReply> on_reply) override {
    inner_.AccountDetails(std::move(on_reply));
  }
  void LeaderboardPage(const std::string& short_code, int entry_count,
                       ReplyHandler<LeaderboardPageReply> on_reply) override {
    if (holdPages) {
      // The code is copied because the caller's string may be gone by the time the read is sent.
      // The lambda is mutable so that it can move the handler out, which makes each entry good for
      // one run only.
      heldPages.push_back([this, short_code, entry_count, on_reply = std::move(on_reply)]() mutable {
        inner_.LeaderboardPage(short_code, entry_count, std::move(on_reply));
      });
      return;
    }
    inner_.LeaderboardPage(short_code, entry_count, std::move(on_reply));
  }
  void LeaderboardEntries(const std::vector<std::string>& short_codes, const std::string& player_id,
                          ReplyHandler<LeaderboardEntriesReply> on_reply) override {
    inner_.LeaderboardEntries(short_codes, player_id, std::move(on_reply));
  }
  void CreateTeam(const std::string& team_type, const std::string& team_name,
                  ReplyHandler<TeamReply> on_reply) override {
    inner_.CreateTeam(team_type, team_name, std::move(on_reply));
  }
  void JoinTeam(const std::string& team_type, const std::string& team_id, ReplyHandler<TeamReply> on_reply) override {
    inner_.JoinTeam(team_type, team_id, std::move(on_reply));
  }
  void ListOwnTeams(const std::string& team_type, ReplyHandler<TeamsReply> on_reply) override {
    inner_.ListOwnTeams(team_type, std::move(on_reply));
  }
  void TeamChatList(const std::string& team_id, int entry_count, const std::optional<std::string>& before_id,
                    ReplyHandler<TeamChatListReply> on_reply) override {
    inner_.TeamChatList(team_id, entry_count, before_id, std::move(on_reply));
  }
  void SendTeamChat(const std::string& team_id, const std::string& message,
                    ReplyHandler<BackendReply> on_reply) override {
    inner_.SendTeamChat(team_id, message, std::move(on_reply));
  }
  std::string operatingSystemName() const override { return inner_.operatingSystemName(); }
  std::string deviceId() const override { return inner_.deviceId(); }

 private:
  ScriptedBackend& inner_;
};

}  // namespace tri::test
