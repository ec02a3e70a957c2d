/*
 * Keeps two maps in step under one mutex: each player's entry, and the set of connected players
 * for each team. Binding and unbinding edit both maps, while delivery reads them to turn queued
 * pushes into a list of sessions and texts, which it sends once the mutex is released. Sessions
 * are held weakly, so an entry can outlive its session until the player is unbound or bound again.
 */
#include "server/session_index.h"

#include <algorithm>

namespace tri {

std::shared_ptr<PushTarget> SessionIndex::Bind(const std::string& player_id, const std::shared_ptr<PushTarget>& session,
                                               const std::vector<std::string>& team_ids, const std::string& role) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<PushTarget> previous;
  if (auto found = players_.find(player_id); found != players_.end()) {
    previous = found->second.session.lock();
    // The old entry holds the only list of the teams the player was put in, so the team sets are
    // cleaned from it before it is erased.
    LeaveTeams(player_id, found->second);
    players_.erase(found);
  }
  Entry& entry = players_[player_id];
  entry.session = session;
  entry.teams = team_ids;
  entry.role = role;
  for (const std::string& team : team_ids) team_players_[team].insert(player_id);
  // Binding the same session again returns none; otherwise the caller would end the session it has
  // just bound.
  if (previous == session) previous.reset();
  return previous;
}

void SessionIndex::LeaveTeams(const std::string& player_id, const Entry& entry) {
  for (const std::string& team : entry.teams) {
    auto players = team_players_.find(team);
    if (players == team_players_.end()) continue;
    players->second.erase(player_id);
    // Empty sets are dropped, so the map does not gather teams whose players have all left.
    if (players->second.empty()) team_players_.erase(players);
  }
}

void SessionIndex::Unbind(const std::string& player_id, const PushTarget* session) {
  std::lock_guard lock(mutex_);
  auto found = players_.find(player_id);
  if (found == players_.end()) return;
  const std::shared_ptr<PushTarget> bound = found->second.session.lock();
  // A session that has gone already (null) is forgotten too.
  if (bound && bound.get() != session) return;
  LeaveTeams(player_id, found->second);
  players_.erase(found);
}

void SessionIndex::Deliver(const std::vector<QueuedPush>& pushes) {
  std::vector<std::pair<std::shared_ptr<PushTarget>, std::shared_ptr<const std::string>>> sends;
  {
    std::lock_guard lock(mutex_);
    for (const QueuedPush& push : pushes) {
      // Pushes are handled in order, so a join takes effect for the team messages that follow it
      // in the same batch. The team goes into the entry's list as well as the set, because
      // LeaveTeams works from that list.
      if (push.kind == QueuedPush::Kind::JoinedTeam) {
        auto found = players_.find(push.playerId);
        if (found == players_.end()) continue;
        std::vector<std::string>& teams = found->second.teams;
        if (std::find(teams.begin(), teams.end(), push.teamId) == teams.end()) teams.push_back(push.teamId);
        team_players_[push.teamId].insert(push.playerId);
        continue;
      }
      // Written once, whatever the number of its recipients.
      std::shared_ptr<const std::string> text;
      auto send_to = [&](const Entry& entry) {
        auto session = entry.session.lock();
        if (!session) return;
        // The text is made for the first live recipient and shared by the rest; a push that nobody
        // hears is never serialised. Invalid UTF-8 is replaced instead of throwing.
        if (!text) {
          text = std::make_shared<const std::string>(
              push.message.dump(-1, ' ', false, BackendJson::error_handler_t::replace));
        }
        sends.emplace_back(std::move(session), text);
      };
      if (push.kind == QueuedPush::Kind::ToPlayer) {
        if (auto found = players_.find(push.playerId); found != players_.end()) send_to(found->second);
        continue;
      }
      auto members = team_players_.find(push.teamId);
      if (members == team_players_.end()) continue;
      for (const std::string& player : members->second) {
        auto found = players_.find(player);
        if (found == players_.end()) continue;
        // An empty required role lets every connected member through.
        if (!push.requiredRole.empty() && found->second.role != push.requiredRole) continue;
        send_to(found->second);
      }
    }
  }
  // Outside the lock: a session's push may end up closing it, which unbinds it.
  for (auto& [session, text] : sends) session->Push(std::move(text));
}

std::size_t SessionIndex::sessions() const {
  std::lock_guard lock(mutex_);
  // Counts entries, including one whose session has gone but has not been unbound yet.
  return players_.size();
}

bool SessionIndex::Listens(const std::string& player_id, const std::string& team_id) const {
  std::lock_guard lock(mutex_);
  auto members = team_players_.find(team_id);
  return members != team_players_.end() && members->second.contains(player_id);
}

}  // namespace tri
