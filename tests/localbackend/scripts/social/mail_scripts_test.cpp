/*
 * Checks the mail events as a player's device sees them: listing, claiming, deleting, delivering
 * equipment, claiming everything at once and repairing the box. Mails are written straight into
 * the store by Send, then events go through the connections of Ann, Bob or a second login, and the
 * returned list or the database is compared. The rules under test are that a mail lives seven
 * days, belongs to one player and is settled once. Kind "1" is a notice, "2" a reward and "3"
 * equipment; Status "1" means settled and Open "1" means read.
 */
#include "localbackend/scripts/social/mail_scripts.h"

#include <string>
#include <vector>

#include "localbackend/scripts/core/state_scripts.h"
#include "localbackend/scripts/shared/player_document.h"
#include "localbackend/scripts/shop/equipment_store.h"
#include "localbackend/scripts/social/mail_store.h"
#include "platform/text/us_date.h"
#include "protocol/events/core.h"
#include "protocol/events/social.h"
#include "tests/localbackend/backend_fixture.h"

namespace tri::test {
namespace {

class MailScriptsTest : public BackendTest {
 protected:
  void SetUp() override {
    RegisterMailScripts(scripts, BackendConfig{});
    // The state scripts are needed as well, because the count of unopened mail comes with the
    // state reload event.
    RegisterStateScripts(scripts, BackendConfig{});
    Open();
    ann = std::make_unique<TestConnection>(*backend);
    annId = ann->SignUp("ann-box");
    bob = std::make_unique<TestConnection>(*backend);
    bobId = bob->SignUp("bob-box");
  }

  // Stores a mail for `owner` and gives back its id.
  std::string Send(const std::string& owner, const std::string& kind, const std::string& template_id,
                   const std::string& msg = "", const std::vector<MailPiece>& pieces = {}) {
    // Declared outside the lambda so the id survives the transaction. An empty id from SendMail
    // means failure and undoes the write.
    std::string id;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      Mail mail;
      mail.playerId = owner;
      mail.kind = kind;
      mail.templateId = template_id;
      mail.msg = msg;
      // Each mail gets this prize, notices included, so the tests that separate rewards from
      // notices rest on the kind and not on a missing prize.
      mail.prizes[0] = {"2", "1000"};
      id = SendMail(server, std::move(mail), pieces);
      return !id.empty();
    }));
    return id;
  }
  static BackendEvent OnMail(const events::EventSpec& spec, const std::string& id) {
    return BackendEvent(spec).SetString("IDMail", id);
  }
  // Works on a whole reply, since claims and deletions return the updated list in the same place
  // as LoadMail2 does.
  static Json Mails(const Json& reply) { return reply.value("scriptData", Json::object()).value("Mails", Json()); }
  static std::vector<std::string> Templates(const Json& mails) {
    std::vector<std::string> ids;
    for (const Json& mail : mails) ids.push_back(mail.value("IDMail", std::string()));
    return ids;
  }
  // The pointer leads into the array passed in, so that array must be a named variable that
  // outlives it; the tests store the list before calling. An id that is not listed gives nullptr.
  static const Json* MailById(const Json& mails, const std::string& id) {
    for (const Json& mail : mails) {
      if (mail["_id"]["$oid"] == id) return &mail;
    }
    return nullptr;
  }
  void Later(std::chrono::milliseconds span) { clock.Advance(span); }
  // Reads the pieces from the database rather than from a reply, which proves what was really
  // delivered.
  std::vector<OwnedPiece> StoredPieces(const std::string& owner) {
    std::vector<OwnedPiece> pieces;
    EXPECT_TRUE(backend->Transaction([&](ServerApi& server) {
      const auto read = ReadOwnedPieces(server.db(), owner);
      if (read) pieces = read.value();
      return static_cast<bool>(read);
    }));
    return pieces;
  }

  std::unique_ptr<TestConnection> ann, bob;
  std::string annId, bobId;
};

TEST_F(MailScriptsTest, TheListIsTheOwnersLiveMailNewestFirstAndCarriesTheWholeDocument) {
  Send(annId, "1", "1");
  Later(std::chrono::hours(1));
  Send(annId, "2", "16");
  // Bob's mail is there to show that another player's mail stays out of Ann's list.
  Send(bobId, "1", "14");
  const Json mails = Mails(ann->Event(BackendEvent(events::LoadMail2)));
  ASSERT_EQ(Templates(mails), (std::vector<std::string>{"16", "1"}));
  const Json& newest = mails[0];
  for (const char* key : {"FromID", "Temp", "CodeTemp", "Info", "Msg", "PT8", "PV1", "Status", "Open", "Type"}) {
    EXPECT_TRUE(newest.contains(key)) << key;
  }
  EXPECT_EQ(newest["_id"]["$oid"].get<std::string>().size(), 24u);
  EXPECT_GT(newest["Time"].get<std::int64_t>(), mails[1]["Time"].get<std::int64_t>());

  // Seven days after its arrival a mail is gone from the list, the count and every claim.
  Later(std::chrono::hours(7 * 24 - 1));
  EXPECT_EQ(Templates(Mails(ann->Event(BackendEvent(events::LoadMail2)))), std::vector<std::string>{"16"});
  const std::string expired = Send(annId, "2", "9");
  // Again exactly seven days, this time to show that the id of an expired mail can no longer be
  // claimed.
  Later(std::chrono::hours(7 * 24));
  EXPECT_TRUE(IsError(ann->Event(OnMail(events::ClaimMail2, expired))));
  EXPECT_TRUE(Mails(ann->Event(BackendEvent(events::LoadMail2))).empty());
}

TEST_F(MailScriptsTest, ARewardIsSettledOnceAndOnlyByItsOwner) {
  const std::string reward = Send(annId, "2", "16");
  // The refused attempts come before the valid claim, which then also proves that they left the
  // reward claimable.
  EXPECT_TRUE(IsError(bob->Event(OnMail(events::ClaimMail2, reward)))) << "another's mail";
  // An empty id, a malformed one, and one of the right shape that names no mail.
  for (const char* id : {"", "not-an-id", "ffffffffffffffffffffffff"}) {
    EXPECT_TRUE(IsError(ann->Event(OnMail(events::ClaimMail2, id)))) << id;
  }
  const Json first = ann->Event(OnMail(events::ClaimMail2, reward));
  ASSERT_FALSE(IsError(first)) << first.dump();
  const Json mails = Mails(first);
  const Json* settled = MailById(mails, reward);
  ASSERT_NE(settled, nullptr);
  EXPECT_EQ((*settled)["Status"], "1");
  EXPECT_EQ((*settled)["Open"], "1");
  EXPECT_TRUE(IsError(ann->Event(OnMail(events::ClaimMail2, reward)))) << "a second claim";
}

// Two devices of one player claim the same mail: the one whose claim the backend takes first
// settles it, the other is refused, whichever device's cache still showed it claimable.
TEST_F(MailScriptsTest, OfTwoDevicesClaimingOneMailOnlyTheFirstSucceeds) {
  const std::string reward = Send(annId, "2", "16");
  TestConnection other(*backend);
  ASSERT_FALSE(IsError(other.Login("ann-box")));
  // The second device loads its list before the first one claims, so it holds a copy that still
  // says claimable when it tries.
  const Json seen = Mails(other.Event(BackendEvent(events::LoadMail2)));
  ASSERT_EQ((*MailById(seen, reward))["Status"], "0");
  EXPECT_FALSE(IsError(ann->Event(OnMail(events::ClaimMail2, reward))));
  EXPECT_TRUE(IsError(other.Event(OnMail(events::ClaimMail2, reward))));
}

TEST_F(MailScriptsTest, ANoticeOpensAgainAndOnlySettledMailOrNoticesAreDeleted) {
  const std::string notice = Send(annId, "1", "14");
  const std::string reward = Send(annId, "2", "16");
  // Claiming a notice merely opens it, so unlike a reward it may be claimed again and answers the
  // same.
  for (int i = 0; i < 2; ++i) {
    const Json opened = ann->Event(OnMail(events::ClaimMail2, notice));
    ASSERT_FALSE(IsError(opened)) << opened.dump();
    const Json listed = Mails(opened);
    EXPECT_EQ((*MailById(listed, notice))["Open"], "1");
  }
  EXPECT_TRUE(IsError(ann->Event(OnMail(events::DeleteMail2, reward)))) << "a claimable reward";
  EXPECT_TRUE(IsError(bob->Event(OnMail(events::DeleteMail2, notice)))) << "another's notice";
  // The deletion refused above works once the reward is settled; the notice below needs no such
  // step.
  ASSERT_FALSE(IsError(ann->Event(OnMail(events::ClaimMail2, reward))));
  EXPECT_EQ(Templates(Mails(ann->Event(OnMail(events::DeleteMail2, reward)))), std::vector<std::string>{"14"});
  EXPECT_TRUE(Mails(ann->Event(OnMail(events::DeleteMail2, notice))).empty());
  EXPECT_TRUE(IsError(ann->Event(OnMail(events::DeleteMail2, notice)))) << "deleted already";
}

TEST_F(MailScriptsTest, AnEquipmentClaimDeliversTheMailsPiecesIntoStorageOnce) {
  // The mail's msg holds the uid that the claim must repeat in UId. A piece is given as equipment
  // id, level and days of use, so {4, 2, 30} is piece 4 at level 2 for 30 days.
  const std::string equipment = Send(annId, "3", "34", "uid-7", {{4, 2, 30}, {9, 1, 7}});
  EXPECT_TRUE(IsError(ann->Event(OnMail(events::ClaimEquips, equipment).SetString("UId", "uid-8")))) << "wrong uid";
  EXPECT_TRUE(IsError(bob->Event(OnMail(events::ClaimEquips, equipment).SetString("UId", "uid-7")))) << "another's";
  // Checked before the valid claim, so a piece handed out by one of the refused attempts would
  // show up here.
  EXPECT_TRUE(StoredPieces(annId).empty());

  const Json reply = ann->Event(OnMail(events::ClaimEquips, equipment).SetString("UId", "uid-7"));
  ASSERT_FALSE(IsError(reply)) << reply.dump();
  const Json& data = reply["scriptData"];
  EXPECT_EQ(data["ClaimEquips"], Json::parse(R"([{"IDEquip": 4, "Level": 2}, {"IDEquip": 9, "Level": 1}])"));
  // An assertion rather than an expectation, because the lines below index both elements.
  ASSERT_EQ(data["EquipsData"].size(), 2u);
  EXPECT_EQ(data["EquipsData"][0]["IDEquip"], 4);
  EXPECT_EQ(data["EquipsData"][0]["Time"], 30) << "the piece keeps the days of use its mail recorded";
  EXPECT_EQ(data["EquipsData"][1]["Time"], 7);
  EXPECT_EQ((*MailById(Mails(reply), equipment))["Status"], "1");

  EXPECT_TRUE(IsError(ann->Event(OnMail(events::ClaimEquips, equipment).SetString("UId", "uid-7")))) << "again";
  EXPECT_EQ(StoredPieces(annId).size(), 2u) << "a second claim delivers nothing more";
}

// The backend keeps the game's rule: a claim goes through while one place is free, and then
// delivers every piece of its mail; with no place free it is refused and the mail stays
// claimable, whatever the device's storage count said.
TEST_F(MailScriptsTest, AnEquipmentClaimIsRefusedOnlyWhenStorageIsFull) {
  struct Case {
    const char* what;
    int owned;
    bool supporter;
    bool delivered;
  };
  // A plain player is full at 20 and a supporter at 24. With 19 owned a single place is free, yet
  // both pieces arrive and the total becomes 21; a supporter with 20 goes to 22.
  const Case cases[] = {
      {"one place free", 19, false, true},
      {"full", 20, false, false},
      {"full but for a supporter's places", 20, true, true},
      {"full with a supporter's places", 24, true, false},
  };
  for (const Case& c : cases) {
    TestConnection player(*backend);
    // Two cases own 20 pieces, so the supporter's user name gets a suffix to keep the sign-ups
    // distinct.
    const std::string id = player.SignUp(std::string("eq-") + std::to_string(c.owned) + (c.supporter ? "-s" : ""));
    ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
      for (int i = 0; i < c.owned; ++i) {
        // Returning false drops the whole preparation, so a case cannot run with fewer pieces than
        // it states.
        if (!AddStoredPiece(server, id, 1, 1, 10)) return false;
      }
      if (!c.supporter) return true;
      // The supporter's time ends three days after the server's present, so it is still running
      // when the claim is made.
      const UtcTime later{std::chrono::milliseconds{server.NowMillis()} + std::chrono::days{3}};
      return static_cast<bool>(
          WritePlayerDocument(server, id, BackendJson{{"Supporter", "1"}, {"SupporterX", FormatUsDate(later)}}));
    })) << c.what;
    const std::string mail = Send(id, "3", "34", "uid-1", {{4, 2, 30}, {9, 1, 7}});
    const Json reply = player.Event(OnMail(events::ClaimEquips, mail).SetString("UId", "uid-1"));
    EXPECT_EQ(IsError(reply), !c.delivered) << c.what << ": " << reply.dump();
    // The expected totals are 21, 20, 22 and 24: both pieces of the mail or neither.
    EXPECT_EQ(StoredPieces(id).size(), static_cast<std::size_t>(c.owned + (c.delivered ? 2 : 0))) << c.what;
    const Json listed = Mails(player.Event(BackendEvent(events::LoadMail2)));
    EXPECT_EQ((*MailById(listed, mail))["Status"], c.delivered ? "1" : "0") << c.what;
  }
}

TEST_F(MailScriptsTest, ClaimAllSettlesEveryClaimableRewardAndNothingElse) {
  const std::string one = Send(annId, "2", "16");
  const std::string two = Send(annId, "2", "9");
  const std::string notice = Send(annId, "1", "14");
  const std::string bobs = Send(bobId, "2", "16");
  const Json mails = Mails(ann->Event(BackendEvent(events::ClaimAllMails)));
  EXPECT_EQ((*MailById(mails, one))["Status"], "1");
  EXPECT_EQ((*MailById(mails, two))["Status"], "1");
  // The notice is not even opened, so it still counts as unread after everything else was claimed.
  EXPECT_EQ((*MailById(mails, notice))["Open"], "0");
  const Json bob_mails = Mails(bob->Event(BackendEvent(events::LoadMail2)));
  EXPECT_EQ((*MailById(bob_mails, bobs))["Status"], "0");
}

// The game grants what "Claimed" names; a reward another device settled first is not among them,
// so a list the game still shows as claimable never pays twice.
TEST_F(MailScriptsTest, ClaimAllNamesOnlyTheRewardsItSettledItself) {
  const std::string first = Send(annId, "2", "16");
  // Separates the first two mails in time, which makes the order of "Claimed" below certain.
  Later(std::chrono::seconds(1));
  const std::string second = Send(annId, "2", "9");
  const std::string settled_before = Send(annId, "2", "5");
  // Settled on its own beforehand, so ClaimAllMails must leave it out although it is still in the
  // list.
  ASSERT_FALSE(IsError(ann->Event(OnMail(events::ClaimMail2, settled_before))));
  TestConnection other_device(*backend);
  ASSERT_FALSE(IsError(other_device.Login("ann-box")));
  const Json reply = ann->Event(BackendEvent(events::ClaimAllMails));
  EXPECT_EQ(reply["scriptData"]["Claimed"], (Json::array({second, first}))) << "newest first";
  const Json again = other_device.Event(BackendEvent(events::ClaimAllMails));
  EXPECT_EQ(again["scriptData"]["Claimed"], Json::array());
  // The second device is granted nothing but still receives the full list, so its view catches up
  // with the settled state.
  EXPECT_EQ(Mails(again).size(), 3u);
}

TEST_F(MailScriptsTest, TheStateReloadCountsUnopenedMailAndTheRepairDropsOnlyExpiredMail) {
  Send(annId, "2", "16");
  Later(std::chrono::hours(24 * 6));
  const std::string notice = Send(annId, "1", "14");
  Send(annId, "1", "2");
  ASSERT_FALSE(IsError(ann->Event(OnMail(events::ClaimMail2, notice))));
  // Three mails are live and the claim above opened one of them, which leaves 2.
  EXPECT_EQ(ann->Event(ReloadEvent())["scriptData"]["Mails"], 2);
  Later(std::chrono::hours(24 * 2));
  // The first mail is now eight days old and no longer counted. Of the other two one is open, so 1
  // remains.
  EXPECT_EQ(ann->Event(ReloadEvent())["scriptData"]["Mails"], 1);
  // Run twice to show that repeating the repair does no further harm.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(IsError(ann->Event(BackendEvent(events::FixMail))));
  std::vector<Mail> stored;
  ASSERT_TRUE(backend->Transaction([&](ServerApi& server) {
    // MailsOf lists oldest first, so stored[0] is the notice opened earlier and stored[1] the
    // unopened one.
    stored = MailsOf(server, annId);
    return true;
  }));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].opened, "1") << "the repair reopens nothing";
}

TEST_F(MailScriptsTest, TheOwnerHearsOfANewMailOnlyOnceItIsKept) {
  const std::size_t before = ann->pushes.size();
  // Returning false discards the mail after SendMail has run, so a push sent at once instead of
  // after the commit would be caught here.
  ASSERT_FALSE(backend->Transaction([&](ServerApi& server) {
    Mail mail;
    mail.playerId = annId;
    mail.templateId = "16";
    SendMail(server, std::move(mail));
    return false;
  }));
  EXPECT_EQ(ann->pushes.size(), before);
  Send(annId, "2", "16");
  ASSERT_EQ(ann->pushes.size(), before + 1);
  EXPECT_EQ(ann->pushes.back()["extCode"], "NewMail");
  EXPECT_EQ(bob->pushes.size(), 0u);
}

}  // namespace
}  // namespace tri::test
