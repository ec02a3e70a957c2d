/*
 * Drives the chat window against a scripted backend: room and private logs, sending, deletion,
 * translation and pushed messages. A test scripts the replies, calls a HomeUI method or clicks a
 * button, then runs frames so that the replies reach the ChatLog, whose records the row views
 * show. social.Private selects the channel that sending follows: ALL for the global room, Club for
 * the club room, or a player's id for a private thread. The prefs hold the club id and a read mark
 * each for the global and the club room.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "protocol/event_catalogue.h"
#include "social/chat_log.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = ScriptedBackend::Json;

// The ids of the global room and kEngRoom differ only in the last digit, so a check of teamId or
// parentId has to compare the whole id.
constexpr const char* kGlobalRoom = "5f3a9c1e7b2d4a6f8e0c1b3d";
constexpr const char* kEngRoom = "5f3a9c1e7b2d4a6f8e0c1b3e";
constexpr const char* kClub = "c1ub00000000000000000001";
// 2026-01-01 10:00:00 UTC.
constexpr std::int64_t kTen = 1'767'261'600;
const Color kGreen = Rgb(0, 152, 68);

// when is in milliseconds, unlike kTen. The braces evaluate left to right, so who is copied into
// the sender id before it is moved into the name; building the id after the move would read a
// moved-from string.
ChatEntry Message(std::string id, std::string who, std::string text, std::int64_t when = 0) {
  return ChatEntry{std::move(id), "id-" + who, std::move(who), std::move(text), when};
}

class Chat : public HomeFixture {
 protected:
  Chat() {
    settings.globalChatRoomId = kGlobalRoom;
    // kEngRoom comes first in this list, and the all-rooms view tags its rows ENG. A player has
    // the privileged role when IsHappy equals the code below.
    settings.adminChatRoomIds = {kEngRoom, "5f3a9c1e7b2d4a6f8e0c1b3f", "5f3a9c1e7b2d4a6f8e0c1b40"};
    settings.privilegedRoleCode = "4817";
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"NoChats", "No messages yet"},
                                                                    {"Read", "Read"},
                                                                    {"Todos", "Everyone"},
                                                                    {"SendTo", "Message to [User]"},
                                                                    {"Copy", "Copied"}}) {
      texts.Set(key, "English", text);
    }
  }

  // Fixes the clock at kTen, the player's id at me-1 and the alias at Me. Requests made while the
  // home screen started are dropped last, so each test counts only its own.
  HomeUI& Start() {
    HomeUI& home = StartHome();
    LoadPlayer(home, UtcTime{std::chrono::seconds{kTen}});
    home.player.lvUI = "me-1";
    home.progression.header.AliasName->text = "Me";
    backend.ClearRequests();
    return home;
  }

  ChatLog& Log(HomeUI& home) { return *home.social.chat.log; }
  std::vector<std::string> Whos(HomeUI& home) {
    std::vector<std::string> whos;
    for (const auto& row : Log(home).rows()) whos.push_back(row->Who());
    return whos;
  }
  // The row view on screen for an index.
  ChatMessageViewsHolder& Row(HomeUI& home, int index) {
    RowView* row = Log(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "row " << index << " is not in sight";
    return static_cast<ChatMessageViewsHolder&>(*row);
  }
  // Opens the chat on the global room with these messages (newest first, as the backend sends).
  void OpenGlobal(HomeUI& home, const std::vector<ChatEntry>& messages) {
    // Scripted first, because opening the window reads the room; the two frames bring the reply in
    // and lay out the rows.
    backend.ReplyTeamChatList(messages);
    home.ShowHideChat(false);
    Frames(2);
  }
};

TEST(ChatLines, DateLineIsDayMonthAndClockInLocalTime) {
  // 1,767,258,300 s is 55 minutes before kTen, hence 09:05. Day and month have no leading zero,
  // while the clock has.
  EXPECT_EQ(ChatDateLine(1'767'258'300'000, std::chrono::minutes{0}), "1/1 - 09:05");
  // 7 March 08:05 UTC, on a device an hour ahead.
  EXPECT_EQ(ChatDateLine(1'772'870'700'000, std::chrono::minutes{60}), "7/3 - 09:05");
  // One second before midnight UTC on 31 December; the added hour gives 00:59 on 1 January.
  EXPECT_EQ(ChatDateLine(1'767'225'599'000, std::chrono::minutes{60}), "1/1 - 00:59") << "the day follows the offset";
}

TEST(ChatLines, UnreadCountCountsOnAndCapsAt99) {
  struct Case {
    std::string shown;
    int pushes;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"7", 3, "10"},
                                         {"", 1, "1"},
                                         {"+1", 1, "2"},
                                         {"95", 10, "99+"},
                                         {"98", 1, "99"},
                                         {"98", 2, "99+"},
                                         {"99+", 1, "99+"},
                                         {"many", 1, "1"},
                                         {"3x", 1, "1"},
                                         {"99999999999999999999", 1, "1"}}) {
    std::string shown = c.shown;
    // Pushes are applied one at a time: 95 becomes 99 after four, 99+ on the fifth, and stays
    // there. A plus sign in front is accepted, but text that is not a whole number restarts at 1,
    // as does a number too large to hold.
    for (int i = 0; i < c.pushes; ++i) shown = NextUnreadCount(shown);
    EXPECT_EQ(shown, c.expected) << "\"" << c.shown << "\" and " << c.pushes;
  }
}

TEST_F(Chat, GlobalRoomShowsTheNoticeFirstWithinFiftyRowsAndStaffTags) {
  HomeUI& home = Start();
  // The position in the list decides the tag: the first name is Admin, the third and fourth are
  // Mod. Alias1 stands first and fourth and so carries both tags below.
  home.config.LAdm = std::vector<std::string>{"Alias1", "Alias2", "Alias3", "Alias1"};
  home.config.Chat_Notice = "Be kind";
  std::vector<ChatEntry> fifty;
  // Fifty messages and the notice make 51, so p49, the oldest, is dropped.
  for (int i = 0; i < 50; ++i) fifty.push_back(Message("m" + std::to_string(i), "p" + std::to_string(i), "hi"));
  OpenGlobal(home, fifty);

  const RecordedRequest* read = backend.LastRequest("TeamChatList");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->arguments.GetString("teamId"), kGlobalRoom);
  EXPECT_EQ(read->arguments.GetInt("entryCount"), 50);
  std::vector<std::string> whos = Whos(home);
  ASSERT_EQ(whos.size(), 50u);
  EXPECT_EQ(whos.front(), "Vorlani Info:");
  EXPECT_EQ(Log(home).rows().front()->Text(), "Be kind");
  EXPECT_EQ(whos.back(), "p48:") << "the notice counts in the fifty";
  EXPECT_EQ(Log(home).rows()[1]->parentId, kGlobalRoom);

  backend.ReplyTeamChatList({Message("a", "Alias3", "x"), Message("b", "Alias1", "y"), Message("c", "Me", "z")});
  home.LoadAllChat();
  Frames(2);
  EXPECT_EQ(Whos(home),
            (std::vector<std::string>{
                "Vorlani Info:", "<b><color=#c98f22>Mod</color></b> - Alias3:",
                "<b><color=#c98f22>Mod</color></b> - <b><color=#C92240>Admin</color></b> - Alias1:", "Me:"}));
  // The row's sender id is id-Me, not the player's me-1, so it is the name that marks it as the
  // player's own.
  EXPECT_TRUE(Log(home).rows()[3]->IsMine);

  home.config.Chat_Notice = "";
  backend.ReplyTeamChatList(fifty);
  home.LoadAllChat();
  Frames(2);
  EXPECT_EQ(Whos(home).size(), 50u);
  EXPECT_EQ(Whos(home).front(), "p0:");

  // An empty room still gets one row: the NoChats text in capitals, with no sender id.
  backend.ReplyTeamChatList({});
  home.LoadAllChat();
  Frames(2);
  ASSERT_EQ(Log(home).rows().size(), 1u);
  EXPECT_EQ(Log(home).rows()[0]->Text(), "NO MESSAGES YET");
  EXPECT_EQ(Log(home).rows()[0]->FromId, "");
}

TEST_F(Chat, RoomMarksMoveToJustPastTheLoadAndTellUnreadRows) {
  HomeUI& home = Start();
  OpenGlobal(home, {});
  // The mark is stored in seconds, one past the clock at the load. UltMsg holds the mark from
  // before it, here 0, because the rows must be judged by the previous visit and not by the mark
  // just written.
  EXPECT_EQ(ReadKey(prefs, keys::lastMsg), kTen + 1);
  EXPECT_EQ(home.social.UltMsg, 0);

  // The mark kTen + 1 is compared in milliseconds: a message counts as unread from 1 ms beyond
  // (kTen + 1) * 1000.
  backend.ReplyTeamChatList(
      {Message("new", "Ann", "later", (kTen + 1) * 1000 + 1), Message("old", "Ann", "same second", (kTen + 1) * 1000)});
  home.LoadAllChat();
  Frames(2);
  EXPECT_EQ(home.social.UltMsg, kTen + 1);
  EXPECT_EQ(Row(home, 0).messageContentPanelImage->color, kGreen) << "one millisecond past the mark";
  EXPECT_EQ(Row(home, 1).messageContentPanelImage->color, Row(home, 1).colorAtInit) << "exactly at the mark";
  EXPECT_FALSE(Row(home, 0).DelMsg->gameObject().activeSelf());

  // The club room keeps its own mark and colours nothing by the global one.
  WriteKey(prefs, keys::ClubID, std::string(kClub));
  // With the club mark at kTen - 100 both messages are newer, yet only Bob's turns green; the
  // player's own is left uncoloured.
  WriteKey(prefs, keys::lastCMsg, std::int64_t{kTen - 100});
  backend.ReplyTeamChatList(
      {Message("c1", "Bob", "hey", (kTen - 50) * 1000), Message("c0", "Me", "mine", kTen * 1000)});
  home.LoadClubChat();
  Frames(2);
  EXPECT_EQ(backend.LastRequest("TeamChatList")->arguments.GetString("teamId"), kClub);
  EXPECT_EQ(home.social.UltCMsg, kTen - 100);
  EXPECT_EQ(ReadKey(prefs, keys::lastCMsg), kTen + 1);
  EXPECT_EQ(Row(home, 0).messageContentPanelImage->color, kGreen);
  EXPECT_TRUE(Row(home, 1).DelMsg->gameObject().activeSelf()) << "an own room message can be deleted";
  EXPECT_NE(Row(home, 1).messageContentPanelImage->color, kGreen);
}

TEST_F(Chat, ClubRoomWithoutAClubShowsNoChatsWithoutARequest) {
  HomeUI& home = Start();
  home.ShowHideClubChat();
  Frames(2);
  // The channel switches to the club although the prefs hold no club id; the load then stops
  // before the request and shows the empty-room row.
  EXPECT_EQ(home.social.Private, "Club");
  EXPECT_EQ(backend.Count("TeamChatList"), 0);
  ASSERT_EQ(Log(home).rows().size(), 1u);
  EXPECT_EQ(Log(home).rows()[0]->Text(), "NO MESSAGES YET");
  EXPECT_FALSE(home.FindObject("ClubChatButton", true)->GetComponent<Button>()->interactable);
}

TEST_F(Chat, PrivateThreadIsShownNewestFirstWithReadMarksOnOwnRows) {
  HomeUI& home = Start();
  home.social.OPID = "ann-7";
  home.social.card.OPName->text = "Ann";
  // The backend sends the thread oldest first: A at 09:05, B at 09:06, C at 09:07. The log
  // reverses it, so row 0 is C. The entries name only the sender, and the log fills in the ids
  // from OPID and lvUI.
  backend.Reply(events::PrivateChats2.key,
                {{"chatList",
                  {{{"who", "Ann"}, {"message", "A"}, {"when", 1'767'258'300'000}, {"read", true}},
                   {{"who", "Me"}, {"message", "B"}, {"when", 1'767'258'360'000}, {"read", false}},
                   {{"who", "Me"}, {"message", "C"}, {"when", 1'767'258'420'000}, {"read", true}}}}});
  backend.Reply(events::ListChat2.key, {{"chatList", {{{"friendId", "ann-7"}, {"open", true}}}}});
  home.LoadPrivatesChat();
  Frames(3);

  EXPECT_EQ(backend.LastRequest(events::PrivateChats2.key)->Text("Player"), "ann-7");
  const auto& rows = Log(home).rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Text(), "C");
  EXPECT_EQ(rows[2]->Text(), "A");
  // The mark needs both an own row and read being true: C has both, B lacks the second and A the
  // first.
  EXPECT_TRUE(rows[0]->Date().ends_with(" - Read"));
  EXPECT_FALSE(rows[1]->Date().ends_with(" - Read")) << "not read yet";
  EXPECT_FALSE(rows[2]->Date().ends_with(" - Read")) << "the other player's row carries no mark";
  EXPECT_EQ(rows[0]->FromId, "me-1");
  EXPECT_EQ(rows[2]->FromId, "ann-7");
  EXPECT_EQ(rows[2]->Who(), "Ann:");
  EXPECT_FALSE(Row(home, 0).DelMsg->gameObject().activeSelf()) << "no deletion in a private thread";
  EXPECT_EQ(home.social.chat.placeholder->text, "Message to Ann");
  EXPECT_EQ(backend.Count(events::ListChat2.key), 1) << "the unread conversations are counted again";
  EXPECT_EQ(ReadKey(prefs, keys::lastMsg), 0) << "a thread moves no room mark";

  // The player's own card opens nothing.
  backend.ClearRequests();
  // The window is closed first, so that a panel still open from Ann's thread cannot pass for a new
  // one. The name on the card, equal to the player's alias, then stops the load.
  home.CloseChat();
  home.social.card.OPName->text = "Me";
  home.LoadPrivatesChat();
  Frames(2);
  EXPECT_FALSE(Shown("ChatPanel"));
  EXPECT_EQ(backend.requests().size(), 0u);
}

TEST_F(Chat, AllRoomsViewTagsEachRoomForThePrivilegedRole) {
  HomeUI& home = Start();
  home.player.IsHappy = "4817";
  home.config.LAdm = std::vector<std::string>{"Alias1", "Alias2", "Alias3"};
  // This view uses its own request, and each entry's parentId gives the room tag: kEngRoom is ENG,
  // the global room ESP, and the unlisted room gets none. The room tag stands before the staff
  // tag.
  backend.Reply(events::AllChats.key,
                {{"Chats",
                  {{{"who", "Alias1"}, {"id", "m1"}, {"parentId", kEngRoom}, {"fromId", "a1"}, {"message", "hello"}},
                   {{"who", "Zed"}, {"id", "m2"}, {"parentId", kGlobalRoom}, {"fromId", "z"}, {"message", "hola"}},
                   {{"who", "Kim"}, {"id", "m3"}, {"parentId", "other"}, {"fromId", "k"}, {"message", "x"}}}}});
  home.AllChats();
  Frames(2);
  EXPECT_EQ(backend.Count("TeamChatList"), 0);
  EXPECT_EQ(Whos(home), (std::vector<std::string>{
                            "<b><color=#42B97C>ENG</color></b> - <b><color=#C92240>Admin</color></b> - Alias1:",
                            "<b><color=#42B97C>ESP</color></b> - Zed:", "Kim:"}));
  EXPECT_EQ(Log(home).rows()[0]->parentId, kEngRoom);
  EXPECT_TRUE(Row(home, 1).DelMsg->gameObject().activeSelf()) << "the privileged role deletes any room message";
  EXPECT_FALSE(home.social.chat.ChatMessage->interactable);
}

TEST_F(Chat, SwitchesFromEachPanelState) {
  HomeUI& home = Start();
  ChatPanels& c = home.social.chat;
  // In order: window, conversation list, log, input bar. activeInHierarchy is used because a child
  // of a closed window may keep its own active flag, yet must read as closed here.
  auto state = [&] {
    return std::vector<bool>{c.ChatPanel->activeInHierarchy(), c.PrivatePanel->activeInHierarchy(),
                             c.LogPanel->activeInHierarchy(), c.SendPanel->activeInHierarchy()};
  };
  const std::vector<bool> log_open{true, false, true, true}, list_open{true, true, true, true},
      closed{false, false, false, false};

  home.ShowHideChat(false);
  EXPECT_EQ(state(), log_open);
  EXPECT_EQ(home.social.Private, "ALL");
  // Switching to another room keeps the window open; only the channel changes.
  home.ShowHideClubChat();
  EXPECT_EQ(state(), log_open);
  EXPECT_EQ(home.social.Private, "Club");
  home.ShowHideChat(false);
  EXPECT_EQ(state(), log_open) << "the chat button switches rooms without closing the window";
  EXPECT_EQ(home.social.Private, "ALL");

  home.ShowHidePrivates();
  EXPECT_EQ(state(), list_open);
  EXPECT_EQ(home.social.StatusFL, "-1");
  home.ShowHideChat(false);
  EXPECT_EQ(state(), log_open) << "over the list, the chat button only closes the list";
  home.ShowHidePrivates();
  home.ShowHideClubChat();
  EXPECT_EQ(state(), log_open);
  // The first press opens the list over the log; the second finds it open and closes the whole
  // window, not just the list.
  home.ShowHidePrivates();
  home.ShowHidePrivates();
  EXPECT_EQ(state(), closed) << "pressed over the list, it closes the window";

  home.ShowHidePrivates();
  EXPECT_EQ(state(), list_open) << "from a closed window it opens on the list";
  home.CloseChat();
  EXPECT_EQ(state(), closed);
}

TEST_F(Chat, SendingGoesToTheChannelOnShow) {
  HomeUI& home = Start();
  OpenGlobal(home, {});
  InputField& input = *home.social.chat.ChatMessage;
  backend.ClearRequests();

  home.SendChatMsgB("Button");
  EXPECT_EQ(backend.requests().size(), 0u) << "an empty input sends nothing";
  // One character over the limit of 512.
  input.SetText(std::string(513, 'x'));
  home.SendChatMsgB("Button");
  EXPECT_EQ(backend.requests().size(), 0u);
  EXPECT_EQ(input.text().size(), 513u) << "a text too long stays in the input";
  // 512 characters of two bytes each are within the limit.
  std::string long_text;
  // The letter takes two bytes in UTF-8, so the text is 1,024 bytes long; a limit counted in bytes
  // would refuse it.
  for (int i = 0; i < 512; ++i) long_text += "é";
  input.SetText(long_text);
  // One press needs two replies: the post and the read of the room that follows it.
  backend.Reply("SendTeamChat");
  backend.ReplyTeamChatList({});
  home.SendChatMsgB("Button");
  Frames(2);
  ASSERT_EQ(backend.Count("SendTeamChat"), 1);
  EXPECT_EQ(backend.LastRequest("SendTeamChat")->arguments.GetString("teamId"), kGlobalRoom);
  EXPECT_EQ(input.text(), "");
  EXPECT_EQ(backend.Count("TeamChatList"), 1) << "the room is read again after the post";

  // The club roster posts its own text to the club room and still empties the input.
  WriteKey(prefs, keys::ClubID, std::string(kClub));
  input.SetText("draft");
  // Setting Private redirects the channel without opening the room. The text passed to SendChatMsg
  // is sent, not the draft, which is lost.
  home.social.Private = "Club";
  backend.Reply("SendTeamChat");
  backend.ReplyTeamChatList({});
  home.SendChatMsg("the roster", 1);
  Frames(2);
  EXPECT_EQ(backend.LastRequest("SendTeamChat")->arguments.GetString("teamId"), kClub);
  EXPECT_EQ(backend.LastRequest("SendTeamChat")->arguments.GetString("message"), "the roster");
  EXPECT_EQ(input.text(), "");

  home.social.Private = "ann-7";
  input.SetText("psst");
  backend.Reply(events::ChatToAll2.key);
  home.SendChatMsgB("Button");
  Frames(2);
  const RecordedRequest* sent = backend.LastRequest(events::ChatToAll2.key);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Text("Player"), "ann-7");
  EXPECT_EQ(sent->Text("Message"), "psst");
  EXPECT_EQ(backend.Count(events::PrivateChats2.key), 0) << "the thread is not read again";

  // A refused post to the global room tells the player.
  home.social.Private = "ALL";
  input.SetText("again");
  backend.ReplyError("SendTeamChat");
  home.SendChatMsgB("Button");
  Frames(2);
  EXPECT_TRUE(Shown("BackPanel"));
}

TEST_F(Chat, DeletionIsConfirmedOrCancelledAndAlwaysForgotten) {
  HomeUI& home = Start();
  OpenGlobal(home, {Message("m9", "Me", "oops")});
  // The click stores the row's message id and room in TempDelID and TempDelTeam until the player
  // decides. Both ways out must empty them, or a later confirmation could act on a message picked
  // earlier.
  Row(home, 0).DelMsg->Click();
  EXPECT_TRUE(Shown("ConfirmDel"));
  EXPECT_EQ(home.social.TempDelID, "m9");
  home.CancelDel();
  EXPECT_FALSE(Shown("ConfirmDel"));
  EXPECT_EQ(home.social.TempDelID, "");
  EXPECT_EQ(home.social.TempDelTeam, "");

  Row(home, 0).DelMsg->Click();
  backend.Reply(events::DeleteMsg.key);
  backend.ReplyTeamChatList({});
  home.OkDel();
  Frames(2);
  const RecordedRequest* deleted = backend.LastRequest(events::DeleteMsg.key);
  ASSERT_NE(deleted, nullptr);
  EXPECT_EQ(deleted->Text("id"), "m9");
  EXPECT_EQ(deleted->Text("teamId"), kGlobalRoom);
  EXPECT_EQ(home.social.TempDelID, "");
  EXPECT_EQ(Log(home).rows()[0]->Text(), "NO MESSAGES YET") << "the log is read again";

  // The no-chats row, which only the privileged role can pick, holds no message to delete.
  home.player.IsHappy = "4817";
  // The role changed after the row was drawn, so the visible rows are bound again to show the
  // delete button.
  Log(home).view().RefreshVisible();
  Row(home, 0).DelMsg->Click();
  home.OkDel();
  Frames(2);
  // Still 1, from the earlier deletion: OkDel sends nothing for a row without a message.
  EXPECT_EQ(backend.Count(events::DeleteMsg.key), 1);
}

TEST_F(Chat, CopyTakesTheTextAsSentAndTranslationsBelongToTheirRecord) {
  HomeUI& home = Start();
  // Answers at once, with brackets that tell the translation from the original. Copy must still
  // give hola, the text as sent.
  texts.SetTranslator([](const std::string& text, const std::string&, std::function<void(std::string)> done) {
    done("[" + text + "]");
  });
  OpenGlobal(home, {Message("m1", "Ann", "hola")});
  Row(home, 0).TransButton->Click();
  Frames(1);
  EXPECT_EQ(Row(home, 0).text->text, "[hola]");
  EXPECT_FALSE(Row(home, 0).TransButton->gameObject().activeSelf());
  Row(home, 0).Copy->Click();
  EXPECT_EQ(engine.app().clipboard, "hola");

  // A translation that arrives after the log was read again belongs to no row of it.
  std::function<void(std::string)> pending;
  // Keeps the callback instead of calling it, so the test can answer after the log has been
  // replaced.
  texts.SetTranslator([&](const std::string&, const std::string&, std::function<void(std::string)> done) {
    pending = std::move(done);
  });
  backend.ReplyTeamChatList({Message("m2", "Bob", "bonjour")});
  home.LoadAllChat();
  Frames(2);
  // Bob's row asks for the translation, and the reload then puts Cid's row in the same place. The
  // late answer must not reach that row; writing by row index would put [bonjour] over ciao.
  Row(home, 0).TransButton->Click();
  backend.ReplyTeamChatList({Message("m3", "Cid", "ciao")});
  home.LoadAllChat();
  Frames(2);
  ASSERT_TRUE(pending);
  pending("[bonjour]");
  Frames(1);
  EXPECT_EQ(Row(home, 0).text->text, "ciao");
  EXPECT_EQ(Log(home).rows()[0]->Translate, "");
}

TEST_F(Chat, TeamPushesCountWhileClosedAndReloadWhileOpen) {
  HomeUI& home = Start();
  Text& count = *home.social.chat.MsgToReadText;
  count.text = "7";
  // Each club push raises the count by one, from 7 to 10. With the window closed nothing is read,
  // hence no requests.
  for (int i = 0; i < 3; ++i) backend.PushTeamChatMessage(TeamChatMessage{kClub, "CLUB", {}});
  backend.PushTeamChatMessage(TeamChatMessage{kGlobalRoom, "ALL", {}});
  Frames(2);
  EXPECT_EQ(count.text, "10") << "the global room's pushes are not counted";
  EXPECT_EQ(backend.requests().size(), 0u);

  std::vector<ChatEntry> page;
  for (int i = 0; i < 30; ++i) page.push_back(Message("m" + std::to_string(i), "Ann", "x"));
  OpenGlobal(home, page);
  EXPECT_EQ(count.text, "");
  Log(home).view().ScrollBy(300);
  const float scrolled = Log(home).view().scrollOffset();
  ASSERT_GT(scrolled, 0);
  // The new message lands on top, above the scrolled part. The push alone triggers the read, which
  // must keep the offset instead of jumping back to the newest row.
  page.insert(page.begin(), Message("new", "Bob", "y"));
  backend.ReplyTeamChatList(page);
  backend.PushTeamChatMessage(TeamChatMessage{kClub, "CLUB", {}});
  Frames(2);
  EXPECT_TRUE(home.flags.isNewMsg);
  EXPECT_EQ(Log(home).rows().size(), 31u) << "the open log is read again";
  EXPECT_EQ(Log(home).view().scrollOffset(), scrolled);
}

TEST_F(Chat, ScriptPushesByCodeAndState) {
  HomeUI& home = Start();
  // Until isStart is set these codes are ignored: skiplog stays false and no request goes out.
  home.flags.isStart = false;
  backend.PushScriptMessage("FinishEvent");
  backend.PushScriptMessage("NewData");
  Frames(2);
  EXPECT_FALSE(home.flags.skiplog) << "before the state is loaded";
  EXPECT_EQ(backend.requests().size(), 0u);
  home.flags.isStart = true;

  backend.PushScriptMessage("friendRequestMessage");
  backend.PushScriptMessage("SomethingElse");
  Frames(2);
  EXPECT_TRUE(home.social.ForceLoadMail);
  EXPECT_TRUE(home.progression.NotiFriend->activeSelf());
  EXPECT_TRUE(Find("NotiHome")->activeSelf());

  // A private message while the chat is closed: the unread count and the green button.
  backend.Reply(events::ListChat2.key, {{"chatList", {{{"open", false}}, {{"open", false}}, {{"open", true}}}}});
  backend.PushScriptMessage("privateMessage", {{"from", "ann-7"}});
  Frames(3);
  EXPECT_EQ(home.progression.header.MsgToReadPrivateText->text, "2");
  EXPECT_EQ(home.progression.header.WhisperB->color, kGreen);

  // With the sender's thread open the thread is read again; from another player, the count.
  home.social.OPID = "ann-7";
  home.social.card.OPName->text = "Ann";
  backend.Reply(events::PrivateChats2.key, {{"chatList", Json::array()}});
  backend.Reply(events::ListChat2.key, {{"chatList", Json::array()}});
  home.LoadPrivatesChat();
  Frames(3);
  // Dropped again after the thread was opened, so the counts below come from the push alone.
  backend.ClearRequests();
  backend.Reply(events::PrivateChats2.key, {{"chatList", Json::array()}});
  backend.Reply(events::ListChat2.key, {{"chatList", Json::array()}});
  backend.PushScriptMessage("privateMessage", {{"from", "ann-7"}});
  Frames(3);
  EXPECT_EQ(backend.Count(events::PrivateChats2.key), 1);
  EXPECT_EQ(home.progression.header.WhisperB->color, kWhite) << "the count of none cleared the button";
  backend.ClearRequests();
  // bob-2 is not the player whose thread is open, so only the conversation list is read: one
  // unread, hence 1.
  backend.Reply(events::ListChat2.key, {{"chatList", {{{"open", false}}}}});
  backend.PushScriptMessage("privateMessage", {{"from", "bob-2"}});
  Frames(3);
  EXPECT_EQ(backend.Count(events::PrivateChats2.key), 0);
  EXPECT_EQ(home.progression.header.MsgToReadPrivateText->text, "1");

  // With the conversations list on show it is read again as well.
  home.ShowHidePrivates();
  backend.ClearRequests();
  backend.Reply(events::ListChat2.key, {{"chatList", Json::array()}});
  backend.PushScriptMessage("privateMessage", {{"from", "ann-7"}});
  Frames(3);
  EXPECT_EQ(backend.Count(events::PrivateChats2.key), 0);
  // The opening's own read of the list (a frame after it), the push's unread count and the list's
  // read again.
  EXPECT_EQ(backend.Count(events::ListChat2.key), 3);

  // This code asks the app to quit, so it is pushed last.
  backend.PushScriptMessage("NewNotice");
  Frames(1);
  EXPECT_TRUE(engine.app().quitRequested());
}

// A refused read leaves the log, the counts and the badge as they were, without a word.
TEST_F(Chat, RefusedReadsKeepWhatTheChatShowed) {
  HomeUI& home = Start();
  // The role and the club id let the cases reach their requests; without a club, for one, the club
  // room would show its empty row and ask for nothing.
  home.player.IsHappy = "4817";
  WriteKey(prefs, keys::ClubID, std::string(kClub));
  OpenGlobal(home, {Message("m1", "Ann", "hola")});
  Text& privates = *home.progression.header.MsgToReadPrivateText;
  privates.text = "3";
  home.progression.header.WhisperB->color = kGreen;
  struct Case {
    const char* what;
    std::string_view refused;
    std::function<void()> read;
  };
  const std::vector<Case> cases{
      {"global room", "TeamChatList", [&] { home.LoadAllChat(); }},
      {"club room", "TeamChatList", [&] { home.LoadClubChat(); }},
      {"all rooms", events::AllChats.key,
       [&] {
         // AdminC turns LoadAllChat into the all-rooms read. It is cleared afterwards so that
         // later cases are not affected.
         home.social.AdminC = "ALL";
         home.LoadAllChat();
         home.social.AdminC.clear();
       }},
      {"private thread", events::PrivateChats2.key,
       [&] {
         home.social.Private = "ann-7";
         home.LoadChatData(true);
       }},
      {"conversations", events::ListChat2.key, [&] { home.LoadNoReadPrivates(); }},
  };
  // The cases share one log and one set of counts, so each refusal must leave the state that the
  // next one checks.
  for (const Case& c : cases) {
    backend.ClearRequests();
    backend.ReplyError(c.refused);
    c.read();
    Frames(3);
    // Proves that the request went out once; an unchanged log would mean nothing if the load had
    // stopped earlier.
    EXPECT_EQ(backend.Count(c.refused), 1) << c.what;
    ASSERT_EQ(Log(home).rows().size(), 1u) << c.what;
    EXPECT_EQ(Log(home).rows()[0]->Text(), "hola") << c.what;
    EXPECT_EQ(Row(home, 0).text->text, "hola") << c.what;
    EXPECT_EQ(privates.text, "3") << c.what;
    EXPECT_EQ(home.progression.header.WhisperB->color, kGreen) << c.what;
    EXPECT_FALSE(Shown("BackPanel")) << c.what;
  }
}

// Only a refused post to the global room and a refused deletion tell the player; the club room
// and a private thread drop theirs, the input emptied either way.
TEST_F(Chat, RefusedPostsAndDeletionsByChannel) {
  HomeUI& home = Start();
  WriteKey(prefs, keys::ClubID, std::string(kClub));
  OpenGlobal(home, {Message("m9", "Me", "oops")});
  InputField& input = *home.social.chat.ChatMessage;
  struct Case {
    const char* channel;
    std::string_view refused;
    bool told;
  };
  for (const Case& c : std::vector<Case>{
           {"Club", "SendTeamChat", false}, {"ann-7", events::ChatToAll2.key, false}, {"ALL", "SendTeamChat", true}}) {
    // The panel is hidden and the requests are dropped for each case, so the result belongs to
    // this channel alone.
    home.scene.BackPanel->SetActive(false);
    home.social.Private = c.channel;
    backend.ClearRequests();
    backend.ReplyError(c.refused);
    input.SetText("hello");
    home.SendChatMsgB("Button");
    Frames(2);
    EXPECT_EQ(backend.Count(c.refused), 1) << c.channel;
    EXPECT_EQ(input.text(), "") << c.channel;
    EXPECT_EQ(Shown("BackPanel"), c.told) << c.channel;
    EXPECT_EQ(backend.Count("TeamChatList") + backend.Count(events::PrivateChats2.key), 0)
        << c.channel << ": nothing is read again";
  }

  home.scene.BackPanel->SetActive(false);
  home.social.Private = "ALL";
  // Refused posts cause no reload, so row 0 is still m9.
  Row(home, 0).DelMsg->Click();
  backend.ClearRequests();
  backend.ReplyError(events::DeleteMsg.key);
  home.OkDel();
  Frames(2);
  EXPECT_EQ(backend.Count(events::DeleteMsg.key), 1);
  EXPECT_TRUE(Shown("BackPanel"));
  EXPECT_FALSE(Shown("ConfirmDel"));
  // Forgotten even on refusal: to try again, the player has to click the row's button once more.
  EXPECT_EQ(home.social.TempDelID, "");
  EXPECT_EQ(home.social.TempDelTeam, "");
  EXPECT_EQ(backend.Count("TeamChatList"), 0);
  EXPECT_EQ(Log(home).rows()[0]->Text(), "oops");
}

// The pinned notice and the no-chats row name no sender: their card button opens nothing.
TEST_F(Chat, RowsWithoutASenderOpenNoCard) {
  HomeUI& home = Start();
  home.config.Chat_Notice = "Be kind";
  OpenGlobal(home, {Message("m1", "Ann", "hola")});
  backend.ClearRequests();
  Row(home, 0).Button->Click();
  Frames(1);
  EXPECT_EQ(backend.requests().size(), 0u);
  Row(home, 1).Button->Click();
  Frames(1);
  ASSERT_EQ(backend.Count(events::Profile3.key), 1);
  // A log row opens the card by the sender's id, although the field is called Name; the
  // stand-alone row in the next test sends the name instead.
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text("Name"), "id-Ann");
}

// A message row the scene holds outside the log shows what its manager holds once, and opens
// the card of the name on its sender line.
TEST_F(Chat, AStandAloneRowShowsItsManagersMessageAndOpensTheSendersCard) {
  Start();
  GameObject& object = engine.activeScene()->Add("MsgRow");
  MsgManager& manager = object.AddComponent<MsgManager>();
  manager.who = "Ann:";
  manager.msg = "hola";
  manager.date = "1/1 - 09:05";
  MsgUI& row = object.AddComponent<MsgUI>();
  row.Who = &AddText(object, "Who");
  row.Msg = &AddText(object, "Msg");
  row.Date = &AddText(object, "Date");
  // Awake is called by hand; the frame after it copies the manager's texts into the row.
  row.Awake(engine);
  Frames(1);
  EXPECT_EQ(row.Who->text, "Ann:");
  EXPECT_EQ(row.Msg->text, "hola");
  EXPECT_EQ(row.Date->text, "1/1 - 09:05");
  // A sender already on show is the sign that the row was written, so later changes in the manager
  // are not copied.
  manager.msg = "changed";
  Frames(1);
  EXPECT_EQ(row.Msg->text, "hola") << "a row that shows a sender is not written again";

  backend.ClearRequests();
  // The colon belongs to the sender line, so it is cut off before the name is sent.
  row.LoadProfile();
  Frames(1);
  ASSERT_EQ(backend.Count(events::Profile3.key), 1);
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text("Name"), "Ann");
}

}  // namespace
}  // namespace tri::test
