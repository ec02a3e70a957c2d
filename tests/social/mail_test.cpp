/*
 * Follows a mail from the backend's document to what the player sees and receives: the row's text,
 * colour and buttons, the cached list and its refresh, and the claims, deletes and energy gifts.
 * Open() scripts a mailbox, forces a load and steps frames until the rows exist; a test then
 * scripts the reply to an action, clicks and steps again. The "Mails" of such a reply take the
 * place of the cached list. The rewards of a currency or item claim come from the slots of the
 * mail as it was cached, so these replies may leave them out.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"
#include "protocol/events/social.h"
#include "shop/equipment.h"
#include "social/mail_list.h"
#include "support/dates.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

using Json = nlohmann::ordered_json;

// Fixed clock of the home and the usual arrival time of the mails, which keeps days left and cache
// age exact.
const UtcTime kNow = Date(2026, 3, 10, 12);

// A mail document as the backend sends it, with every slot empty unless given.
Json MailDoc(const std::string& id, const std::string& kind, const std::string& tpl, UtcTime arrival,
             Json fields = Json::object()) {
  // The mail's own id is nested under "_id", while "IDMail" holds the number of its template. The
  // claim and delete requests use the name "IDMail" differently: there it carries the mail's id.
  // Kind, status and the open mark are texts, and "Time" is a number of milliseconds.
  Json doc{{"_id", {{"$oid", id}}},
           {"IDMail", tpl},
           {"Type", kind},
           {"Status", "0"},
           {"Open", "0"},
           {"Info", ""},
           {"Msg", ""},
           {"FromID", ""},
           {"Temp", "3"},
           {"CodeTemp", ""},
           {"Time", ToUnixMillis(arrival)}};
  // Eight reward slots, each a pair of type code and amount: PT1 "2" with PV1 "500" is 500 coins.
  // A "0" in both means an empty slot.
  for (int k = 1; k <= 8; ++k) {
    doc["PT" + std::to_string(k)] = "0";
    doc["PV" + std::to_string(k)] = "0";
  }
  // Comes last so that the given fields replace the defaults, slots included.
  for (auto& [key, value] : fields.items()) doc[key] = value;
  return doc;
}

class MailTest : public HomeFixture {
 protected:
  // The number after "Mail" is the template a document names in "IDMail", with "Mail0" as the text
  // of the empty mailbox. The words in brackets are filled from the document's fields when a row
  // is built.
  MailTest() {
    for (const auto& [key, text] :
         std::initializer_list<std::pair<const char*, const char*>>{{"Mail0", "Nothing here"},
                                                                    {"Mail1", "[User] asks [Code]"},
                                                                    {"Mail5", "Event:"},
                                                                    {"Mail6", "Season:"},
                                                                    {"Mail7", "Trial [NTrial] place [Pos] for [User]"},
                                                                    {"Mail9", "Record [Record] in [Trial] of [Flag]"},
                                                                    {"Mail15", "Pack [Type]"},
                                                                    {"Mail16", "Tutorial [Tutorial] done"},
                                                                    {"Mail17", "Sponsor"},
                                                                    {"Mail28", "Club pay"},
                                                                    {"Mail29", "[Club] came [Pos]"},
                                                                    {"Mail30", "[Cat] place [Pos]"},
                                                                    {"Mail31", "Code [Code]"},
                                                                    {"Mail34", "New piece"},
                                                                    {"Mail99", "Unknown [User]"},
                                                                    {"Recibes", "you get"},
                                                                    {"con", "with"},
                                                                    {"Puntos2", "Points"},
                                                                    {"And", "and"},
                                                                    {"Trial12", "Sprint"},
                                                                    {"Tutorial4", "Train"},
                                                                    {"Small", "small"},
                                                                    {"Isotonic", "isotonic"},
                                                                    {"Categoria", "Category"},
                                                                    {"Category2", "Elite"},
                                                                    {"Sub23", "U23 "},
                                                                    {"Attr3", "Run"},
                                                                    {"TrainC", "Trainings"},
                                                                    {"RestantesDias", "Left:"},
                                                                    {"dias", " days"},
                                                                    {"Premio", "Prize"},
                                                                    {"Salario", "Salary"},
                                                                    {"LimitOut", "Storage full"},
                                                                    {"LimitEOut", "Equipment full"},
                                                                    {"ClaimAMsg", "All claimed"},
                                                                    {"Mail3", "[User] sent you energy"},
                                                                    {"AllFriends", "All friends"}}) {
      texts.Set(key, "English", text);
    }
  }

  // Opens the mailbox with the given mails, starting the home on the first call and reusing it
  // afterwards. References returned by repeated calls in a test therefore name the same object,
  // and each call sets the coins back to "0", so amounts granted earlier do not carry over.
  HomeUI& Open(const std::vector<Json>& mails) {
    HomeUI& home = HomeUI::instance != nullptr ? *HomeUI::instance : StartHome();
    LoadPlayer(home, kNow);
    home.player.lvFlag = "es";
    home.player.lvCoins = "0";
    home.caches.itemdata = ScriptData(Json{{"Item1", "0"}});
    home.social.mailScroll->view().SetViewportSize(5000);
    backend.Reply(events::LoadMail2.key, {{"Mails", mails}});
    // Without the force, a second Open() in the same test would be served from the cache, which is
    // valid for an hour, and would not show the new mails.
    home.social.ForceLoadMail = true;
    home.openmail();
    Frames(3);
    return home;
  }
  MailScroll& List(HomeUI& home) { return *home.social.mailScroll; }
  // The cast relies on this list building its rows as MyItemViewsHolderMail. Rows are looked up
  // again after a reload rather than kept.
  MyItemViewsHolderMail& Row(HomeUI& home, int index) {
    RowView* row = List(home).view().RowViewAt(index);
    EXPECT_NE(row, nullptr) << "no row shows index " << index;
    return static_cast<MyItemViewsHolderMail&>(*row);
  }
  // Looks at the widget's own flag and treats null as hidden. Declaring it here hides the
  // fixture's Shown() that takes a name, so tests that check by name have to write
  // HomeFixture::Shown.
  static bool Shown(const Component* widget) { return widget != nullptr && widget->gameObject().activeSelf(); }
  static void Click(Button* button) {
    // ASSERT_NE leaves only this function when it fails, so the test that called Click() goes on
    // and its later checks fail as well.
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
  }
};

// Does the steps of Open() by hand, because here the load must stay unanswered for the placeholder
// to be seen. The second half uses Open() and expects the mail of two hours ago below the one that
// just arrived, although the reply lists it first.
TEST_F(MailTest, TheFirstOpeningShowsThePlaceholderAtOnceThenTheRowsNewestFirst) {
  HomeUI& home = StartHome();
  LoadPlayer(home, kNow);
  home.social.mailScroll->view().SetViewportSize(5000);
  backend.NeverReply(events::LoadMail2.key);
  home.openmail();
  Frame();
  EXPECT_TRUE(home.social.MailPanel->activeSelf());
  EXPECT_EQ(backend.Count(events::LoadMail2.key), 1);
  MyItemViewsHolderMail& placeholder = Row(home, 0);
  EXPECT_EQ(placeholder.Msg->text, "Nothing here");
  EXPECT_EQ(placeholder.Restante->text, "");
  for (const Button* button : {placeholder.Go, placeholder.Claim, placeholder.Delete}) EXPECT_FALSE(Shown(button));
  EXPECT_EQ(placeholder.Icono->sprite, "Kesu/Botones/Icono-Sobre-Cerrado");

  HomeUI& loaded = Open({MailDoc("a", "1", "1", kNow - std::chrono::hours(2)), MailDoc("b", "2", "9", kNow)});
  EXPECT_EQ(List(loaded).totalitems, 2);
  EXPECT_EQ(Row(loaded, 0).Msg->text, "Record  in Trial of es") << "the newest first";
  // The stamp is kept in milliseconds and lies one second after kNow.
  EXPECT_EQ(ReadKey(prefs, keys::lastMail), ToUnixSeconds(kNow) * 1000 + 1000);
}

// Reopening reads the backend only when forced or when the stamp is over an hour old. The stamp is
// kNow plus one second, so 59 minutes later it is 58 min 59 s old and the cache serves, while 61
// min 1 s later it is 61 minutes old and a request goes out.
TEST_F(MailTest, TheCacheServesWithinTheHourUnlessForcedOrStale) {
  HomeUI& home = Open({MailDoc("a", "2", "16", kNow, {{"Info", "4"}})});
  ASSERT_EQ(backend.Count(events::LoadMail2.key), 1);
  struct Case {
    const char* name;
    std::chrono::seconds later;
    bool force;
    int requests;
  };
  for (const Case& c :
       {Case{"within the hour", std::chrono::minutes(59), false, 0}, Case{"forced", std::chrono::seconds(0), true, 1},
        Case{"past the hour", std::chrono::minutes(61) + std::chrono::seconds(1), false, 1}}) {
    SCOPED_TRACE(c.name);
    const int before = backend.Count(events::LoadMail2.key);
    home.STime = kNow + c.later;
    home.social.ForceLoadMail = c.force;
    // Scripted in every pass, also where no request is expected, so the count of requests alone
    // tells whether the backend was asked.
    backend.Reply(events::LoadMail2.key, {{"Mails", {MailDoc("a", "2", "16", kNow, {{"Info", "4"}})}}});
    home.closemail();
    home.openmail();
    Frames(5);
    EXPECT_EQ(backend.Count(events::LoadMail2.key) - before, c.requests);
    EXPECT_EQ(Row(home, 0).Msg->text, "Tutorial Train done") << "rows from the cache at once";
    // The force lasts for one opening; if it stayed set, the cache would be bypassed from then on.
    EXPECT_FALSE(home.social.ForceLoadMail);
    // A pass that loads may move the stamp, so it is put back for the next one to measure its age
    // from the same moment.
    WriteKey(prefs, keys::lastMail, ToUnixSeconds(kNow) * 1000 + 1000);
  }
}

TEST_F(MailTest, AnEmptyListShowsThePlaceholderAndDisablesBothBulkButtons) {
  HomeUI& home = Open({MailDoc("a", "2", "16", kNow), MailDoc("b", "1", "1", kNow)});
  EXPECT_TRUE(home.social.ClaimAllEnergyB->interactable);
  EXPECT_TRUE(home.social.DeleteAllMailB->interactable);
  backend.Reply(events::DeleteAllMail2.key, {{"Mails", Json::array()}});
  home.DeleteAllMail();
  Frames(2);
  // The placeholder counts as an item, so an empty mailbox has a total of 1, the same as one mail.
  // The text of row 0 tells the two apart.
  EXPECT_EQ(List(home).totalitems, 1);
  EXPECT_EQ(Row(home, 0).Msg->text, "Nothing here");
  EXPECT_FALSE(home.social.ClaimAllEnergyB->interactable);
  EXPECT_FALSE(home.social.DeleteAllMailB->interactable);
}

TEST_F(MailTest, RowsTakeTheirTextColourAndButtonsFromKindAndTemplate) {
  // Shared by the templates for results: 5, 6, 7, 29 and 30.
  const Color green = Rgb(91, 184, 79);
  // One mail with the look expected of it. Kind "1" offers Go and the kinds "2" and "3" offer
  // Claim, whereas text and colour depend on the template.
  struct Case {
    const char* name;
    Json doc;
    std::string text;
    Color color;
    bool go, claim;
  };
  // The template decides how a field is read. In 9, Info "12" is both the number and the end of
  // the key "Trial12", which reads "Sprint"; in 7, FromID fills both the place and the user. In
  // 30, Msg "2" with an Info gives "Category2", Msg "3" without one gives "Attr3", and Msg "7"
  // replaces the word "Category" by the text of "TrainC". [With] reads "you get" in 5 and "with"
  // in 6.
  const std::vector<Case> cases = {
      {"notice", MailDoc("n", "1", "1", kNow, {{"FromID", "Ana"}, {"Msg", "XY"}}), "Ana asks XY", Rgb(128, 1, 18), true,
       false},
      {"event result", MailDoc("e", "2", "5", kNow, {{"Msg", "2[Pos][With] 99 [Points] [And] 190 [Fans]"}}),
       "Event: 2º Pos. you get 99 Points and 190 Fans", green, false, true},
      {"season points", MailDoc("s", "2", "6", kNow, {{"Msg", "4[Pos][With] 12 [Points]"}}),
       "Season: 4º Pos. with 12 Points.", green, false, true},
      {"trial place", MailDoc("t", "2", "7", kNow, {{"Msg", "3"}, {"FromID", "2"}}), "Trial 3 place 2 for 2", green,
       false, true},
      {"record", MailDoc("r", "2", "9", kNow, {{"Info", "12"}}), "Record 12 in Sprint of es", Rgb(249, 202, 130), false,
       true},
      {"pack of a known size", MailDoc("p", "2", "15", kNow, {{"Info", "1"}}), "Pack small", Rgb(139, 55, 130), false,
       true},
      {"pack 7 is empty in the row", MailDoc("q", "2", "15", kNow, {{"Info", "7"}}), "Pack ", Rgb(139, 55, 130), false,
       true},
      {"club place", MailDoc("c", "2", "29", kNow, {{"Msg", "Orcas"}, {"FromID", "1"}}), "Orcas came 1", green, false,
       true},
      {"age class and category", MailDoc("a", "2", "30", kNow, {{"Info", "2"}, {"Msg", "2"}, {"FromID", "5"}}),
       "U23 Category Elite place 5", green, false, true},
      {"category by code", MailDoc("b", "2", "30", kNow, {{"Msg", "3"}, {"FromID", "5"}}), "Category Run place 5",
       green, false, true},
      {"category code 7", MailDoc("d", "2", "30", kNow, {{"Msg", "7"}, {"FromID", "5"}}), "Trainings place 5", green,
       false, true},
      {"code", MailDoc("k", "2", "31", kNow, {{"Msg", "ABC"}}), "Code ABC", Rgb(246, 221, 23), false, true},
      {"unknown template", MailDoc("u", "2", "99", kNow, {{"FromID", "Bo"}}), "Unknown Bo", Rgb(246, 221, 23), false,
       true},
      {"equipment", MailDoc("x", "3", "34", kNow), "New piece", Rgb(128, 1, 118), false, true},
      {"opened reward, still claimable", MailDoc("o", "2", "7", kNow, {{"Open", "1"}, {"Msg", "1"}, {"FromID", "1"}}),
       "Trial 1 place 1 for 1", kWhite, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeUI& home = Open({c.doc});
    MyItemViewsHolderMail& row = Row(home, 0);
    EXPECT_EQ(row.Msg->text, c.text);
    // An opened mail turns white whatever its template: the opened one of template 7 would
    // otherwise be green. It keeps its Claim button, as opening and claiming are separate.
    EXPECT_EQ(row.Background->color, c.color);
    EXPECT_EQ(Shown(row.Go), c.go);
    EXPECT_EQ(Shown(row.Claim), c.claim);
    if (c.claim) {
      EXPECT_TRUE(row.Claim->interactable);
    }
    EXPECT_EQ(row.Icono->sprite,
              c.doc["Open"] == "1" ? "Kesu/Botones/Icono-Sobre-Abierto" : "Kesu/Botones/Icono-Sobre-Cerrado");
  }
}

// Days left are seven days minus the age, cut towards zero and not rounded down. An age of 36
// hours leaves 5.5 days and reads 5; one hour past the seven days is minus one hour and reads 0,
// not -1; nine days read -2. The count can thus go below zero.
TEST_F(MailTest, DaysLeftAreTruncatedWholeDaysOfTheSevenAfterArrival) {
  struct Case {
    std::chrono::minutes age;
    std::int64_t days;
  };
  for (const Case& c :
       {Case{std::chrono::minutes(0), 7}, Case{std::chrono::hours(36), 5}, Case{std::chrono::hours(6 * 24 + 1), 0},
        Case{std::chrono::hours(7 * 24 + 1), 0}, Case{std::chrono::hours(9 * 24), -2}}) {
    SCOPED_TRACE(c.age.count());
    EXPECT_EQ(MailDaysLeft(kNow - c.age, kNow), c.days);
  }
  HomeUI& home = Open({MailDoc("a", "1", "1", kNow - std::chrono::hours(36))});
  EXPECT_EQ(Row(home, 0).Restante->text, "Left: 5 days");
}

// The offset moves the written date and time only. 31/12 23:30 plus 90 minutes becomes 01/01
// 01:00, crossing day, month and year, while HDate keeps the moment in UTC, so comparisons between
// mails do not depend on the zone.
TEST_F(MailTest, TheArrivalIsWrittenInTheLocalOffset) {
  const ScriptData doc(MailDoc("a", "1", "1", Date(2026, 12, 31, 23, 30)));
  const MailManager utc = MailRecord(doc, std::chrono::minutes(0));
  EXPECT_EQ(utc.date + " " + utc.time, "31/12 23:30");
  const MailManager east = MailRecord(doc, std::chrono::minutes(90));
  EXPECT_EQ(east.date + " " + east.time, "01/01 01:00");
  EXPECT_EQ(east.IDA, "a");
  EXPECT_EQ(east.HDate, Date(2026, 12, 31, 23, 30));
}

TEST_F(MailTest, GoOnAnUnknownNoticeOnlyOpensItAndClosesTheMailboxOnTheReply) {
  HomeUI& home = Open({MailDoc("n1", "1", "77", kNow)});
  // The reply carries the same mail marked open. Finding that mark in MailData afterwards shows
  // that the cached list was replaced by the reply and not edited in place.
  backend.Reply(events::ClaimMail2.key, {{"Mails", {MailDoc("n1", "1", "77", kNow, {{"Open", "1"}})}}});
  Click(Row(home, 0).Go);
  Frames(2);
  ASSERT_EQ(backend.Count(events::ClaimMail2.key), 1);
  EXPECT_EQ(backend.LastRequest(events::ClaimMail2.key)->Text("IDMail"), "n1");
  EXPECT_FALSE(home.social.MailPanel->activeSelf());
  EXPECT_EQ((*home.social.MailData)[0].GetString("Open"), "1");
}

TEST_F(MailTest, ARewardClaimGrantsItsSlotsAndShowsThemOrLeavesTheRepairMarker) {
  // Slot type 2 is coins and type 37 is tickets. The tickets have no icon for the prize panel,
  // which makes the granted amounts and the shown rows differ.
  const Json coins{{"PT1", "2"}, {"PV1", "500"}, {"PT2", "37"}, {"PV2", "3"}};
  HomeUI& home = Open({MailDoc("m1", "2", "16", kNow, coins)});
  home.caches.SAlm = 0;  // full item storage: a mail of currencies is claimed all the same
  backend.Reply(events::ClaimMail2.key, {{"Mails", {MailDoc("m1", "2", "16", kNow, {{"Status", "1"}})}}});
  Click(Row(home, 0).Claim);
  // Checked before a frame has run: the button goes with the click itself, so there is nothing
  // left to click again while the reply is pending.
  EXPECT_FALSE(Shown(Row(home, 0).Claim)) << "hidden as the request leaves";
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "500");
  EXPECT_EQ(home.player.lvTickets, "3") << "a slot without an icon is granted";
  ASSERT_EQ(home.progression.BPrizeList.size(), 1u) << "but gets no row";
  EXPECT_EQ(home.progression.BPrizeList[0], (PrizeRow{"Kesu/Money", "500"}));
  // One save goes out for the whole claim, not one for each of its two slots.
  EXPECT_EQ(backend.Count(events::SaveExits.key), 1);

  // A refused claim must leave the coins at the "0" that Open() has just set, and set NoClaim so
  // that the claim can be looked at later.
  HomeUI& refused = Open({MailDoc("m2", "2", "9", kNow, coins)});
  backend.ReplyError(events::ClaimMail2.key);
  Click(Row(refused, 0).Claim);
  Frames(2);
  EXPECT_TRUE(ReadKey(prefs, keys::NoClaim));
  EXPECT_EQ(refused.player.lvCoins, "0") << "nothing granted";
}

// Type 18 is an item and needs room, unlike the currencies of the previous test. With a storage of
// 0 the claim stops before its request, so the mail stays claimable and its button stays visible.
TEST_F(MailTest, AnItemRewardWaitsForRoomInTheStorage) {
  HomeUI& home = Open({MailDoc("m1", "2", "9", kNow, {{"PT1", "18"}, {"PV1", "2"}})});
  home.caches.SAlm = 0;
  Click(Row(home, 0).Claim);
  Frames(2);
  EXPECT_EQ(backend.Count(events::ClaimMail2.key), 0);
  EXPECT_EQ(TextOf("BackMsg"), "Storage full");
  EXPECT_TRUE(Shown(Row(home, 0).Claim));
}

TEST_F(MailTest, PanelTextsOfTheClubPayTheSponsorAndThePack) {
  struct Case {
    Json doc;
    std::string text;
    std::vector<PrizeRow> rows;
  };
  // What the fields mean changes with the template. For the club pay, FromID is the prize and Info
  // the salary, and its coin slot gets a row even with the amount 0. For the sponsor, Info is the
  // message itself. For the pack, Info "7" is named here although its row in the list leaves the
  // name blank.
  const std::vector<Case> cases = {
      {MailDoc("c", "2", "28", kNow, {{"FromID", "12000"}, {"Info", "3500"}, {"PT1", "2"}, {"PV1", "0"}}),
       "  Prize:     12,000 \n- Salary:     3,500",
       {PrizeRow{"Kesu/Money", "0"}}},
      {MailDoc("s", "2", "17", kNow, {{"Info", "From your sponsor"}, {"PT1", "5"}, {"PV1", "3"}}),
       "From your sponsor",
       {PrizeRow{"Kesu/Botones/Billete", "3"}}},
      {MailDoc("p", "2", "15", kNow, {{"Info", "7"}}), "Pack isotonic", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HomeUI& home = Open({c.doc});
    backend.Reply(events::ClaimMail2.key, {{"Mails", Json::array()}});
    Click(Row(home, 0).Claim);
    Frames(2);
    EXPECT_EQ(TextOf("LvUpText"), c.text);
    std::vector<PrizeRow> rows;
    // Entries of the prize list can be empty; they are skipped, so the comparison covers the
    // filled rows and their order but not the positions they take in the list.
    for (const auto& row : home.progression.BPrizeList) {
      if (row) rows.push_back(*row);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

// The third slot holds 1000 coins that must not be paid: the coins end at 90, from the second
// slot, and not at 1090.
TEST_F(MailTest, AnEventResultGrantsOnlyItsFirstTwoSlots) {
  HomeUI& home = Open({MailDoc(
      "e", "2", "5", kNow,
      {{"Info", "8"}, {"PT1", "3"}, {"PV1", "40"}, {"PT2", "2"}, {"PV2", "90"}, {"PT3", "2"}, {"PV3", "1000"}})});
  backend.Reply(events::ClaimMail2.key, {{"Mails", Json::array()}});
  Click(Row(home, 0).Claim);
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "90");
  // The code is put together from the mail: Info "8" is the event, and the 3 is the default "Temp"
  // of MailDoc.
  EXPECT_EQ(backend.LastRequest(events::EventReward.key)->Text("EventCode"), "EventT.Event.8.Temp.3");
}

// The podium a template "5" or "6" claim opens: the mail's place and amounts, the reply's first
// places, and the places without a time hidden.
TEST_F(MailTest, AResultMailsClaimShowsItsPodiumWithTheMissingPlacesHidden) {
  struct Case {
    const char* tpl;
    const char* panel;
    const char* prefix;
    const char* code;
    const char* time1;  // the winner's result as the panel shows it
  };
  // The two templates differ in panel, name prefix, code and unit. For "5" the winner's 1234 is in
  // hundredths of a second and shows as 12.34 seconds; for "6" it is a count of points and shows
  // as "1,234". The code of "6" leaves out the event from Info.
  const Case cases[] = {{"5", "REPanel", "RE", "EventT.Event.8.Temp.4", nullptr},
                        {"6", "RTPanel", "RT", "PointsS.Temp.4", "1,234"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tpl);
    HomeUI& home = Open({MailDoc("e", "2", c.tpl, kNow,
                                 {{"Info", "8"},
                                  {"Temp", "4"},
                                  {"FromID", "2"},
                                  {"PT1", "3"},
                                  {"PV1", "1500"},
                                  {"PT2", "2"},
                                  {"PV2", "90000"}})});
    backend.Reply(events::ClaimMail2.key, {{"Mails", Json::array()}});
    // Two places are filled and the third is left out, which is what has to hide its widgets. The
    // amounts do not come from here: gold and experience are the mail's own slots of type 2 and
    // type 3, and the place is its FromID.
    backend.Reply(events::EventReward.key, {{"RE",
                                             {{"TimeMe", 130050},
                                              {"Time1", 1234},
                                              {"Name1", "Ana"},
                                              {"Flag1", "ES"},
                                              {"Avatar1", "A1"},
                                              {"Time2", 130050},
                                              {"Name2", "Me"},
                                              {"Flag2", "FR"}}}});
    Click(Row(home, 0).Claim);
    Frames(3);
    EXPECT_EQ(backend.LastRequest(events::EventReward.key)->Text("EventCode"), c.code);
    GameObject* panel = home.FindObject(c.panel, true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    // Both lambdas add the prefix of the case, so "PrizePos" becomes "REPrizePos" or "RTPrizePos"
    // and one set of checks serves both panels.
    auto text = [&](const std::string& name) { return panel->FindChild(c.prefix + name)->GetComponent<Text>()->text; };
    auto image = [&](const std::string& name) { return panel->FindChild(c.prefix + name); };
    EXPECT_EQ(text("PrizePos"), "2º");
    EXPECT_EQ(text("PrizeGold"), home.FormatN(90000, 0));
    EXPECT_EQ(text("PrizeExp"), home.FormatN(1500, 0));
    EXPECT_EQ(text("PrizeTime1"), c.time1 != nullptr ? home.FormatN(1234, 0) : home.SecondToTime(12.34));
    EXPECT_EQ(text("PrizeName1"), "Ana");
    EXPECT_EQ(image("PrizeFlag1")->GetComponent<Image>()->sprite, "Kesu/Flags/ES");
    EXPECT_EQ(image("AvatarImg1")->GetComponent<Image>()->sprite, "Kesu/Avatars/A1");
    EXPECT_TRUE(image("PrizeFlag2")->activeSelf());
    EXPECT_EQ(text("PrizeTime3"), "");
    for (const char* hidden :
         {"PrizeFlag3", "AvatarImg3", "CAvatarImg3", "PAvatarImg3", "AccAvatarImg3", "FacAvatarImg3"}) {
      EXPECT_FALSE(image(hidden)->activeSelf()) << hidden;
    }
    // Closed by hand so that the panel does not stay open over the next pass.
    panel->SetActive(false);
  }
}

// Unlike the other rewards, the pieces come from the reply and not from the slots of the mail,
// whose Msg supplies the "UId" of the request. In the prize rows the level takes the place of an
// amount, and "EquipsData" becomes the cached equipment.
TEST_F(MailTest, AnEquipmentClaimShowsEachPieceAndLeavesTheLastCardOpen) {
  HomeUI& home = Open({MailDoc("q", "3", "34", kNow, {{"Msg", "uid-1"}})});
  backend.Reply(events::ClaimEquips.key,
                {{"Mails", Json::array()},
                 {"ClaimEquips", {{{"IDEquip", 4}, {"Level", 2}}, {{"IDEquip", 9}, {"Level", 1}}}},
                 {"EquipsData", {{{"IDEquip", 4}}, {{"IDEquip", 9}}}}});
  Click(Row(home, 0).Claim);
  Frames(2);
  ASSERT_EQ(backend.Count(events::ClaimEquips.key), 1);
  EXPECT_EQ(backend.LastRequest(events::ClaimEquips.key)->Text("UId"), "uid-1");
  EXPECT_TRUE(home.progression.isEquips);
  std::vector<PrizeRow> rows;
  for (const auto& row : home.progression.BPrizeList) {
    if (row) rows.push_back(*row);
  }
  EXPECT_EQ(rows, (std::vector<PrizeRow>{{"Kesu/Equip/Equip4", "2"}, {"Kesu/Equip/Equip9", "1"}}));
  EXPECT_EQ(home.caches.EquipsCData->size(), 2u);
  // A card for each piece, the last one's in front.
  ASSERT_NE(home.shop.ECCanvas, nullptr);
  ASSERT_EQ(home.shop.ECCanvas->childCount(), 2u);
  // The newest card is the first child, so the front one must be the second piece of the reply,
  // number 9.
  const auto* newest = home.shop.ECCanvas->children().front()->GetComponent<EquipCardManager>();
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->EquipID, 9);
  EXPECT_EQ(newest->Level, 1);

  // A full equipment storage sends nothing.
  HomeUI& full = Open({MailDoc("q2", "3", "34", kNow, {{"Msg", "uid-2"}})});
  // Equipment has a limit of its own, apart from the SAlm of the items. The count of 1 checked
  // below is the claim made earlier in this test.
  full.caches.SEAlm = 0;
  Click(Row(full, 0).Claim);
  Frames(2);
  EXPECT_EQ(backend.Count(events::ClaimEquips.key), 1);
  EXPECT_EQ(TextOf("BackMsg"), "Equipment full");
}

TEST_F(MailTest, ADeleteHidesItsButtonAndTheReplyReplacesTheList) {
  // The Delete button is on the mail with Status "1". Both mails arrived at the same moment, and
  // "d" is still expected in row 0, so equal times have to keep the order of the reply.
  HomeUI& home = Open({MailDoc("d", "2", "16", kNow, {{"Status", "1"}}), MailDoc("n", "1", "1", kNow)});
  backend.Reply(events::DeleteMail2.key, {{"Mails", {MailDoc("n", "1", "1", kNow)}}});
  Click(Row(home, 0).Delete);
  EXPECT_FALSE(Shown(Row(home, 0).Delete));
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::DeleteMail2.key)->Text("IDMail"), "d");
  EXPECT_EQ(List(home).totalitems, 1);
}

TEST_F(MailTest, ClaimAllAddsUpTheSnapshotsRewardsByType) {
  const Json thousand{{"PT1", "2"}, {"PV1", "1000"}};
  // Mails "a" and "b" hold 1000 coins each and are shown as a single row of 2000. The 7 coins of
  // "c" stay out, since it is open already and not in "Claimed", and the type 37 of "t" gets no
  // row.
  HomeUI& home = Open({MailDoc("a", "2", "16", kNow, thousand), MailDoc("b", "2", "9", kNow, thousand),
                       MailDoc("c", "2", "9", kNow, {{"PT1", "2"}, {"PV1", "7"}, {"Open", "1"}}),
                       MailDoc("t", "2", "9", kNow, {{"PT1", "37"}, {"PV1", "5"}})});
  backend.Reply(events::ClaimAllMails.key, {{"Mails", Json::array()}, {"Claimed", {"a", "b", "t"}}});
  home.ClaimAllMails();
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "2000");
  std::vector<PrizeRow> rows;
  for (const auto& row : home.progression.BPrizeList) {
    if (row) rows.push_back(*row);
  }
  EXPECT_EQ(rows, (std::vector<PrizeRow>{{"Kesu/Money", "2000"}}));
  EXPECT_EQ(TextOf("LvUpText"), "All claimed");
  EXPECT_EQ(List(home).totalitems, 1);
}

// Claim-all pays a mail when the reply lists its id and the cached copy is still unopened. Both
// conditions matter: "C" is listed in the first case, but it is open in the cache, so its 9 coins
// are not paid.
TEST_F(MailTest, ClaimAllGrantsOnlyTheSettledMailsOfTheSnapshot) {
  const Json a{{"PT1", "2"}, {"PV1", "1000"}, {"PT2", "5"}, {"PV2", "20"}};
  const Json b{{"PT1", "5"}, {"PV1", "30"}, {"PT2", "37"}, {"PV2", "4"}, {"PT3", "18"}, {"PV3", "2"}};
  const std::vector<Json> mails = {MailDoc("A", "2", "16", kNow, a), MailDoc("B", "2", "16", kNow, b),
                                   MailDoc("C", "2", "16", kNow, {{"PT1", "2"}, {"PV1", "9"}, {"Open", "1"}})};
  struct Case {
    const char* what;
    Json claimed;
    std::vector<PrizePair> totals;
    const char* coins;
    bool item;
  };
  // With A and B, type 5 adds up to 20 + 30 = 50 and the coins are A's 1000; with A alone type 5
  // stays at 20. B's type 37 does not appear among the totals. B also holds the only item, so
  // NotiItem is expected in the first case alone.
  for (const Case& c : {Case{"both settled", {"A", "B", "C"}, {{"2", "1000"}, {"5", "50"}, {"18", "2"}}, "1000", true},
                        // A cache that still showed B open, when the backend had settled it before, pays it no twice.
                        Case{"one settled before", {"A"}, {{"2", "1000"}, {"5", "20"}}, "1000", false},
                        Case{"none", Json::array(), {}, "0", false}}) {
    SCOPED_TRACE(c.what);
    HomeUI& home = Open(mails);
    home.player.lvCoins = "0";
    home.ClosePanel("NotiItem");
    backend.Reply(events::ClaimAllMails.key, {{"Mails", Json::array()}, {"Claimed", c.claimed}});
    // Only asks for confirmation: it puts 4 in cusew and the question on the panel. OkUse() then
    // acts on that number and sets it back to 0, so it must come second.
    home.PreClaimAllMail();
    ASSERT_EQ(home.handover.cusew, 4);
    // Compared through Traductor because this fixture sets no text for the key.
    EXPECT_EQ(TextOf("ConfirmItemUseText"), home.Traductor("PreClaimAMsg"));
    home.OkUse();
    Frames(2);
    EXPECT_EQ(home.handover.cusew, 0);
    EXPECT_EQ(home.social.itemsL, c.totals);
    EXPECT_EQ(home.player.lvCoins, c.coins);
    EXPECT_EQ(HomeFixture::Shown("NotiItem"), c.item);
  }
  // A refused claim-all grants nothing and leaves the repair marker.
  HomeUI& home = Open(mails);
  home.player.lvCoins = "0";
  backend.ReplyError(events::ClaimAllMails.key);
  home.ClaimAllMails();
  Frames(2);
  EXPECT_EQ(home.player.lvCoins, "0");
  EXPECT_TRUE(ReadKey(prefs, keys::NoClaim));
  EXPECT_EQ(List(home).totalitems, 3) << "the cache unchanged";
}

// The bulk actions' refusals: the claim-all waits for room in the item storage whatever the
// mails hold, a claim-all without a mailbox read sends nothing, and a refused delete-all keeps
// the list and shows the no-connection message.
TEST_F(MailTest, BulkActionsAreRefusedWithoutRoomWithoutAListOrWithoutTheBackend) {
  HomeUI& home = Open({MailDoc("a", "2", "16", kNow, {{"PT1", "2"}, {"PV1", "1000"}})});
  home.caches.SAlm = 0;
  home.ClaimAllMails();
  Frames(2);
  EXPECT_EQ(backend.Count(events::ClaimAllMails.key), 0) << "coins alone, but the storage is full";
  EXPECT_EQ(TextOf("BackMsg"), "Storage full");

  // Room is given back first, so that what stops the second attempt is the list taken away on the
  // next line and not the full storage.
  home.caches.SAlm = 10;
  home.social.MailData.reset();
  home.ClaimAllMails();
  Frames(2);
  EXPECT_EQ(backend.Count(events::ClaimAllMails.key), 0) << "no mailbox read yet";

  HomeUI& again = Open({MailDoc("a", "2", "16", kNow), MailDoc("b", "1", "1", kNow)});
  backend.ReplyError(events::DeleteAllMail2.key);
  Click(again.social.DeleteAllMailB);
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_EQ(List(again).totalitems, 2);
}

// Amounts are added per type code, in the order in which the codes first appear. Two times
// 3,000,000,000 is 6,000,000,000, past what 32 bits can hold. An amount that is no number counts
// as 0 and is logged, so type 5 stays at 7.
TEST_F(MailTest, CheckListSumsPerCodeInSixtyFourBitsAndReadsBadAmountsAsZero) {
  HomeUI& home = Open({});
  home.social.itemsL.clear();
  home.CheckList("2", "3000000000");
  home.CheckList("5", "7");
  home.CheckList("2", "3000000000");
  home.CheckList("5", "lots");
  EXPECT_EQ(home.social.itemsL, (std::vector<PrizePair>{{"2", "6000000000"}, {"5", "7"}}));
  EXPECT_TRUE(log.Contains("\"lots\""));
}

// The energy added is the 3 the backend reports, not the 1 in the slot of the listed mail, and it
// is not capped: 9 + 3 gives 12 of 10.
TEST_F(MailTest, CollectingTheGiftsAddsTheirEnergyPastTheMaximumAndReadsTheMailboxAgain) {
  HomeUI& home = Open({MailDoc("g", "2", "3", kNow, {{"PT1", "1"}, {"PV1", "1"}})});
  home.player.lvEnergy = "9";
  home.player.lvMaxEnergy = "10";
  const int loads = backend.Count(events::LoadMail2.key);
  backend.Reply(events::ClaimAllMail2.key, {{"Energy", 3}});
  // The second load needs its own reply, because collecting the gifts reads the mailbox again
  // instead of receiving a new list with the answer.
  backend.Reply(events::LoadMail2.key, {{"Mails", Json::array()}});
  Click(home.social.ClaimAllEnergyB);
  Frames(3);
  EXPECT_EQ(home.player.lvEnergy, "12");
  EXPECT_EQ(TextOf("Life"), "12 / 10");
  EXPECT_EQ(TextOf("LvItem2Text"), "x3");
  EXPECT_TRUE(HomeFixture::Shown("LvItem2Text"));
  EXPECT_FALSE(HomeFixture::Shown("LvItem1Text"));
  EXPECT_FALSE(HomeFixture::Shown("LvGemText"));
  EXPECT_EQ(TextOf("LvUpText"), "All friends sent you energy");
  EXPECT_TRUE(HomeFixture::Shown("PrizePanel"));
  EXPECT_FALSE(HomeFixture::Shown("BigPrizePanel"));
  EXPECT_EQ(backend.Count(events::LoadMail2.key), loads + 1) << "the collected gifts are read again";
  EXPECT_EQ(List(home).totalitems, 1);

  // Nothing collected: the list is refreshed and no panel opens.
  home.ClosePanel("LvlPanel");
  // An answer of 0 leaves the energy at 12 and opens no panel, but it still triggers the second
  // read of the mailbox.
  backend.Reply(events::ClaimAllMail2.key, {{"Energy", 0}});
  backend.Reply(events::LoadMail2.key, {{"Mails", Json::array()}});
  home.ClaimAllEnergy();
  Frames(3);
  EXPECT_FALSE(HomeFixture::Shown("LvlPanel"));
  EXPECT_EQ(home.player.lvEnergy, "12");
  EXPECT_EQ(backend.Count(events::LoadMail2.key), loads + 2);

  backend.ReplyError(events::ClaimAllMail2.key);
  home.ClaimAllEnergy();
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
}

TEST_F(MailTest, EnergyToAllFriendsTurnsTheShortcutOffAndReloadsTheFriends) {
  HomeUI& home = Open({});
  // The shortcut is enabled and its badge lit beforehand, so that finding both off afterwards is
  // the work of the click.
  SetInteractable(home, "Energy4AllHome", true);
  Show(home, "NotiEnergy", true);
  backend.Reply(events::Energy4all.key);
  // The friends are asked for again with status "3"; the request is all that is checked, so it
  // stays unanswered.
  backend.NeverReply(events::GetPlayerFriends.key);
  Click(Find("Energy4AllHome")->GetComponent<Button>());
  Frames(3);
  EXPECT_FALSE(Find("Energy4AllHome")->GetComponent<Button>()->interactable);
  EXPECT_FALSE(Find("NotiEnergy")->activeSelf());
  EXPECT_EQ(backend.LastRequest(events::GetPlayerFriends.key)->Text("status"), "3");
  EXPECT_EQ(ReadKey(prefs, keys::DTask(7)), 1);

  backend.ReplyError(events::Energy4all.key);
  home.SendEnergy4All();
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
}

TEST_F(MailTest, ANewMailPushMarksTheCacheStaleAndLightsTheBadge) {
  HomeUI& home = Open({});
  home.closemail();
  // Confirms that the load done by Open() has used up the force, as otherwise the flag found set
  // at the end would prove nothing.
  ASSERT_FALSE(home.social.ForceLoadMail);
  Show(home.progression.header.NotiMail, false);
  // Both messages go in before the checks, so the checks hold for the two together and do not tell
  // which code did what.
  for (const char* code : {"NewData", "NewMail"}) {
    ScriptMessage message;
    message.extCode = code;
    home.NewGenMsg(message);
  }
  EXPECT_TRUE(home.social.ForceLoadMail);
  EXPECT_TRUE(home.progression.header.NotiMail->activeSelf());
}

}  // namespace
}  // namespace tri::test
