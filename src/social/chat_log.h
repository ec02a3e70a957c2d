#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/lists/list_screen.h"

namespace tri {

class Engine;
class HomeUI;
struct Settings;

// The chat channels: the global room and the club's room; any other channel is the player id of
// the other player of a private thread.
inline constexpr std::string_view kGlobalChannel = "ALL";
inline constexpr std::string_view kClubChannel = "Club";
// A room page and the all-rooms view show at most this many rows.
inline constexpr int kChatPageSize = 50;

// One row of the chat log. Changing what the row shows (text, sender line, date line, time)
// flags the row for measuring again, as its height follows its text.
struct ChatMessageModel {
  std::int64_t timestampSec = 0;  // when the record was made; not shown
  std::string FromId;             // the sender, whose card the row opens
  std::string Id;                 // the message id within its room (rooms only)
  std::string parentId;           // the room's team id (rooms only)
  bool IsMine = false;
  bool HasPendingVisualSizeChange = false;
  std::string Translate;  // the machine translation of the text, once asked for
  int ImageIndex = 0;

  const std::string& Text() const { return text_; }
  const std::string& Who() const { return who_; }
  const std::string& Date() const { return date_; }
  std::int64_t When() const { return when_; }  // milliseconds since 1970; 0 when unknown
  void SetText(std::string value) { Assign(text_, std::move(value)); }
  void SetWho(std::string value) { Assign(who_, std::move(value)); }
  void SetDate(std::string value) { Assign(date_, std::move(value)); }
  void SetWhen(std::int64_t value) { Assign(when_, value); }

 private:
  template <typename T>
  void Assign(T& field, T value) {
    if (field == value) return;
    field = std::move(value);
    HasPendingVisualSizeChange = true;
  }
  std::string text_, who_, date_;
  std::int64_t when_ = 0;
};

// A row of the log, found under the row's root. The row keeps its paddings (the root's left and
// right margins) and the bubble's colour as the template had them, to swap the sides of the
// player's own messages.
struct ChatMessageViewsHolder final : RowView {
  void CollectViews() override;
  Text* timeText = nullptr;
  Text* text = nullptr;
  Text* who = nullptr;
  tri::Button* Button = nullptr;
  tri::Button* TransButton = nullptr;
  tri::Button* DelMsg = nullptr;
  tri::Button* Copy = nullptr;
  Image* messageContentPanelImage = nullptr;
  RectOffsets* padding = nullptr;
  float paddingAtIconSide = 0;
  float paddingAtOtherSide = 0;
  Color colorAtInit;
};

// The chat's list parameters; the images are for rows that carry one, which none does yet.
struct MyParamsChat {
  const GameObject* ItemPrefab = nullptr;
  std::vector<std::string> availableChatImages;
};

// The message log of the channel on show: a plain list of rows of varying height. A refresh
// sends its request at once and replaces every row when the reply comes.
class ChatLog final : public ListScreenBase<ChatMessageModel, ChatMessageViewsHolder> {
 public:
  using Model = std::shared_ptr<ChatMessageModel>;

  ChatLog(HomeUI& home, RecycledListView& view);
  void Start();

  void OnReceivedNewModels(int newCount) override;

  // The row buttons.
  void LoadProfile(ChatMessageViewsHolder& row);
  void CopyText(ChatMessageViewsHolder& row);
  void DelMsg(ChatMessageViewsHolder& row);
  void TransMsg(ChatMessageViewsHolder& row);
  // A translation for the row: shown when the row still shows the record it was asked for.
  void OnTranslationReady(const std::string& translation, const std::string& error, ChatMessageViewsHolder& row,
                          const std::weak_ptr<ChatMessageModel>& asked_for);

  // The view changed height: every row is measured again.
  void RebuildLayoutDueToScrollViewSizeChange(float viewport);

  // The rows on show, in order.
  const std::vector<Model>& rows() const { return Data; }

  MyParamsChat Parameters;
  int ToStart = 0;
  std::vector<Model> newModels;

  // How high a row with this text stands, as the layout measures it.
  static float MeasureRow(const ChatMessageModel& model);

 protected:
  void FetchItemModelsFromServer(int count, std::function<void()> onDone) override;
  void UpdateViewsHolder(ChatMessageViewsHolder& row, ChatMessageModel& model) override;
  void ConnectRow(ChatMessageViewsHolder& row) override;
  ChatMessageModel* ModelAt(int index) override;

 private:
  ChatMessageModel* At(const ChatMessageViewsHolder& row);
  void FetchPrivate(const std::string& channel, std::function<void()> onDone);
  void FetchRoom(const std::string& team, bool global, std::function<void()> onDone);
  void FetchAllRooms(std::function<void()> onDone);
  // The row the log shows when a channel has no message.
  Model NoChatsRow() const;
  Model NewRecord() const;
  // The sender line of a room message: its staff tags, the name and ":".
  std::string RoomWho(const std::vector<std::string>& staff, const std::string& name) const;
  bool IsOwnName(const std::string& name) const;

  HomeUI& home_;
  std::vector<Model> Data;
  // How the last reply wants the view placed: at the top, or where it was.
  bool scrollToTop_ = false;
};

// A message's time as its row shows it, `local` ahead of UTC: "7/3 - 09:05".
std::string ChatDateLine(std::int64_t when_ms, std::chrono::minutes local);
// The tags of a room's staff in front of a sender's name: one per entry of `staff` that is the
// name, the administrators' first two entries, the moderators' the rest.
std::string StaffTags(const std::vector<std::string>& staff, const std::string& name);
// The tag of a language room in the all-rooms view; empty for another room.
std::string RoomTag(const Settings& settings, const std::string& room);

// The chat button's unread count after one more message: "1" from nothing, up to "99", then
// "99+". A count that is no number counts as none.
std::string NextUnreadCount(const std::string& shown);

// What a stand-alone message row shows; the scene that holds the row sets it.
class MsgManager final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<MsgManager>(*this); }
  std::string who;  // the sender line, the name and ":"
  std::string msg;
  std::string date;
};

// A message row outside the chat log, over the MsgManager of its object: its texts show the
// manager's once the main controller is there, and its button opens the sender's card.
class MsgUI final : public Component {
 public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<MsgUI>(*this); }

  // Takes the manager of the object and fills the texts in a frame in which the sender line is
  // still empty; the row's object must hold both.
  void Awake(Engine& engine);
  void UpdateText();
  void LoadProfile();

  MsgManager* TManager = nullptr;
  Text* Who = nullptr;
  Text* Msg = nullptr;
  Text* Date = nullptr;
};

// Builds the chat window (hidden) under `root`, the delete confirmation, and the chat buttons
// of the home panel and the administrators' panel.
void BuildChatScreen(GameObject& root, HomeUI& home);

}  // namespace tri
