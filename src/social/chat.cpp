/*
 * Runs the chat window: opening its panels, choosing the room, sending, deleting, and the badge
 * for unread private conversations. The current room is social.Private, which holds the global
 * channel, the club channel or else the other player's id; loading and sending both branch on it.
 * The methods that open a room therefore set it before LoadChatData, which moves the read mark and
 * has the log fetch again. Deleting takes two steps: the log parks the message's ids in TempDelID
 * and TempDelTeam, and OkDel or CancelDel empties them.
 */
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "core/visual_effects.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/engine/utf8.h"
#include "protocol/chat_limits.h"
#include "protocol/document_keys.h"
#include "protocol/event_catalogue.h"

namespace tri {
namespace {

constexpr Color kGlobalLogColour = Rgb(9, 49, 82);
constexpr Color kClubLogColour = Rgb(31, 3, 11);
constexpr Color kPrivatesLogColour = Rgb(3, 32, 22);
constexpr Color kPrivateBadgeGreen = Rgb(0, 152, 68);
// The roster of the club screens is posted with its own text, whatever the input holds.
constexpr int kOwnTextType = 1;

// The panels of the window are shown only while the window is.
bool Shown(const GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
void Flip(GameObject* object) {
  if (object != nullptr) object->SetActive(!object->activeSelf());
}

// The input names whom a message goes to.
void SetPlaceholder(HomeUI& home, const std::string& to) {
  ChatPanels& c = home.social.chat;
  std::string text = home.Traductor("SendTo");
  const std::size_t at = text.find("[User]");
  // The marker is six characters long, hence the 6. A translation without the marker is used
  // unchanged.
  if (at != std::string::npos) text.replace(at, 6, to);
  SetText(c.placeholder, text);
  if (c.ChatMessage != nullptr) c.ChatMessage->placeholder = text;
}

void SetInputInteractable(HomeUI& home, bool interactable) {
  if (InputField* input = home.social.chat.ChatMessage) input->interactable = interactable;
}

// A shown input row offers the club's room only to a member of a club.
void ClubButtonRule(HomeUI& home) {
  if (!Shown(home.social.chat.SendPanel)) return;
  GameObject* button = home.FindObject("ClubChatButton", true);
  if (button == nullptr) return;
  if (Button* b = button->GetComponent<Button>()) b->interactable = !ReadKey(home.prefs(), keys::ClubID).empty();
}

// What the chat button and the club button do before they choose their room: open the window
// when it is closed, close the conversations list over an open one.
void OpenChatWindow(HomeUI& home) {
  ChatPanels& c = home.social.chat;
  // Three cases: with the conversations list over the window only the list closes, a hidden window
  // is opened, and a window already open without the list stays as it is, so that the button just
  // switches the room.
  if (Shown(c.PrivatePanel) && Shown(c.ChatPanel)) {
    Show(c.PrivatePanel, false);
  } else if (!Shown(c.ChatPanel)) {
    Show(c.ChatPanel, true);
    Show(c.PrivatePanel, false);
    // Flip turns the panel's own flag over, so the log and the input row appear here only if they
    // were off while the window was closed. CloseChat leaves both off.
    Flip(c.LogPanel);
    Flip(c.SendPanel);
    // Runs after the flips because the rule skips an input row that is not shown yet.
    ClubButtonRule(home);
  }
}

void SetLogColour(HomeUI& home, Color colour) {
  if (Image* background = home.social.chat.LogBackground) background->color = colour;
}

}  // namespace

void SocialUI::ShowHideChat(bool Admin) {
  HomeUI& home = this->home();
  // With Admin set, AdminC makes the log's fetch read the staff view of several rooms instead of
  // the global room alone, and the input is locked while it is shown.
  social.AdminC = Admin ? std::string(kGlobalChannel) : std::string();
  SetInputInteractable(home, !Admin);
  OpenChatWindow(home);
  if (!Shown(social.chat.ChatPanel)) return;
  social.Private = kGlobalChannel;
  SetPlaceholder(home, home.Traductor("Todos"));
  LoadChatData(true);
}

void SocialUI::AllChats() { ShowHideChat(true); }

void SocialUI::ShowHideClubChat() {
  HomeUI& home = this->home();
  OpenChatWindow(home);
  if (!Shown(social.chat.ChatPanel)) return;
  SetInputInteractable(home, true);
  LoadClubChat();
}

void SocialUI::ShowHidePrivates() {
  HomeUI& home = this->home();
  ChatPanels& c = social.chat;
  // With the window closed, or open with the list showing, the window flips and the log and input
  // row flip along with it. With the window open on a room, the list is merely laid over it.
  if (Shown(c.PrivatePanel) || !Shown(c.ChatPanel)) {
    Flip(c.ChatPanel);
    Show(c.PrivatePanel, true);
    Flip(c.LogPanel);
    Flip(c.SendPanel);
    ClubButtonRule(home);
  } else {
    Show(c.PrivatePanel, true);
  }
  // The press may just have closed the window; then there are no conversations to load.
  if (!Shown(c.ChatPanel)) return;
  SetInputInteractable(home, true);
  LoadPrivates();
}

void SocialUI::LoadPrivates() {
  HomeUI& home = this->home();
  SetLogColour(home, kPrivatesLogColour);
  Show(social.chat.PrivatePanel, true);
  social.StatusFL = "-1";
  if (social.chat.privates) social.chat.privates->OnItemCountChangeRequested(0);
}

void SocialUI::LoadClubChat() {
  HomeUI& home = this->home();
  Show(social.chat.PrivatePanel, false);
  SetPlaceholder(home, ReadKey(home.prefs(), keys::Club));
  social.Private = kClubChannel;
  LoadChatData(true);
}

void SocialUI::LoadAllChat() {
  HomeUI& home = this->home();
  Show(social.chat.PrivatePanel, false);
  SetPlaceholder(home, home.Traductor("Todos"));
  social.Private = kGlobalChannel;
  LoadChatData(true);
}

void SocialUI::LoadPrivatesChat() {
  HomeUI& home = this->home();
  const Text* card_name = social.card.OPName;
  const Text* alias = home.progression.header.AliasName;
  const std::string name = card_name != nullptr ? card_name->text : std::string();
  // Nothing opens when the profile card shows the player's own name, or when no other player's id
  // is known.
  if ((alias != nullptr && name == alias->text) || social.OPID.empty()) return;
  ChatPanels& c = social.chat;
  // The other player's id serves as the channel. It matches neither room constant, so the log's
  // fetch and SendChatMsg both take their private branch.
  social.Private = social.OPID;
  SetPlaceholder(home, name);
  Show(c.PrivatePanel, false);
  Show(c.ChatPanel, true);
  Show(c.LogPanel, true);
  Show(c.SendPanel, true);
  Show(home.progression.profile.ProfilePanel, false);
  LoadChatData(true);
}

void SocialUI::CloseChat() {
  ChatPanels& c = social.chat;
  for (GameObject* panel : {c.ChatPanel, c.PrivatePanel, c.LogPanel, c.SendPanel}) Show(panel, false);
}

void SocialUI::LoadChatData(bool ScrolliT) {
  HomeUI& home = this->home();
  ChatPanels& c = social.chat;
  // A hidden log is not loaded, and its read mark stays put, so messages that were not on screen
  // still count as new.
  if (!Shown(c.LogPanel) || !c.log) return;
  // A room's log marks what it shows as read: the mark moves to just past now, and the rows are
  // told apart against the mark of the previous load.
  if (social.Private == kGlobalChannel) {
    SetLogColour(home, kGlobalLogColour);
    SetText(c.MsgToReadText, "");
    // The old mark must be taken before it is overwritten, because the log compares message times
    // with UltMsg. With a mark of 1000 and the clock at 1600, UltMsg becomes 1000 and 1601 is
    // stored: a message from second 1200 shows as unread now, but not at the next load.
    social.UltMsg = ReadKey(home.prefs(), keys::lastMsg);
    WriteKey(home.prefs(), keys::lastMsg, home.Current() + 1);
  } else if (social.Private == kClubChannel) {
    SetLogColour(home, kClubLogColour);
    SetText(home, "MsgToCReadText", "");
    social.UltCMsg = ReadKey(home.prefs(), keys::lastCMsg);
    WriteKey(home.prefs(), keys::lastCMsg, home.Current() + 1);
  }
  // The argument tells whether to scroll, as 1 or 0, and is no number of rows; the log's fetch
  // keeps it in ToStart.
  c.log->OnItemCountChangeRequested(ScrolliT ? 1 : 0);
}

void SocialUI::LoadNoReadPrivates() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::ListChat2), ErrorReaction::Nothing, [this](const ScriptData& data) {
    int unread = 0;
    for (const ScriptData& conversation : data.GetObjectList(doc_keys::chatList)) {
      // A conversation without the flag counts as unread, just like one where it is false.
      if (!conversation.GetBool(doc_keys::open).value_or(false)) ++unread;
    }
    ShowPrivateBadge(unread);
  });
}

// No value is treated like zero: the number is emptied, the pulse stops and both images turn
// white.
void SocialUI::ShowPrivateBadge(std::optional<int> privates) {
  HomeUI& home = this->home();
  HomeHeader& h = home.progression.header;
  GameObject* button = home.FindObject("PrivateButton", true);
  const bool unread = privates && *privates > 0;
  if (h.MsgToReadPrivateText != nullptr) h.MsgToReadPrivateText->text = unread ? ToText(*privates) : "";
  GUIPingPongEfect* pulse = button != nullptr ? button->GetComponent<GUIPingPongEfect>() : nullptr;
  if (unread) {
    if (pulse != nullptr) pulse->StartPP();
    if (h.MsgToReadPrivateText != nullptr) home.FadeTextToZeroAlpha(1, *h.MsgToReadPrivateText);
  } else if (pulse != nullptr) {
    pulse->StopPP();
  }
  const Color colour = unread ? kPrivateBadgeGreen : kWhite;
  if (button != nullptr) {
    if (Image* image = button->GetComponent<Image>()) image->color = colour;
  }
  if (h.WhisperB != nullptr) h.WhisperB->color = colour;
}

void SocialUI::SendChatMsgB(const std::string& text) { SendChatMsg(text, 0); }

void SocialUI::SendChatMsg(const std::string& text, int type) {
  HomeUI& home = this->home();
  InputField* input = social.chat.ChatMessage;
  const std::string message = type == kOwnTextType ? text : (input != nullptr ? input->text() : std::string());
  // The desktop has no on-screen keyboard whose editing could have been cancelled.
  const std::size_t length = DecodeUtf8(message).size();
  if (length == 0 || length > kMaxChatMessageLength) return;
  // The input is emptied before the backend answers, so a message that is refused does not come
  // back into it.
  if (input != nullptr) input->SetText("");
  // The channel is copied once here, so the choice of branch and the recipient rest on the same
  // value.
  const std::string channel = social.Private;
  if (channel == kGlobalChannel) {
    home.CheckTuto("21");
    home.backend().SendTeamChat(home.settings().globalChatRoomId, message,
                                home.Guarded<BackendReply>([this](const BackendReply& reply) {
                                  if (reply.hasErrors) {
                                    this->home().nointernet();
                                    return;
                                  }
                                  // The sent message is not added to the list by hand; it appears
                                  // through this reload, which also moves the read mark.
                                  LoadChatData(true);
                                }));
  } else if (channel == kClubChannel) {
    home.backend().SendTeamChat(ReadKey(home.prefs(), keys::ClubID), message,
                                home.Guarded<BackendReply>([this](const BackendReply& reply) {
                                  if (reply.hasErrors) {
                                    Log("Chat: the club room refused the message");
                                    return;
                                  }
                                  LoadChatData(true);
                                }));
  } else {
    // A private message goes out as an event addressed by the player's id. Unlike the room
    // branches, its reply only writes to the log and reloads nothing.
    home.SendEvent(BackendEvent(events::ChatToAll2)
                       .SetString(events::kChatToAll2Attributes[0].name, channel)
                       .SetString(events::kChatToAll2Attributes[1].name, message),
                   ErrorReaction::Nothing, [](const ScriptData&) { Log("Registro Guardado"); });
  }
}

void SocialUI::OkDel() {
  HomeUI& home = this->home();
  Show(social.chat.ConfirmDel, false);
  // Both ids are taken and emptied before the check below, so a later confirmation cannot reuse
  // them.
  const std::string id = std::exchange(social.TempDelID, {});
  const std::string team = std::exchange(social.TempDelTeam, {});
  // The pinned notice and the no-chats row, which the privileged role may also pick, are no
  // stored message: there is nothing to delete.
  if (id.empty() || team.empty()) return;
  home.SendEvent(BackendEvent(events::DeleteMsg)
                     .SetString(events::kDeleteMsgAttributes[0].name, id)
                     .SetString(events::kDeleteMsgAttributes[1].name, team),
                 ErrorReaction::NoConnectionMessage, [this](const ScriptData&) {
                   // Asks the list directly instead of going through LoadChatData, so the deleted
                   // row goes without moving the read mark.
                   if (social.chat.log) social.chat.log->OnItemCountChangeRequested(0);
                 });
}

void SocialUI::CancelDel() {
  Show(social.chat.ConfirmDel, false);
  // With the ids emptied, an OkDel that came after this would send nothing.
  social.TempDelID.clear();
  social.TempDelTeam.clear();
}

}  // namespace tri
