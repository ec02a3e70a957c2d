#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/api_result.h"
#include "localbackend/server_api.h"

namespace tri {

class SqlDatabase;

// The chat's records besides the rooms' own history (teams.cpp): the private messages between
// two players with each player's list of conversations, and the reads and deletions of room
// messages that the chat's events make. Every call runs in the transaction of its request.

// The team type of the chat rooms: the global room, which every player may join, and the
// administrators' rooms, which admit only the privileged role.
inline constexpr std::string_view kChatRoomTeamType = "ALL";

// --- Private messages ---------------------------------------------------------------------------

struct PrivateMessage {
  std::string senderId;
  std::string senderName;
  std::string message;
  std::int64_t whenMs = 0;
  bool read = false;
};

// Stores a message from `sender_id` to `receiver_id` with both players' conversation rows: the
// sender's is open, the receiver's not until the receiver reads the thread. The message's id.
ApiResult<std::string> StorePrivateMessage(ServerApi& server, std::string_view sender_id, std::string_view receiver_id,
                                           std::string_view message);

// The newest `count` messages between the two players, oldest first.
ApiResult<std::vector<PrivateMessage>> ReadPrivateThread(SqlDatabase& db, std::string_view player_id,
                                                         std::string_view partner_id, int count);

// The reader has read the thread: what the partner sent is read and the reader's conversation
// with the partner is open.
ApiStatus MarkPrivateThreadRead(SqlDatabase& db, std::string_view reader_id, std::string_view partner_id);

struct Conversation {
  std::string partnerId;
  std::string displayName;
  std::int64_t lastMs = 0;
  bool open = false;
  // When the partner was last in the game (his account's making while he never was).
  std::int64_t partnerSeenMs = 0;
  // The partner's player document as stored, "" when he has none.
  std::string partnerValues;
};

// The player's conversations, the one with the newest message first.
ApiResult<std::vector<Conversation>> ReadConversations(SqlDatabase& db, std::string_view player_id);

// How many of the player's conversations hold a message he has not opened.
ApiResult<std::int64_t> CountUnopenedConversations(SqlDatabase& db, std::string_view player_id);

// --- Room messages --------------------------------------------------------------------------------

struct RoomMessage {
  std::string messageId;
  std::string teamId;
  std::string fromId;
  std::string who;
  std::string message;
  std::int64_t seq = 0;
};

// The chat rooms, by team id.
std::vector<std::string> ChatRoomIds(SqlDatabase& db);

// The newest `count` messages of the rooms together, newest first.
ApiResult<std::vector<RoomMessage>> NewestRoomMessages(SqlDatabase& db, const std::vector<std::string>& rooms,
                                                       int count);

// The time (milliseconds) of the newest message of the global room, the one chat room that
// every player may enter; 0 while it has none.
ApiResult<std::int64_t> NewestGlobalRoomMessageTime(SqlDatabase& db);

// The sender of the message `message_id` of the team, or none when the team holds no such message.
ApiResult<std::optional<std::string>> RoomMessageSender(SqlDatabase& db, std::string_view team_id,
                                                        std::string_view message_id);
ApiStatus DeleteRoomMessage(SqlDatabase& db, std::string_view team_id, std::string_view message_id);

}  // namespace tri
