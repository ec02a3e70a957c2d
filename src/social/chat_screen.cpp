/*
 * Builds the chat's windows as a tree of game objects and ties them to the home screen. Each part
 * is created under its parent, hidden where it is a panel, and its address goes into
 * `home.social.chat`, through which the rest of the home screen reaches it. Presses run HomeUI
 * actions, so no chat logic lives here. The message log needs a fixed order: its view first, then
 * the ChatLog over that view, then the row template, and `Start` last.
 */
#include <string>

#include "core/home_ui.h"
#include "home/labels.h"
#include "platform/engine/scene_helpers.h"
#include "social/chat_log.h"
#include "social/friend_list.h"

namespace tri {
namespace {

// The row of the log: the bubble, the date line with its translate button, the text with its
// copy button, and the sender line with the sender's card and the delete button. The root's
// margins are the row's paddings: the wider one on the side of the other players' messages.
GameObject& AddChatRowTemplate(GameObject& list, const HomeUI& home) {
  GameObject& row = AddHidden(list, "ChatRow");
  RectOffsets& padding = row.AddComponent<RectOffsets>();
  // The row view remembers these two values as the template's paddings and swaps the sides for the
  // player's own messages, so a change here moves both kinds of row.
  padding.offsetMin.x = 12;
  padding.offsetMax.x = -72;
  AddImage(row, "MessageContentPanel").color = Rgb(38, 52, 70);
  Text& time = AddText(row, "TimeText");
  AddLabelledButton(time.gameObject(), "TransButton", home, "BtnTranslate");
  Text& text = AddText(row, "Text");
  AddLabelledButton(text.gameObject(), "Copy", home, "BtnCopy");
  Text& who = AddText(row, "Who");
  AddLabelledButton(who.gameObject(), "Button", home, "BtnPlayerCard");
  AddLabelledButton(who.gameObject(), "DelMsg", home, "BtnDelete");
  return row;
}

}  // namespace

void BuildChatScreen(GameObject& root, HomeUI& home) {
  ChatPanels& c = home.social.chat;
  GameObject& chat = AddHidden(root, "ChatPanel");
  chat.AddComponent<Image>();
  c.ChatPanel = &chat;
  AddLabelledButton(chat, "CloseChatButton", home, "Cerrar", home.ButtonAction(&HomeUI::CloseChat));
  AddLabelledButton(chat, "AllChatButton", home, "Todos", home.ButtonAction(&HomeUI::LoadAllChat));
  Button& club =
      AddLabelledButton(chat, "ClubChatButton", home, "ClubTab", home.ButtonAction(&HomeUI::ShowHideClubChat));
  AddText(club.gameObject(), "MsgToCReadText");
  AddLabelledButton(chat, "PrivatesChatButton", home, "BtnPrivateChats", home.ButtonAction(&HomeUI::ShowHidePrivates));

  GameObject& log = AddHidden(chat, "LogPanel");
  c.LogPanel = &log;
  c.LogBackground = &log.AddComponent<Image>();
  GameObject& list = log.AddChild("ChatLog");
  ScrollView& scroll = list.AddComponent<ScrollView>();
  scroll.content = &list.AddChild("Content");
  RecycledListView& view = list.AddComponent<RecycledListView>();
  // The height of a row with an empty text gives the list its item size; real rows are measured by
  // their own text.
  view.itemSize = ChatLog::MeasureRow(ChatMessageModel{});
  // The log is owned by the chat state and keeps references to `home` and the view, so both must
  // outlive it.
  c.log = std::make_unique<ChatLog>(home, view);
  // The template hangs under the list but outside its content, and must be set before `Start`.
  c.log->Parameters.ItemPrefab = &AddChatRowTemplate(list, home);
  c.log->Start();

  GameObject& send = AddHidden(chat, "SendPanel");
  c.SendPanel = &send;
  GameObject& input = send.AddChild("ChatMessage");
  c.ChatMessage = &input.AddComponent<InputField>();
  c.placeholder = &AddText(input, "Placeholder");
  // A lambda, as `SendChatMsgB` takes an argument that a plain member action could not pass.
  AddLabelledButton(send, "SendButton", home, "BtnSend",
                    home.ButtonAction([](HomeUI& h) { h.SendChatMsgB("Button"); }));

  GameObject& privates = AddHidden(chat, "PrivatePanel");
  c.PrivatePanel = &privates;
  c.privates = AddSocialList(privates, "PrivateScroll", home);

  GameObject& confirm = AddHidden(root, "ConfirmDel");
  confirm.AddComponent<Image>();
  c.ConfirmDel = &confirm;
  AddKeyedText(confirm, "ConfirmDelText", home, "ConfirmDelMsg");
  AddLabelledButton(confirm, "OkDelButton", home, "BtnDelete", home.ButtonAction(&HomeUI::OkDel));
  AddLabelledButton(confirm, "CancelDelButton", home, "Cancelar", home.ButtonAction(&HomeUI::CancelDel));

  // The chat button with its unread count, and the two buttons of the private conversations.
  if (GameObject* home_panel = home.scene.HomePanel) {
    Button& button = AddLabelledButton(*home_panel, "ChatButton", home, "BtnChat",
                                       home.ButtonAction([](HomeUI& h) { h.ShowHideChat(false); }));
    c.MsgToReadText = &AddText(button.gameObject(), "MsgToReadText");
  }
  // These objects belong to other parts of the scene: they only gain a button here, and one that
  // is not found is passed over.
  for (const char* name : {"PrivateButton", "WhisperB"}) {
    if (GameObject* object = home.FindObject(name, true)) {
      object->AddComponent<Button>().onClick.Add(home.ButtonAction(&HomeUI::ShowHidePrivates));
    }
  }
  if (GameObject* admin = home.FindObject("AllChatsAdm", true)) {
    AddLabelledButton(*admin, "AllChatsButton", home, "Todos", home.ButtonAction(&HomeUI::AllChats));
  }
}

}  // namespace tri
