/*
 * Fetches the messages of the current chat channel, turns them into records and shows them in
 * recycled rows. A fetch leaves its records in newModels and its scroll choice in scrollToTop_
 * before it calls onDone; OnReceivedNewModels then moves the records into Data and resets the
 * view. Row holders pass from message to message, so the button handlers look up their record by
 * the row's current index when pressed. A record whose text changed carries a flag until
 * UpdateViewsHolder has measured it again. MsgUI, at the end, shows a single message held by a
 * MsgManager.
 */
#include "social/chat_log.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/backend/backend_client.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "protocol/document_keys.h"
#include "protocol/event_catalogue.h"
#include "social/mail_list.h"

namespace tri {
namespace {

constexpr Color kOwnBubble = Rgb(71, 12, 12);
constexpr Color kUnreadBubble = Rgb(0, 152, 68);
constexpr const char* kAdminTag = "<b><color=#C92240>Admin</color></b> - ";
constexpr const char* kModTag = "<b><color=#c98f22>Mod</color></b> - ";
constexpr const char* kNoticeWho = "Vorlani Info:";
// The first two staff names are the administrators, the others the moderators.
constexpr std::size_t kAdministratorCount = 2;

// The layout of a row: its sender and date lines, then its text wrapped at this many
// characters a line.
constexpr float kChatRowChrome = 64;
constexpr float kChatLineHeight = 26;
constexpr std::size_t kChatCharactersPerLine = 38;

std::string RoomTagText(std::string_view room) { return "<b><color=#42B97C>" + std::string(room) + "</color></b> - "; }

std::string Upper(std::string text) {
  // Works byte by byte. The cast matters because toupper is undefined for negative values, which
  // the bytes of accented UTF-8 letters can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// The local offset is added before the time is split into day and clock, so the date turns at
// local midnight. Day and month are not padded, hours and minutes are: 0 ms gives "1/1 - 01:00"
// with an offset of 60 minutes and "31/12 - 23:30" with one of -30, since floor also rounds down
// before 1970.
std::string ChatDateLine(std::int64_t when_ms, std::chrono::minutes local) {
  const auto shown = std::chrono::floor<std::chrono::minutes>(UtcTime{std::chrono::milliseconds{when_ms}}) + local;
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(shown)};
  const std::chrono::hh_mm_ss clock{shown - std::chrono::floor<std::chrono::days>(shown)};
  auto two = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return std::to_string(static_cast<unsigned>(day.day())) + "/" + std::to_string(static_cast<unsigned>(day.month())) +
         " - " + two(clock.hours().count()) + ":" + two(clock.minutes().count());
}

std::string StaffTags(const std::vector<std::string>& staff, const std::string& name) {
  std::string tags;
  for (std::size_t k = 0; k < staff.size(); ++k) {
    // Tags are put in front of those already found, so a name at positions 0 and 3 reads Mod
    // first, then Admin. A name that is not listed gets an empty string.
    if (staff[k] == name) tags = (k < kAdministratorCount ? kAdminTag : kModTag) + tags;
  }
  return tags;
}

std::string RoomTag(const Settings& settings, const std::string& room) {
  if (room.empty()) return {};
  if (room == settings.globalChatRoomId) return RoomTagText("ESP");
  static constexpr const char* kLanguageRooms[] = {"ENG", "FRA", "POR"};
  // Stops at the shorter of the two lists, so surplus room ids get no tag. The second id in the
  // settings, for example, reads "FRA".
  for (std::size_t i = 0; i < settings.adminChatRoomIds.size() && i < std::size(kLanguageRooms); ++i) {
    if (room == settings.adminChatRoomIds[i]) return RoomTagText(kLanguageRooms[i]);
  }
  return {};
}

void ChatMessageViewsHolder::CollectViews() {
  timeText = Find<tri::Text>("TimeText");
  text = Find<tri::Text>("Text");
  who = Find<tri::Text>("Who");
  Button = Find<tri::Button>("Who/Button");
  TransButton = Find<tri::Button>("TimeText/TransButton");
  DelMsg = Find<tri::Button>("Who/DelMsg");
  Copy = Find<tri::Button>("Text/Copy");
  messageContentPanelImage = Find<Image>("MessageContentPanel");
  padding = root != nullptr ? root->GetComponent<RectOffsets>() : nullptr;
  if (padding != nullptr) {
    // The right inset is stored as a negative offset, so it is negated here and again when a row
    // is written. With offsets 20 and -80 the icon side is 80 and the other side 20: an own
    // message keeps 20 left and 80 right, anyone else's is mirrored to 80 and 20.
    paddingAtIconSide = -padding->offsetMax.x;
    paddingAtOtherSide = padding->offsetMin.x;
  }
  // Must be read before the first message is shown, because UpdateViewsHolder paints over it. It
  // is the colour that messages already read go back to.
  if (messageContentPanelImage != nullptr) colorAtInit = messageContentPanelImage->color;
}

ChatLog::ChatLog(HomeUI& home, RecycledListView& view)
    : ListScreenBase(home.engine(), view, FetchTiming::Direct), home_(home) {}

void ChatLog::Start() { view_.Start(engine_, *this, Parameters.ItemPrefab); }

// Gives null for an index outside Data, which a row may still hold after the log has shrunk; the
// button handlers check for it.
ChatMessageModel* ChatLog::ModelAt(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return nullptr;
  return Data[static_cast<std::size_t>(index)].get();
}

ChatMessageModel* ChatLog::At(const ChatMessageViewsHolder& row) { return ModelAt(row.ItemIndex); }

ChatLog::Model ChatLog::NewRecord() const {
  auto model = std::make_shared<ChatMessageModel>();
  model->timestampSec = ToUnixSeconds(home_.engine().clock().Now());
  return model;
}

ChatLog::Model ChatLog::NoChatsRow() const {
  Model row = NewRecord();
  row->SetText(Upper(home_.Traductor("NoChats")));
  return row;
}

// Ownership goes by the name shown in the header, not by an id. Without that widget no message
// counts as the player's own.
bool ChatLog::IsOwnName(const std::string& name) const {
  const Text* alias = home_.progression.header.AliasName;
  return alias != nullptr && name == alias->text;
}

std::string ChatLog::RoomWho(const std::vector<std::string>& staff, const std::string& name) const {
  return StaffTags(staff, name) + name + ":";
}

void ChatLog::FetchItemModelsFromServer(int count, std::function<void()> onDone) {
  ToStart = count;
  const std::string channel = home_.social.Private;
  if (channel == kClubChannel) {
    const std::string club = ReadKey(home_.prefs(), keys::ClubID);
    // Without a club there is no room to ask for, so the no-chats row is delivered at once and
    // onDone runs inside this call.
    if (club.empty()) {
      newModels = {NoChatsRow()};
      scrollToTop_ = !home_.flags.isNewMsg;
      onDone();
      return;
    }
    FetchRoom(club, false, std::move(onDone));
  } else if (channel == kGlobalChannel) {
    if (home_.social.AdminC == kGlobalChannel) {
      FetchAllRooms(std::move(onDone));
    } else {
      FetchRoom(home_.settings().globalChatRoomId, true, std::move(onDone));
    }
  } else {
    FetchPrivate(channel, std::move(onDone));
  }
}

// The channel is the other player's id. It goes out with the request and is captured for the
// reply, because social.Private may have changed by the time the answer arrives.
void ChatLog::FetchPrivate(const std::string& channel, std::function<void()> onDone) {
  home_.SendEvent(
      BackendEvent(events::PrivateChats2).SetString(events::kPrivateChats2Attributes[0].name, channel),
      ErrorReaction::Nothing, [this, channel, onDone = std::move(onDone)](const ScriptData& data) {
        const std::string own_id = home_.player.lvUI.value_or("");
        const std::string read_tail = " - " + home_.Traductor("Read");
        std::vector<Model> rows;
        for (const ScriptData& entry : data.GetObjectList(doc_keys::chatList)) {
          Model row = NewRecord();
          const std::string who = entry.GetString(doc_keys::who).value_or("");
          row->SetWho(who + ":");
          row->SetText(entry.GetString(doc_keys::message).value_or(""));
          row->SetWhen(entry.GetLong(doc_keys::when).value_or(0));
          row->IsMine = IsOwnName(who);
          const std::string date =
              ChatDateLine(row->When(), LocalOffsetAt(UtcTime{std::chrono::milliseconds{row->When()}}));
          // Just the player's own messages tell whether they were read, by a tail after the date,
          // as in "5/3 - 09:07 - Read".
          row->SetDate(row->IsMine && entry.GetBool(doc_keys::read).value_or(false) ? date + read_tail : date);
          // The profile button opens whatever id stands here, so it has to match the sender on
          // both sides of the conversation.
          row->FromId = row->IsMine ? own_id : channel;
          rows.push_back(std::move(row));
        }
        // The conversation is shown in the opposite order to the one it arrives in.
        std::reverse(rows.begin(), rows.end());
        if (rows.empty()) rows.push_back(NoChatsRow());
        newModels = std::move(rows);
        scrollToTop_ = false;
        onDone();
        // With the conversations list out of sight, reading this conversation may have changed the
        // unread count, so the old number is cleared and a new one requested.
        if (home_.social.chat.PrivatePanel == nullptr || !home_.social.chat.PrivatePanel->activeInHierarchy()) {
          SetText(home_.progression.header.MsgToReadPrivateText, "");
          home_.LoadNoReadPrivates();
        }
      });
}

void ChatLog::FetchRoom(const std::string& team, bool global, std::function<void()> onDone) {
  // Staff tags are looked up for the global room alone; with an empty list, RoomWho returns the
  // plain name and a colon.
  std::vector<std::string> staff =
      global ? home_.config.LAdm.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
  home_.backend().TeamChatList(
      team, kChatPageSize, std::nullopt,
      home_.Guarded<TeamChatListReply>(
          [this, team, global, staff = std::move(staff), onDone = std::move(onDone)](const TeamChatListReply& reply) {
            // A failed reply stops before newModels is touched, so Data keeps the rows it had.
            if (reply.hasErrors) return;
            std::vector<Model> rows;
            const std::string notice = global ? home_.config.Chat_Notice.value_or("") : std::string();
            if (!notice.empty()) {
              Model pinned = NewRecord();
              pinned->SetWho(kNoticeWho);
              pinned->SetText(notice);
              rows.push_back(std::move(pinned));
            }
            for (const ChatEntry& message : reply.messages) {
              // The pinned notice takes up one place of the page: with a notice, at most
              // kChatPageSize - 1 messages follow it.
              if (global && rows.size() >= static_cast<std::size_t>(kChatPageSize)) break;
              Model row = NewRecord();
              // The message id and its team are what the delete event needs later; DelMsg copies
              // both from the record.
              row->Id = message.messageId;
              row->parentId = team;
              row->SetWho(RoomWho(staff, message.who));
              row->FromId = message.fromId;
              row->SetText(message.message);
              // The time is kept in milliseconds beside the date text, because the unread colour
              // is worked out from it.
              row->SetWhen(message.when);
              row->SetDate(ChatDateLine(message.when, LocalOffsetAt(UtcTime{std::chrono::milliseconds{message.when}})));
              row->IsMine = IsOwnName(message.who);
              rows.push_back(std::move(row));
            }
            if (rows.empty()) rows.push_back(NoChatsRow());
            newModels = std::move(rows);
            scrollToTop_ = !home_.flags.isNewMsg;
            onDone();
          }));
}

// Reads several rooms in one reply, so each record keeps its own parentId for deleting, where
// FetchRoom can use one team for the whole list.
void ChatLog::FetchAllRooms(std::function<void()> onDone) {
  std::vector<std::string> staff = home_.config.LAdm.value_or(std::vector<std::string>{});
  home_.SendEvent(BackendEvent(events::AllChats), ErrorReaction::Nothing,
                  [this, staff = std::move(staff), onDone = std::move(onDone)](const ScriptData& data) {
                    std::vector<Model> rows;
                    for (const ScriptData& entry : data.GetObjectList(doc_keys::Chats)) {
                      if (rows.size() >= static_cast<std::size_t>(kChatPageSize)) break;
                      Model row = NewRecord();
                      const std::string who = entry.GetString(doc_keys::who).value_or("");
                      row->Id = entry.GetString(doc_keys::id).value_or("");
                      row->parentId = entry.GetString(doc_keys::parentId).value_or("");
                      row->FromId = entry.GetString(doc_keys::fromId).value_or("");
                      // The room tag comes before the staff tag: a message of the first staff name
                      // in the global room begins with ESP, then Admin, then the name.
                      row->SetWho(RoomTag(home_.settings(), row->parentId) + RoomWho(staff, who));
                      row->SetText(entry.GetString(doc_keys::message).value_or(""));
                      row->IsMine = IsOwnName(who);
                      rows.push_back(std::move(row));
                    }
                    if (rows.empty()) rows.push_back(NoChatsRow());
                    newModels = std::move(rows);
                    scrollToTop_ = !home_.flags.isNewMsg;
                    onDone();
                  });
}

void ChatLog::OnReceivedNewModels(int /*newCount*/) {
  // The view is started with the first delivery of records, and later ones reuse it.
  if (!view_.started()) Start();
  // Data has to be replaced before the view is reset, because the rows find their records in it by
  // index.
  Data = std::move(newModels);
  newModels.clear();
  totalitems = static_cast<int>(Data.size());
  view_.ResetItems(totalitems);
  if (scrollToTop_) view_.ScrollTo(0);
  if (OnItemsUpdated.Count() > 0) OnItemsUpdated.Invoke();
}

// Estimates the height by counting lines of 38 code points over the text on show, translated or
// not. 38 characters make one line and 64 + 26 = 90; a 39th starts a second line and gives 116, as
// does "a", a line break and "b".
float ChatLog::MeasureRow(const ChatMessageModel& model) {
  const std::string& shown = model.Translate.empty() ? model.Text() : model.Translate;
  std::size_t lines = 0;
  std::size_t in_line = 0;
  for (char32_t c : DecodeUtf8(shown)) {
    if (c == U'\n' || in_line == kChatCharactersPerLine) {
      ++lines;
      in_line = 0;
      // A line break takes up no character of the next line, and after exactly 38 characters it
      // starts one new line, not two.
      if (c == U'\n') continue;
    }
    ++in_line;
  }
  return kChatRowChrome + kChatLineHeight * static_cast<float>(lines + 1);
}

void ChatLog::UpdateViewsHolder(ChatMessageViewsHolder& row, ChatMessageModel& model) {
  SetText(row.timeText, model.Date());
  SetText(row.who, model.Who());
  SetText(row.text, model.Translate.empty() ? model.Text() : model.Translate);
  Show(row.TransButton, model.Translate.empty());
  const std::string& channel = home_.social.Private;
  const bool room = channel == kGlobalChannel || channel == kClubChannel;
  bool deletable = false;
  // A recycled row still carries the look of its last message, so colour, paddings and the delete
  // button are worked out afresh and written whichever case applies.
  Color bubble = row.colorAtInit;
  float left = row.paddingAtIconSide, right = row.paddingAtOtherSide;
  if (model.IsMine) {
    bubble = kOwnBubble;
    left = row.paddingAtOtherSide;
    right = row.paddingAtIconSide;
    deletable = room;
  } else {
    // The read marks are in seconds and message times in milliseconds, hence the factor. Private
    // conversations have no such mark, so their rows keep the initial colour.
    const bool unread = (channel == kGlobalChannel && model.When() > home_.social.UltMsg * 1000) ||
                        (channel == kClubChannel && model.When() > home_.social.UltCMsg * 1000);
    if (unread) bubble = kUnreadBubble;
  }
  // The privileged role may delete other players' messages too, but just in the two rooms; private
  // rows offer no deletion.
  if (room && home_.IsPrivileged()) deletable = true;
  Show(row.DelMsg, deletable);
  if (row.messageContentPanelImage != nullptr) row.messageContentPanelImage->color = bubble;
  if (row.padding != nullptr) {
    row.padding->offsetMin.x = left;
    row.padding->offsetMax.x = -right;
  }
  // Rows of varying height: a row whose text changed is measured again, and the list lays the
  // rows after it out anew in the next frame.
  if (model.HasPendingVisualSizeChange) {
    view_.ReportItemSize(row.ItemIndex, MeasureRow(model));
    // Cleared once the height is reported, otherwise each further update of the row would report
    // it again.
    model.HasPendingVisualSizeChange = false;
  }
}

void ChatLog::RebuildLayoutDueToScrollViewSizeChange(float viewport) {
  // The flags are set before the refresh so that visible rows are measured during it. The other
  // records keep theirs until a row shows them.
  for (const Model& model : Data) model->HasPendingVisualSizeChange = true;
  view_.SetViewportSize(viewport);
  view_.RefreshVisible();
}

void ChatLog::ConnectRow(ChatMessageViewsHolder& row) {
  ChatMessageViewsHolder* target = &row;
  auto wire = [&](tri::Button* button, void (ChatLog::*action)(ChatMessageViewsHolder&)) {
    // The handler captures the row holder rather than a message, because one holder shows many
    // messages in turn; At finds the current one when the button is pressed.
    if (button != nullptr) button->onClick.Add([this, target, action] { (this->*action)(*target); });
  };
  wire(row.Button, &ChatLog::LoadProfile);
  wire(row.Copy, &ChatLog::CopyText);
  wire(row.DelMsg, &ChatLog::DelMsg);
  wire(row.TransButton, &ChatLog::TransMsg);
}

void ChatLog::LoadProfile(ChatMessageViewsHolder& row) {
  if (ChatMessageModel* model = At(row)) home_.LoadProfile(model->FromId);
}

void ChatLog::CopyText(ChatMessageViewsHolder& row) {
  ChatMessageModel* model = At(row);
  if (model == nullptr) return;
  // Copies the original text, even while the row shows a translation.
  home_.engine().app().clipboard = model->Text();
  home_.OpenAdInfo(home_.Traductor("Copy"), 3);
}

void ChatLog::DelMsg(ChatMessageViewsHolder& row) {
  ChatMessageModel* model = At(row);
  if (model == nullptr) return;
  // Nothing is deleted yet: the ids wait here until OkDel sends them or CancelDel clears them.
  home_.social.TempDelID = model->Id;
  home_.social.TempDelTeam = model->parentId;
  Show(home_.social.chat.ConfirmDel, true);
}

void ChatLog::TransMsg(ChatMessageViewsHolder& row) {
  const int index = row.ItemIndex;
  if (index < 0 || static_cast<std::size_t>(index) >= Data.size()) return;
  // Held weakly, so a pending translation does not keep a record alive after the log has been read
  // again.
  std::weak_ptr<ChatMessageModel> asked_for = Data[static_cast<std::size_t>(index)];
  ChatMessageViewsHolder* target = &row;
  // The translator may answer inside the call; the row is shown in a later frame either way, and
  // only while the log that asked still exists.
  home_.texts().TranslateChat(
      asked_for.lock()->Text(), home_.GetLangCode(),
      [this, target, asked_for, alive = view_.gameObject().aliveToken()](std::string translation) {
        engine_.Post([this, target, asked_for, alive, translation = std::move(translation)] {
          if (!alive.expired()) OnTranslationReady(translation, {}, *target, asked_for);
        });
      });
}

void ChatLog::OnTranslationReady(const std::string& translation, const std::string& error, ChatMessageViewsHolder& row,
                                 const std::weak_ptr<ChatMessageModel>& asked_for) {
  if (!error.empty()) {
    Log("Chat: no translation: " + error);
    return;
  }
  if (translation.empty()) return;
  ChatMessageModel* model = At(row);
  // The row may have scrolled on to another message, or the log been read again, while the
  // translation was on its way: it belongs to the record it was asked for, or to none.
  const std::shared_ptr<ChatMessageModel> record = asked_for.lock();
  if (model == nullptr || record.get() != model) return;
  model->Translate = translation;
  // The translation may wrap to a different number of lines. The flag must be set before the
  // update below, which measures the row and clears it.
  model->HasPendingVisualSizeChange = true;
  UpdateViewsHolder(row, *model);
}

void MsgUI::Awake(Engine& engine) {
  TManager = gameObject().GetComponent<MsgManager>();
  // Tries at each update until the sender's text is filled in; from then on the check fails and
  // the widget is left alone.
  engine.AddUpdate(gameObject(), [this](double) {
    if (HomeUI::instance != nullptr && Who != nullptr && Who->text.empty()) UpdateText();
  });
}

void MsgUI::UpdateText() {
  if (TManager == nullptr) return;
  // The widgets carry no alignment of their own: the player's own row reads as any other.
  SetText(Who, TManager->who);
  SetText(Msg, TManager->msg);
  SetText(Date, TManager->date);
}

void MsgUI::LoadProfile() {
  if (TManager == nullptr || HomeUI::instance == nullptr) return;
  std::string name = TManager->who;
  // The sender's name may be stored with its colon, so "Ana:" becomes "Ana". The profile is
  // requested by name here, whereas ChatLog passes the sender's id.
  std::erase(name, ':');
  HomeUI::instance->LoadProfile(name);
}

}  // namespace tri
