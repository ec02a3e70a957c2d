/*
 * Checks the recovery-address rule on plain strings, then drives the home screen's recovery,
 * device-move, secret-panel, link and online-count methods against a scripted backend. A test that
 * needs a reply scripts it before calling the method that sends, then runs frames to deliver it,
 * and only then reads the panels. The fixture's constructor fills the texts and settings first, so
 * they are in place when Loaded() starts the home scene and loads a player.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/home_ui.h"
#include "core/store_keys.h"
#include "platform/text/recovery_address.h"
#include "protocol/events/core.h"
#include "protocol/events/home.h"
#include "support/home_fixture.h"

namespace tri::test {
namespace {

// Length alone does not decide: "ab@cd" and "a@bcd" both have five characters, but only the one
// with two characters before the '@' passes. " ab@c " has six characters as typed and four once
// trimmed, so it is refused.
TEST(RecoveryAddress, TheRuleCountsFromTheTrimmedText) {
  struct Case {
    const char* typed;
    bool usable;
  };
  for (const Case& c :
       {Case{"ab@cd", true}, Case{"  ab@cd  ", true}, Case{"a@bcd", false}, Case{"abcde", false}, Case{"ab@c", false},
        Case{" ab@c ", false}, Case{"ab@@c", true}, Case{"", false}, Case{"ñé@xy", true}}) {
    EXPECT_EQ(IsUsableRecoveryAddress(TrimWhiteSpace(c.typed)), c.usable) << '"' << c.typed << '"';
  }
  // The three leading characters push the text past the limit, so the length is what refuses an
  // otherwise well-formed address.
  EXPECT_FALSE(IsUsableRecoveryAddress("ab@" + std::string(kMaxRecoveryAddressLength, 'x')));
}

class Recovery : public HomeFixture {
 protected:
  Recovery() {
    for (const char* key :
         {"Recover1", "Recover2", "Recover3", "Recover4", "Recover5", "Recover6", "Recover10", "MailSend"}) {
      // Each text is its own key, so an expected message in a test names the key that the code
      // picked.
      texts.Set(key, "English", key);
    }
    // This text needs a placeholder, because the panel must put the player's saved address into
    // it.
    texts.Set("Recover9", "English", "Saved: [Email]");
    texts.Set("Online", "English", "Online");
    settings.privilegedRoleCode = "4817";
    settings.groupLinkSpanish = "https://g.example/es";
    settings.groupLinkFrench = "https://g.example/fr";
    settings.groupLinkPortuguese = "https://g.example/pt";
    settings.groupLinkOther = "https://g.example/all";
    settings.termsLinkSpanish = "https://t.example/es";
    settings.termsLinkEnglish = "https://t.example/en";
  }

  HomeUI& Loaded() {
    HomeUI& home = StartHome();
    LoadPlayer(home, Date(2026, 3, 10, 12));
    return home;
  }
  // The name must belong to an object that carries an InputField, since both pointers are
  // dereferenced directly.
  InputField& Field(std::string_view name) { return *Find(name)->GetComponent<InputField>(); }
};

TEST_F(Recovery, TheRecoveryPanelShowsTheAddressAndRefusesAnUnusableOne) {
  HomeUI& home = Loaded();
  backend.Reply(events::GetEmail.key, {{"Success", "ana@example.com"}});
  home.openrecover();
  Frames(2);
  EXPECT_TRUE(Shown("RecoverPanel"));
  EXPECT_EQ(TextOf("RecoverMsg2"), "Saved: ana@example.com");

  // The address is refused on the client: the message is there without running a frame, and no
  // request is counted.
  Field("EmailField").SetText(" a@bcd ");
  home.ChangeMail();
  EXPECT_EQ(TextOf("RecoverMsg"), "Recover1");
  EXPECT_EQ(backend.Count(events::ChangeMail.key), 0);

  backend.Reply(events::ChangeMail.key, {{"Success", 0}});
  Field("EmailField").SetText(" bea@example.com ");
  home.ChangeMail();
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::ChangeMail.key)->Text("Mail"), "bea@example.com");
  EXPECT_EQ(TextOf("RecoverMsg"), "Recover2");
  // Marks mission 11 as running only now, after the refused change, so the single TutoEnd counted
  // below belongs to the accepted one.
  home.caches.TutoList = ScriptData(nlohmann::ordered_json{{"TutoIni11", "1"}});
  backend.Reply(events::ChangeMail.key, {{"Success", 1}});
  home.ChangeMail();
  Frames(2);
  EXPECT_FALSE(Shown("RecoverPanel"));
  // The running recovery-address mission ends.
  ASSERT_EQ(backend.Count(events::TutoEnd.key), 1);
  EXPECT_EQ(backend.LastRequest(events::TutoEnd.key)->Text(events::kTutorialMissionAttributes[0].name), "11");
}

TEST_F(Recovery, EachSendMailReplyLeavesThePanelInItsState) {
  HomeUI& home = Loaded();
  struct Case {
    std::optional<int> success;  // nothing: an error reply
    const char* message;
    bool code_step;
  };
  // Only reply 1 moves the panel on to the code step. Reply 7 has no text of its own and ends with
  // the same message as an error reply.
  for (const Case& c : {Case{1, "MailSend", true}, Case{2, "Recover3", false}, Case{3, "Recover4", false},
                        Case{7, "Recover5", false}, Case{std::nullopt, "Recover5", false}}) {
    SCOPED_TRACE(c.message);
    // The first case leaves the code field enabled, so from the second pass on the next check
    // holds only if reopening the panel resets it.
    home.openrecoverP();
    EXPECT_FALSE(Field("ConfirmPField").interactable);
    if (c.success) {
      backend.Reply(events::SendMail.key, {{"Success", *c.success}});
    } else {
      backend.ReplyError(events::SendMail.key);
    }
    Field("EmailPField").SetText("ana@example.com");
    home.SendMail();
    // The send button goes away inside the call, before any reply, and comes back only for the
    // replies that do not lead to the code step.
    EXPECT_FALSE(Shown("ConfirmPSend"));
    Frames(2);
    EXPECT_EQ(TextOf("RecoverPMsg"), c.message);
    EXPECT_EQ(Shown("ConfirmPSend"), !c.code_step);
    EXPECT_EQ(Shown("ConfirmPOk"), c.code_step);
    EXPECT_EQ(Field("EmailPField").interactable, !c.code_step);
    EXPECT_EQ(Field("ConfirmPField").interactable, c.code_step);
  }
}

TEST_F(Recovery, AnAcceptedMoveQuitsWithoutSavingAndARefusalOffersTheCodeAgain) {
  HomeUI& home = Loaded();
  home.openrecoverP();
  Field("EmailPField").SetText("ana@example.com");
  Field("ConfirmPField").SetText(" 123456 ");
  backend.Reply(events::ChangeDevices.key, {{"Success", 0}});
  home.ChangeDevices();
  // Hidden while the request is pending; the refusal below brings it back so that the code can be
  // entered again.
  EXPECT_FALSE(Shown("ConfirmPOk"));
  Frames(2);
  EXPECT_EQ(backend.LastRequest(events::ChangeDevices.key)->Text("Num"), "123456");
  EXPECT_EQ(TextOf("RecoverPMsg"), "Recover6");
  EXPECT_TRUE(Shown("ConfirmPOk"));

  // An error reply differs from the refusal with Success 0: the confirm button stays hidden.
  backend.ReplyError(events::ChangeDevices.key);
  home.ChangeDevices();
  Frames(2);
  EXPECT_FALSE(Shown("ConfirmPOk"));

  // Four characters are too few, so the call stops before sending and offers the send button
  // again.
  Field("EmailPField").SetText("ab@c");
  home.ChangeDevices();
  EXPECT_EQ(TextOf("RecoverPMsg"), "Recover1");
  EXPECT_TRUE(Shown("ConfirmPSend"));

  Field("EmailPField").SetText("ana@example.com");
  backend.Reply(events::ChangeDevices.key, {{"Success", 1}});
  home.ChangeDevices();
  Frames(2);
  // An accepted move sets dontsave before the application quits, which is why no SaveExits request
  // goes out on the way.
  EXPECT_TRUE(home.flags.dontsave);
  EXPECT_TRUE(engine.app().quitDone());
  EXPECT_EQ(backend.Count(events::SaveExits.key), 0);
}

TEST_F(Recovery, TheSecretPanelsOpenOnlyForThePrivilegedRole) {
  HomeUI& home = Loaded();
  home.handover.AdmAText = "12 - 3";
  home.player.IsHappy = "1";
  home.OpenSecret();
  EXPECT_FALSE(Shown("Secret"));
  EXPECT_EQ(home.handover.sechopen, 1);

  // Now equal to settings.privilegedRoleCode, which is what opens the panels.
  home.player.IsHappy = "4817";
  home.OpenSecret();
  for (const char* panel : {"Secret", "ActivesData", "AllInac", "AllNews", "AllChatsAdm"}) EXPECT_TRUE(Shown(panel));
  EXPECT_EQ(TextOf("ActivesData"), "12 - 3");
  // The method toggles: a second call by the same role closes the panels and puts sechopen back to
  // 1, the value it also has after a refused call.
  home.OpenSecret();
  EXPECT_FALSE(Shown("Secret"));
  EXPECT_EQ(home.handover.sechopen, 1);
}

TEST_F(Recovery, TheGroupAndThePagesFollowTheLanguage) {
  HomeUI& home = Loaded();
  home.caches.TutoList = ScriptData(nlohmann::ordered_json{{"TutoIni17", "1"}});
  struct Case {
    const char* language;
    const char* group;
    const char* terms;
  };
  // Only Spanish has its own terms page, and the other languages here get the English one. German
  // and Italian have no group of their own and share the common link.
  for (const Case& c : {Case{"Spanish", "https://g.example/es", "https://t.example/es"},
                        Case{"French", "https://g.example/fr", "https://t.example/en"},
                        Case{"Portuguese", "https://g.example/pt", "https://t.example/en"},
                        Case{"German", "https://g.example/all", "https://t.example/en"},
                        Case{"Italian", "https://g.example/all", "https://t.example/en"}}) {
    texts.Set("Online", c.language, "x");
    ASSERT_TRUE(texts.SetCurrentLanguage(c.language)) << c.language;
    home.JoinTelegram();
    home.JoinTos();
    const auto& opened = services.links().opened();
    ASSERT_GE(opened.size(), 2u);
    // The list of opened links grows over the passes, so only the last two entries belong to this
    // one: the group first, then the terms, in the order of the calls.
    EXPECT_EQ(opened[opened.size() - 2], c.group) << c.language;
    EXPECT_EQ(opened.back(), c.terms) << c.language;
  }
  // The running messenger-group mission ends (each press reports it until the reply comes).
  ASSERT_GE(backend.Count(events::TutoEnd.key), 1);
  EXPECT_EQ(backend.LastRequest(events::TutoEnd.key)->Text(events::kTutorialMissionAttributes[0].name), "17");
}

TEST_F(Recovery, TheOnlineLineFollowsTheLanguage) {
  texts.Set("Online", "Russian", "В сети");
  HomeUI& home = Loaded();
  // The count comes back under an attribute named like the event itself.
  backend.Reply(events::Online.key, {{std::string(events::Online.key), 42}});
  home.OnlinePlayer();
  Frames(2);
  EXPECT_EQ(TextOf("OnlineText"), "Online 42");
  // No frame runs before the next check, so the line is redrawn at once with the count kept from
  // the earlier reply.
  home.ChangeLang(7);
  EXPECT_EQ(TextOf("OnlineText"), "В сети 42");
}

TEST_F(Recovery, TheOnlineCountIsZeroOnAnError) {
  HomeUI& home = Loaded();
  backend.ReplyError(events::Online.key);
  home.OnlinePlayer();
  Frames(2);
  EXPECT_EQ(TextOf("OnlineText"), "Online 0");
  // The zero is not sticky: the next good reply replaces it.
  backend.Reply(events::Online.key, {{std::string(events::Online.key), 42}});
  home.OnlinePlayer();
  Frames(2);
  EXPECT_EQ(TextOf("OnlineText"), "Online 42");
  home.AcceptTerm();
  EXPECT_EQ(ReadKey(prefs, keys::Terms), 1);
}

}  // namespace
}  // namespace tri::test
