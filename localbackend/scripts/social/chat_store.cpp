/*
 * Reads and writes the chat's tables: private messages, one conversation row for each player and
 * partner, and the messages of the rooms. Storing a private message takes the next sequence
 * number, inserts the message and updates the rows of both players; marking a thread read later
 * opens the receiver's row. Lists are ordered by sequence number rather than by time, so messages
 * of the same millisecond keep their order. The functions that write with several statements open
 * no transaction themselves.
 */
#include "localbackend/scripts/social/chat_store.h"

#include <algorithm>

#include "localbackend/sql_database.h"

namespace tri {
namespace {

// The key of the pair of players, the same from either side.
std::string ThreadKey(std::string_view a, std::string_view b) {
  // The smaller id goes first: "b7" and "a3" give "a3:b7" whichever of them is the sender.
  return a < b ? std::string(a) + ":" + std::string(b) : std::string(b) + ":" + std::string(a);
}

// Writes the player's row of the conversation with `partner_id` after a message at `when_ms`.
bool WriteConversation(SqlDatabase& db, std::string_view player_id, std::string_view partner_id, std::int64_t when_ms,
                       std::int64_t seq, int open) {
  // Each direction has its own row, so each player has his own open flag. An existing row is
  // overwritten with the data of the newest message.
  return db.Execute(
      "INSERT INTO private_conversations (player_id, partner_id, last_ms, last_seq, is_open)"
      " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id, partner_id) DO UPDATE SET"
      " last_ms = excluded.last_ms, last_seq = excluded.last_seq, is_open = excluded.is_open",
      player_id, partner_id, when_ms, seq, open);
}

// Meant for aggregate queries, which yield one row even over an empty table; a missing row
// therefore means that the query failed.
ApiResult<std::int64_t> CountOf(SqlDatabase& db, SqlStatement row) {
  if (!row.Next()) return StorageError(db);
  return row.Int(0);
}

}  // namespace

ApiResult<std::string> StorePrivateMessage(ServerApi& server, std::string_view sender_id, std::string_view receiver_id,
                                           std::string_view message) {
  SqlDatabase& db = server.db();
  const std::string message_id = server.NewId();
  if (message_id.empty()) return StorageError(db);
  // COALESCE turns the NULL of an empty table into 0, so the first message gets number 1; after a
  // highest number of 41 comes 42.
  const ApiResult<std::int64_t> seq =
      CountOf(db, db.Query("SELECT COALESCE(MAX(message_seq), 0) + 1 FROM private_messages"));
  if (!seq) return seq.error();
  const std::int64_t now = server.NowMillis();
  // The message starts as unread. The sender's row is written as open and the receiver's as
  // unopened, so CountUnopenedConversations counts it for the receiver only. The chain stops at
  // the first statement that fails.
  if (!db.Execute("INSERT INTO private_messages (message_seq, message_id, thread_key, sender_id, receiver_id, message,"
                  " when_ms, is_read) VALUES ($1, $2, $3, $4, $5, $6, $7, 0)",
                  seq.value(), message_id, ThreadKey(sender_id, receiver_id), sender_id, receiver_id, message, now) ||
      !WriteConversation(db, sender_id, receiver_id, now, seq.value(), 1) ||
      !WriteConversation(db, receiver_id, sender_id, now, seq.value(), 0)) {
    return StorageError(db);
  }
  return message_id;
}

ApiResult<std::vector<PrivateMessage>> ReadPrivateThread(SqlDatabase& db, std::string_view player_id,
                                                         std::string_view partner_id, int count) {
  std::vector<PrivateMessage> messages;
  // The inner join supplies the sender's name, so a message whose sender has no row in players is
  // left out.
  SqlStatement rows = db.Query(
      "SELECT m.sender_id, p.display_name, m.message, m.when_ms, m.is_read FROM private_messages m"
      " JOIN players p ON p.player_id = m.sender_id"
      " WHERE m.thread_key = $1 ORDER BY m.message_seq DESC LIMIT $2",
      ThreadKey(player_id, partner_id), count);
  while (rows.Next()) {
    messages.push_back({rows.Text(0), rows.Text(1), rows.Text(2), rows.Int(3), rows.Int(4) != 0});
  }
  if (!rows.ok()) return StorageError(db);
  // The query sorts newest first so that LIMIT keeps the newest. Of messages 1 to 60 with a count
  // of 50 it yields 60 down to 11, which are returned as 11 to 60.
  std::ranges::reverse(messages);
  return messages;
}

ApiStatus MarkPrivateThreadRead(SqlDatabase& db, std::string_view reader_id, std::string_view partner_id) {
  // Only messages from the partner to the reader change; those the reader sent stay as they are.
  // The second statement opens the reader's row and leaves the partner's alone.
  if (!db.Execute("UPDATE private_messages SET is_read = 1 WHERE receiver_id = $1 AND sender_id = $2 AND is_read = 0",
                  reader_id, partner_id) ||
      !db.Execute("UPDATE private_conversations SET is_open = 1 WHERE player_id = $1 AND partner_id = $2", reader_id,
                  partner_id)) {
    return StorageError(db);
  }
  return Done{};
}

ApiResult<std::vector<Conversation>> ReadConversations(SqlDatabase& db, std::string_view player_id) {
  std::vector<Conversation> conversations;
  // The left joins keep partners who lack activity or stored values: the first count as last seen
  // when they were created, the others get an empty text.
  SqlStatement rows = db.Query(
      "SELECT c.partner_id, p.display_name, c.last_ms, c.is_open, COALESCE(a.last_seen_ms, p.created_ms),"
      " COALESCE(s.player_values, '') FROM private_conversations c"
      " JOIN players p ON p.player_id = c.partner_id"
      " LEFT JOIN player_activity a ON a.player_id = c.partner_id"
      " LEFT JOIN player_state s ON s.player_id = c.partner_id"
      " WHERE c.player_id = $1 ORDER BY c.last_seq DESC",
      player_id);
  while (rows.Next()) {
    conversations.push_back({rows.Text(0), rows.Text(1), rows.Int(2), rows.Int(3) != 0, rows.Int(4), rows.Text(5)});
  }
  if (!rows.ok()) return StorageError(db);
  return conversations;
}

ApiResult<std::int64_t> CountUnopenedConversations(SqlDatabase& db, std::string_view player_id) {
  return CountOf(
      db, db.Query("SELECT COUNT(*) FROM private_conversations WHERE player_id = $1 AND is_open = 0", player_id));
}

std::vector<std::string> ChatRoomIds(SqlDatabase& db) {
  std::vector<std::string> rooms;
  SqlStatement rows = db.Query("SELECT team_id FROM teams WHERE team_type = $1 ORDER BY team_id", kChatRoomTeamType);
  while (rows.Next()) rooms.push_back(rows.Text(0));
  return rooms;
}

ApiResult<std::vector<RoomMessage>> NewestRoomMessages(SqlDatabase& db, const std::vector<std::string>& rooms,
                                                       int count) {
  // Each room's newest from its own index range, then merged: the rooms' messages together are
  // never read whole.
  std::vector<RoomMessage> messages;
  // A message outside its own room's newest `count` cannot be among the newest `count` of all
  // rooms, so this limit loses nothing.
  for (const std::string& room : rooms) {
    SqlStatement rows = db.Query(
        "SELECT c.message_id, c.from_id, p.display_name, c.message, c.message_seq FROM team_chat c"
        " JOIN players p ON p.player_id = c.from_id"
        " WHERE c.team_id = $1 ORDER BY c.message_seq DESC LIMIT $2",
        room, count);
    while (rows.Next()) {
      messages.push_back({rows.Text(0), room, rows.Text(1), rows.Text(2), rows.Text(3), rows.Int(4)});
    }
    if (!rows.ok()) return StorageError(db);
  }
  std::ranges::sort(messages, [](const RoomMessage& a, const RoomMessage& b) { return a.seq > b.seq; });
  // Three rooms with a count of 50 can bring 150 messages, of which the 50 with the highest
  // sequence numbers remain.
  if (messages.size() > static_cast<std::size_t>(count)) messages.resize(static_cast<std::size_t>(count));
  return messages;
}

ApiResult<std::int64_t> NewestGlobalRoomMessageTime(SqlDatabase& db) {
  std::string room;
  {
    // The block ends this statement before the next query is made, which is why the id is copied
    // into `room`. Of several rooms without a required role, the first by id is taken.
    SqlStatement row =
        db.Query("SELECT team_id FROM teams WHERE team_type = $1 AND required_role = '' ORDER BY team_id LIMIT 1",
                 kChatRoomTeamType);
    if (!row.Next()) {
      // Next() is false on an error as well as without a row. No such room gives 0, as does a room
      // without messages.
      if (!row.ok()) return StorageError(db);
      return std::int64_t{0};
    }
    room = row.Text(0);
  }
  SqlStatement newest =
      db.Query("SELECT when_ms FROM team_chat WHERE team_id = $1 ORDER BY message_seq DESC LIMIT 1", room);
  if (newest.Next()) return newest.Int(0);
  if (!newest.ok()) return StorageError(db);
  return std::int64_t{0};
}

ApiResult<std::optional<std::string>> RoomMessageSender(SqlDatabase& db, std::string_view team_id,
                                                        std::string_view message_id) {
  // Both ids must match, so a message of another room is not found. A failed query is an error,
  // while a missing message is an empty optional.
  SqlStatement row =
      db.Query("SELECT from_id FROM team_chat WHERE message_id = $1 AND team_id = $2", message_id, team_id);
  if (row.Next()) return std::optional<std::string>(row.Text(0));
  if (!row.ok()) return StorageError(db);
  return std::optional<std::string>();
}

ApiStatus DeleteRoomMessage(SqlDatabase& db, std::string_view team_id, std::string_view message_id) {
  // Uses the same two conditions as RoomMessageSender, so the message whose sender was checked is
  // the one deleted.
  if (!db.Execute("DELETE FROM team_chat WHERE message_id = $1 AND team_id = $2", message_id, team_id)) {
    return StorageError(db);
  }
  return Done{};
}

}  // namespace tri
