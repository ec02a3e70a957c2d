/*
 * Exercises what players do with their own profile: choosing a flag and specialities, editing the
 * message, searching and changing aliases, sharing, and sending a snapshot of the record. Loaded
 * supplies a home screen with a player at a fixed date, and unscripted backend requests succeed
 * with an empty reply, so a test scripts just the replies it cares about. The usual path is to
 * script a reply, press a button or call a method, run frames so the reply is handled, then
 * compare the panels with the recorded requests. The script has to come before the action that
 * sends the request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/home_ui.h"
#include "platform/text/numbers.h"
#include "protocol/events/home.h"
#include "protocol/events/rankings.h"
#include "protocol/events/social.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

class Profile : public HomeFixture {
 protected:
  Profile() {
    texts.Set("Mensaje", "English", "Message");
    texts.Set("MsgConfirm1", "English", "Represent");
    texts.Set("MsgConfirm2", "English", "for good?");
    texts.Set("BusquedaNombre", "English", "Found");
    texts.Set("OPMsgNotSaved", "English", "Not saved");
    texts.Set("NewAlias", "English", "new alias?");
    texts.Set("ShareText", "English", "Play with me");
    settings.appStoreLink = "https://apps.example/ios";
    settings.playStoreLink = "https://apps.example/android";
    // Requests a test does not script still succeed, so side traffic cannot bring up a failure
    // message in the middle of a test.
    backend.SetUnscriptedReply(UnscriptedReply::EmptySuccess);
  }

  // The fields are written after LoadPlayer so that they win over whatever the load stored. The id
  // "p-1" and the name "Ana" differ on purpose: a test can tell which of them a request or a text
  // uses.
  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    home.player.lvNivel = "3";
    home.player.lvUI = "p-1";
    home.ShowPlayerName("Ana");
    return home;
  }

  // The object and its InputField must both exist, since the pointers are dereferenced without a
  // check.
  InputField& Field(std::string_view name) { return *Find(name)->GetComponent<InputField>(); }
  // ASSERT_TRUE leaves only this helper, so the calling test carries on after a failed click. The
  // streamed name tells which button it was.
  void Click(std::string_view name) { ASSERT_TRUE(Find(name)->GetComponent<Button>()->Click()) << name; }
  // Keeps the keys in sending order and drops requests of other kinds, which lets a test compare
  // an exact sequence.
  std::vector<std::string> EventKeys() const {
    std::vector<std::string> keys;
    for (const RecordedRequest& request : backend.requests()) {
      if (request.kind == "event") keys.push_back(request.key);
    }
    return keys;
  }
};

TEST_F(Profile, ConfirmingTheFlagPostsFansOnlyWhenTheAccountHasNone) {
  struct Case {
    std::optional<std::string> fans;
    bool posts_fans;
  };
  HomeUI& home = Loaded();
  // An absent count and "0" both mean no fans yet, so either one posts; "25" does not. The rows
  // share one HomeUI, which is why each pass sets up the panels and the item record again.
  for (const Case& c : {Case{"25", false}, Case{std::nullopt, true}, Case{"0", true}}) {
    SCOPED_TRACE(c.fans.value_or("absent"));
    home.player.lvFans = c.fans;
    home.OpenPanel("FlagPanel");
    // Confirming the flag must open this panel, so it is closed first. Otherwise the second and
    // third pass would find it open from the pass before.
    home.ClosePanel("IntroPanel");
    // Items 1 and 8 are already held and 2 to 7 are missing, so the fill has to start at the first
    // missing item and still leave the last one alone.
    home.caches.itemdata = ScriptData(nlohmann::ordered_json{{"Item1", "4"}, {"Item8", "2"}});
    FlagManager spain{"Spain", "ES", "Flag_ES", 1};
    home.SelectFlag(spain);
    EXPECT_TRUE(Shown("ConfirmPanel"));
    // The question is three lines: the first text, the flag's id (not its country name) and the
    // second text.
    EXPECT_EQ(TextOf("ConfirmText"), "Represent\nES\nfor good?");
    const std::size_t before = backend.requests().size();
    Click("OkFlagButton");
    Frames(2);

    std::vector<std::string> sent = EventKeys();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(std::min(before, sent.size())));
    // The order is part of the check. With "25" the sequence is SaveFlag, Level; without fans it
    // is SaveFlag, Fans, Level.
    const std::vector<std::string> expected =
        c.posts_fans ? std::vector<std::string>{std::string(events::SaveFlag.key), std::string(events::Fans.key),
                                                std::string(events::Level.key)}
                     : std::vector<std::string>{std::string(events::SaveFlag.key), std::string(events::Level.key)};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(backend.LastRequest(events::SaveFlag.key)->Text("IdFlag"), "ES");
    if (c.posts_fans) {
      EXPECT_EQ(backend.LastRequest(events::Fans.key)->Int("Fans"), 0);
    }
    EXPECT_FALSE(Shown("ConfirmPanel"));
    EXPECT_FALSE(Shown("FlagPanel"));
    EXPECT_TRUE(Shown("IntroPanel"));
    EXPECT_EQ(Find("FlagImg")->GetComponent<Image>()->sprite, "Kesu/Flags/ES");
    EXPECT_TRUE(Shown("FlagImg"));
    // Every item count starts at 0, but what the account already holds (a gift claimed before
    // the flag) stays.
    for (int item = 1; item <= 8; ++item) {
      const char* expected = item == 1 ? "4" : item == 8 ? "2" : "0";
      EXPECT_EQ(home.caches.itemdata->GetString("Item" + ToText(item)), expected) << item;
    }
  }
}

TEST_F(Profile, ConfirmingTheFlagWithoutAnItemRecordStartsOneAtZero) {
  HomeUI& home = Loaded();
  home.caches.itemdata.reset();
  home.SelectFlag(FlagManager{"Spain", "ES", "Flag_ES", 1});
  Click("OkFlagButton");
  Frames(2);
  // Stops the test here if no record was made, since the loop below dereferences it.
  ASSERT_TRUE(home.caches.itemdata);
  for (int item = 1; item <= 8; ++item) EXPECT_EQ(home.caches.itemdata->GetString("Item" + ToText(item)), "0") << item;
}

TEST_F(Profile, ThePressOnABarOfTheSpecialityPanelsChoosesItsAttribute) {
  HomeUI& home = Loaded();
  home.player.lvSpecial1 = "0";
  home.player.lvSpecial2 = "0";
  home.OpenPanel("Primary");
  home.OpenPanel("Secundary");
  // This is a reference to the live text, so its colour follows later changes, while the next line
  // copies the colour as it was before any choice.
  const Text& athlete_speed = *Find("AthleteStats/VelocidadAttrPanel/LvlText")->GetComponent<Text>();
  const Color plain = athlete_speed.color;

  // The press lands on the bar's own panel, and the bar's position is what gets stored: "2" for
  // Ciclismo here and "6" for Velocidad below. The first choice hides Primary and leaves the
  // second panel open.
  Click("Primary/CiclismoAttrPanelPri");
  EXPECT_EQ(home.player.lvSpecial1, "2");
  EXPECT_FALSE(Shown("Primary"));
  EXPECT_TRUE(Shown("Secundary"));

  Click("Secundary/VelocidadAttrPanelPri");
  EXPECT_EQ(home.player.lvSpecial2, "6");
  EXPECT_FALSE(Shown("Secundary"));
  // The athlete panel's bars hold the general set again and show the two choices.
  for (std::size_t i = 0; i < 7; ++i) {
    ASSERT_NE(home.progression.bars.Attr[i], nullptr);
    EXPECT_EQ(home.progression.bars.Attr[i]->gameObject().parent()->name(), "AthleteStats") << i;
  }
  // Both chosen attributes take the same new colour. Natacion was not chosen and must keep the
  // plain one, which shows that the colouring is not applied to the whole set.
  EXPECT_NE(athlete_speed.color, plain);
  EXPECT_EQ(Find("AthleteStats/CiclismoAttrPanel/LvlText")->GetComponent<Text>()->color, athlete_speed.color);
  EXPECT_EQ(Find("AthleteStats/NatacionAttrPanel/LvlText")->GetComponent<Text>()->color, plain);
}

TEST_F(Profile, AFailedFlagSaveShowsTheNoConnectionMessageAndKeepsThePanels) {
  HomeUI& home = Loaded();
  home.OpenPanel("FlagPanel");
  home.SelectFlag(FlagManager{"France", "FR", "Flag_FR", 2});
  // The error is queued for the save itself, the first request of the chain. Nothing after it may
  // run, hence no Fans request and no IntroPanel below.
  backend.ReplyError(events::SaveFlag.key);
  Click("OkFlagButton");
  Frames(2);
  EXPECT_EQ(TextOf("BackMsg"), "No connection");
  EXPECT_TRUE(Shown("ConfirmPanel"));
  EXPECT_FALSE(Shown("IntroPanel"));
  EXPECT_EQ(backend.Count(events::Fans.key), 0);

  // Cancelling forgets the choice.
  Click("CancelFlagButton");
  EXPECT_EQ(home.player.lvFlag, "");
  EXPECT_FALSE(Shown("ConfirmPanel"));
}

TEST_F(Profile, TheMessageEditorPreviewsOnOneLineSendsTheLineBreakAndCancelRestores) {
  HomeUI& home = Loaded();
  backend.Reply(events::Profile3.key, {{"ProfileData", {{"Name", "Ana"}, {"ownMsg", "old"}, {"SeekClub", "1"}}}});
  Click("MyProfileButton");
  Frames(2);
  // The request's Name attribute carries the player's id, not the alias shown on the screen.
  EXPECT_EQ(backend.LastRequest(events::Profile3.key)->Text("Name"), "p-1");
  EXPECT_TRUE(Shown("ProfilePanel"));
  EXPECT_TRUE(Shown("OPSeekClub"));
  EXPECT_EQ(TextOf("OPDesText"), "Message: old");
  Click("OPMsgButton");
  ASSERT_TRUE(Shown("ChangeOPDesPanel"));

  // The ends are trimmed and the line break becomes a space, but only in the preview. The break
  // itself has to survive until the message is sent.
  Field("OPDesInputField").SetText("  first\nsecond  ");
  EXPECT_EQ(TextOf("OPDesText"), "Message: first second");
  Click("OPDesCancelButton");
  EXPECT_EQ(TextOf("OPDesText"), "Message: old");
  EXPECT_FALSE(Shown("ChangeOPDesPanel"));
  EXPECT_EQ(backend.Count(events::ChangeOPMsg.key), 0);

  home.OpenChangeOPMsg();
  // The cancelled draft is gone: the editor starts empty, not with the old message or the last
  // attempt.
  EXPECT_EQ(Field("OPDesInputField").text(), "");
  // Only the trailing space is lost on accepting. The request and the final text both keep the
  // line break that the preview flattened.
  Field("OPDesInputField").SetText("first\nsecond ");
  Click("OPDesAcceptButton");
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::ChangeOPMsg.key)->Text("Msg"), "first\nsecond");
  EXPECT_EQ(TextOf("OPDesText"), "Message: first\nsecond");
  EXPECT_FALSE(Shown("ChangeOPDesPanel"));
  EXPECT_FALSE(Shown("BackPanel"));
}

TEST_F(Profile, AMessageTheBackendRefusesGoesBackToTheOldOneWithAnOrdinaryMessage) {
  HomeUI& home = Loaded();
  backend.Reply(events::Profile3.key, {{"ProfileData", {{"Name", "Ana"}, {"ownMsg", "old"}}}});
  home.OpenMyProfile();
  Frames(2);
  home.OpenChangeOPMsg();
  Field("OPDesInputField").SetText("new");
  // The backend answers but refuses the text. This must read as "Not saved", not as the lost
  // connection that a failed flag save reports.
  backend.ReplyError(events::ChangeOPMsg.key, {{"Msg", "INVALID"}});
  home.ChangeOPMsg();
  Frames(2);
  EXPECT_EQ(TextOf("OPDesText"), "Message: old");
  EXPECT_FALSE(Shown("ChangeOPDesPanel"));
  EXPECT_EQ(TextOf("BackMsg"), "Not saved");
  // An ordinary message: closing it lets the game go on.
  EXPECT_FALSE(home.flags.dontsave);
}

TEST_F(Profile, TheClubSwitchFlipsAndSendsEachNewValue) {
  HomeUI& home = Loaded();
  home.player.lvSeekClub = "1";
  home.ChangeOPClub();
  // Both presses come before any frame runs, so the second one flips the value the first left in
  // the record, without waiting for a reply. "1" goes to "0" and back to "1", and both values are
  // sent.
  home.ChangeOPClub();
  Frames(2);
  const auto sent = backend.RequestsOf(events::ChangeOPClub.key);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0]->Text("Msg"), "0");
  EXPECT_EQ(sent[1]->Text("Msg"), "1");
  EXPECT_EQ(Find("SeekClubImg")->GetComponent<Image>()->sprite, "Kesu/Interruptor-ON-B");
}

TEST_F(Profile, TheSnapshotHasItsKeysInOrderAndEscapesWhatThePlayerTyped) {
  HomeUI& home = Loaded();
  PlayerRecord& p = home.player;
  p.lvGen_xp = "10";
  p.lvCoins = "500";
  p.lvEnergy = "7";
  p.lvMaxEnergy = "20";
  p.lvPCoins = "3";
  p.lvRCoins = "4";
  p.lvBCoins = "5";
  p.lvTickets = "6";
  p.lvNivel = "2";
  p.lvAttr1_xp = "a\"1";  // a value that would break a document pasted together by hand
  p.lvAttr7_xp = "b\\7";
  p.LlvAttr3_xp = "9";
  p.lvMusic = "1";
  p.lvFxSound = "0";
  p.lvNotications = "1";
  p.lvSpecial1 = "2";
  // The whole string is compared, so a moved, added or dropped key fails the test. A value that
  // was not set appears as an empty string instead of being left out, and LigaStat3 shows that the
  // LlvAttr fields feed the LigaStat keys apart from playerAttr3, which stays empty.
  EXPECT_EQ(home.PlayerSnapshot(),
            R"({"playerXP":"10","playerGold":"500","playerEnergy":"7","playerMaxEnergia":"20","playerPremium":"3",)"
            R"("playerRGold":"4","playerBGold":"5","playerTickets":"6","playerNivel":"2","playerAttr1":"a\"1",)"
            R"("playerAttr2":"","playerAttr3":"","playerAttr4":"","playerAttr5":"","playerAttr6":"",)"
            R"("playerAttr7":"b\\7","LigaStat1":"","LigaStat2":"","LigaStat3":"9","LigaStat4":"","LigaStat5":"",)"
            R"("LigaStat6":"","LigaStat7":"","playerMusic":"1","playerFxSound":"0","playerNotifications":"1",)"
            R"("playerNotificationsE":"","playerNotificationsP":"","playerLang":"1","Special1":"2","Special2":""})");

  // The first argument travels as Action, and the snapshot is sent along as Dll. The record has
  // not changed in between, so building the snapshot again gives the same text.
  home.HistoryPlayer("5", "0", "");
  Frames(2);
  const RecordedRequest* sent = backend.LastRequest(events::LastAction2.key);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Text("Dll"), home.PlayerSnapshot());
  EXPECT_EQ(sent->Text("Action"), "5");
  EXPECT_TRUE(log.Contains("Registro Guardado"));
}

TEST_F(Profile, TheAliasSearchNeedsTwoCharactersAndListsTheNamedPlayers) {
  HomeUI& home = Loaded();
  // Length counts after trimming: " a " is three characters long but leaves one, which is below
  // the minimum of two. The trimmed key is still remembered even though no request goes out.
  for (const char* too_short : {"", "   ", " a "}) {
    Field("SearchInputField").SetText(too_short);
    home.SearchAlias();
  }
  EXPECT_EQ(backend.Count(events::SeekMem.key), 0);
  EXPECT_EQ(home.progression.profile.SearchKey, "a");
  EXPECT_FALSE(Shown("EventHelpPanel"));

  // Current() counts seconds and the group's times are in milliseconds, hence the factor of 1000.
  const std::int64_t an_hour_ago = (home.Current() - 3600) * 1000;
  // Rows are numbered from 0 by a suffix on the key. The second row has no flag and no club, and
  // it must still be listed.
  backend.Reply(events::SeekMem.key, {{"Grupo",
                                       {{"GrupoName0", "Anabel"},
                                        {"GrupoLv0", "12"},
                                        {"GrupoTime0", an_hour_ago},
                                        {"GrupoFlag0", "ES"},
                                        {"GrupoClub0", ""},
                                        {"GrupoName1", "Mariana"},
                                        {"GrupoLv1", "4"},
                                        {"GrupoTime1", an_hour_ago}}}});
  Field("SearchInputField").SetText(" an ");
  home.SearchAlias();
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::SeekMem.key)->Text("pname"), "an");
  EXPECT_EQ(Field("SearchInputField").text(), "");
  EXPECT_TRUE(Shown("EventHelpPanel"));
  EXPECT_EQ(TextOf("EventHelpText"), "Found");
  EXPECT_EQ(home.rankings.RankType, 39);
  ASSERT_NE(home.rankings.eventList, nullptr);
  EXPECT_EQ(home.rankings.eventList->totalitems, 2);
  EXPECT_EQ(TextOf("ERankRow[0]/RankNameText"), "Anabel");
  EXPECT_EQ(TextOf("ERankRow[0]/RankText"), "12");
  EXPECT_EQ(TextOf("ERankRow[1]/RankNameText"), "Mariana");
  EXPECT_EQ(Find("ERankRow[0]/RankFlagImage")->GetComponent<Image>()->sprite, "Kesu/Flags/ES");
  EXPECT_FALSE(Shown("EventNoTimePanel"));

  // The successful search left this notice hidden, so seeing it after the next search comes from
  // the error.
  backend.ReplyError(events::SeekMem.key);
  Field("SearchInputField").SetText("zz");
  home.SearchAlias();
  Frames(2);
  EXPECT_TRUE(Shown("EventNoTimePanel"));
}

TEST_F(Profile, SharingSetsTheClaimEvenWhenThePlayerCancels) {
  HomeUI& home = Loaded();
  // The answer is set before the press. Only the log line may differ by result; the claim has to
  // be set for a cancelled sheet too.
  services.share().SetAnswer(ShareResult::Cancelled);
  Click("ShareButtonHome");
  Frames(2);
  ASSERT_EQ(services.share().shares().size(), 1u);
  EXPECT_EQ(services.share().shares()[0].text,
            "Play with me\nAppStore: https://apps.example/ios\nGoogle Play: https://apps.example/android");
  EXPECT_TRUE(services.share().shares()[0].withScreenshot);
  EXPECT_TRUE(home.progression.ToShareClaim);
  EXPECT_TRUE(log.Contains("Share Sheet was closed. Result code: Cancelled"));
}

TEST_F(Profile, TheAliasChangeReusesTheLoginPanelAndItsCancelHidesIt) {
  Loaded();
  Click("ChangeNameButton");
  EXPECT_TRUE(Shown("LoginPanel"));
  // The title joins the name given in Loaded with the NewAlias text.
  EXPECT_EQ(TextOf("LoginPanel/Titulo"), "Ana, new alias?");
  EXPECT_TRUE(Shown("MainNameField"));
  EXPECT_TRUE(Shown("CancelButton"));
  EXPECT_FALSE(Shown("PressButton"));
  Field("MainNameField").Type("Bea");
  Click("CancelButton");
  EXPECT_FALSE(Shown("LoginPanel"));
  EXPECT_EQ(Field("MainNameField").text(), "");
}

TEST_F(Profile, TheTextFadesOutStaysHiddenAndFadesBackIn) {
  HomeUI& home = Loaded();
  Text& counter = *Find("MsgToReadPrivateText")->GetComponent<Text>();
  counter.color = Color{0.2f, 0.4f, 0.6f, 1};
  home.FadeTextToZeroAlpha(1, counter);
  // Ten frames of 0.05 are half a second of a one-second fade, so alpha should be near 0.5. The
  // bounds leave room for a frame more or less.
  Frames(10, 0.05);
  EXPECT_GT(counter.color.a, 0.3f);  // about half way out
  EXPECT_LT(counter.color.a, 0.6f);
  // Now 1.1 seconds in total. The exact comparison with 0 requires the fade to stop there and not
  // run below it.
  Frames(12, 0.05);
  EXPECT_EQ(counter.color.a, 0);
  Frames(14, 0.05);  // still within the second it stays hidden
  EXPECT_EQ(counter.color.a, 0);
  // That makes 3.3 seconds: one fading out, one hidden and one fading in, with some left over.
  // Alpha must end at exactly 1, and red and blue must be what they were at the start.
  Frames(30, 0.05);
  EXPECT_EQ(counter.color.a, 1);
  EXPECT_EQ(counter.color.r, 0.2f);
  EXPECT_EQ(counter.color.b, 0.6f);
}

}  // namespace
}  // namespace tri::test
