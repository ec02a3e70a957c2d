#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "localbackend/server_api.h"

namespace tri {

// What a connected session offers the index: a message pushed to it, as the text that goes on
// the wire. Called from any thread; the session sends it in its own time.
class PushTarget {
 public:
  virtual ~PushTarget() = default;
  virtual void Push(std::shared_ptr<const std::string> message) = 0;
  // Another session of the same player took this one's place; it is to end.
  virtual void Replaced() = 0;
};

// The connected sessions by player, and the connected players by team, so a message reaches the
// connected members of a team without looking at the members who are not connected: its cost
// grows with the recipients, never with the size of the team. One live session per player: a
// session that logs in as a player already connected takes the place of the other one, which
// the caller ends. Safe to use from any thread.
class SessionIndex {
 public:
  // Binds `session` to `player_id`, who is in `team_ids` and holds `role`. Returns the session
  // the player had until now (to be ended), or none.
  std::shared_ptr<PushTarget> Bind(const std::string& player_id, const std::shared_ptr<PushTarget>& session,
                                   const std::vector<std::string>& team_ids, const std::string& role);
  // Forgets the player's session if it is still `session` (a session that was replaced has
  // nothing to forget).
  void Unbind(const std::string& player_id, const PushTarget* session);

  // Hands each message to the sessions that should hear it; new members join their team's set.
  void Deliver(const std::vector<QueuedPush>& pushes);

  std::size_t sessions() const;
  // Whether the player's connected session is counted among the team's (for tests).
  bool Listens(const std::string& player_id, const std::string& team_id) const;

 private:
  struct Entry {
    std::weak_ptr<PushTarget> session;
    std::vector<std::string> teams;
    std::string role;
  };
  void LeaveTeams(const std::string& player_id, const Entry& entry);

  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> players_;
  std::unordered_map<std::string, std::unordered_set<std::string>> team_players_;
};

}  // namespace tri
