/*
 * Runs the mailbox-wide actions of the social screen: opening and closing the panel, claiming or
 * deleting in bulk, and the energy gifts between friends. Replies that carry the mailbox go
 * through UpdateMailCache, which sorts the documents into social.MailData and asks the list to
 * rebuild its rows from them. ClaimAllMails pairs the ids in its reply with a snapshot taken at
 * sending, lets CheckList merge the prizes in social.itemsL and grants the totals once.
 * ShowEventReward serves single claims and turns a mail's fields into a podium request.
 */
#include <algorithm>
#include <utility>

#include "competitions/event_podium.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/rewards.h"
#include "home/tasks.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
#include "platform/text/replace.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/social.h"
#include "rankings/ranking_kinds.h"

namespace tri {

void SocialUI::openmail() {
  HomeUI& home = this->home();
  home.ClickFX();
  Show(home.progression.header.NotiMail, false);
  Show(social.MailPanel, true);
  if (social.mailScroll) social.mailScroll->OnItemCountChangeRequested(0);
}

void SocialUI::closemail() {
  home().ClickFX();
  Show(social.MailPanel, false);
}

// Takes over the whole mailbox from a reply, so it suits only replies that carry the full list.
// ForceLoadMail is cleared before the refresh request; left set, the list's next fetch would load
// the mailbox once more.
void SocialUI::UpdateMailCache(const BackendReply& reply) {
  DocumentList mails = reply.scriptData.GetObjectList(doc_keys::Mails);
  // Newest first. A mail without a time counts as 0, so times 300, none, 500 come out as 500, 300,
  // none; equal times keep the order of the reply.
  std::stable_sort(mails.begin(), mails.end(), [](const ScriptData& a, const ScriptData& b) {
    return a.GetLong("Time").value_or(0) > b.GetLong("Time").value_or(0);
  });
  // An empty list still sets the optional, so the list treats the mailbox as loaded and shows its
  // placeholder row.
  social.MailData = std::move(mails);
  social.ForceLoadMail = false;
  if (social.mailScroll) social.mailScroll->OnItemCountChangeRequested(0);
}

// Sends nothing itself: cusew records which action the dialog is asking about.
void SocialUI::PreClaimAllMail() {
  HomeUI& home = this->home();
  home.handover.cusew = kConfirmClaimAllMails;
  ItemWidgets& confirm = home.progression.items;
  if (confirm.ConfirmItemUseText != nullptr) confirm.ConfirmItemUseText->text = home.Traductor("PreClaimAMsg");
  Show(confirm.ConfirmUse, true);
}

namespace {

// The daily task of sending energy to every friend.
constexpr int kEnergyToAllTask = 7;

// The id a mail document carries, as the mail rows and the claim-all's reply name it.
std::string MailId(const ScriptData& mail) {
  // Reads the nested form {"_id": {"$oid": "..."}}; if either level is absent the id is empty.
  const std::optional<ScriptData> id = mail.GetObject("_id");
  return id ? id->GetString("$oid").value_or("") : std::string();
}

}  // namespace

void SocialUI::ClaimAllMails() {
  HomeUI& home = this->home();
  if (!social.MailData || !home.CheckUse()) return;
  // The reply names only ids, so the prizes are read from this copy. The live cache may be
  // replaced by another reply before this one arrives.
  social.claimAllSnapshot = social.MailData;
  home.SendEvent(BackendEvent(events::ClaimAllMails), [&home](const BackendReply& reply) {
    SocialState& s = home.social;
    // Copied out and released before the error check, so that a failed claim leaves no snapshot
    // behind.
    const DocumentList snapshot = s.claimAllSnapshot.value_or(DocumentList{});
    s.claimAllSnapshot.reset();
    if (reply.hasErrors) {
      WriteKey(home.prefs(), keys::NoClaim, true);
      return;
    }
    // CheckList adds to whatever itemsL holds, so leftovers of an earlier claim would be paid
    // again.
    s.itemsL.clear();
    home.feature.isItem = false;
    // Only what the backend settled is granted: a mail the cache still showed as open but that
    // was settled before (on another device, by an earlier claim) pays nothing twice.
    const std::vector<std::string> claimed = reply.scriptData.GetStringList(doc_keys::Claimed);
    for (const ScriptData& mail : snapshot) {
      if (mail.GetString("Type").value_or("") != kRewardMail || mail.GetString("Open").value_or("") != "0") continue;
      if (std::ranges::find(claimed, MailId(mail)) == claimed.end()) continue;
      // A missing type or amount reads "0", which skips the slot, as does a prize with no image.
      // PT1 "3" with PV1 "50" becomes CheckList("3", "50").
      for (int k = 1; k <= 8; ++k) {
        const std::string type = mail.GetString("PT" + std::to_string(k)).value_or("0");
        const std::string amount = mail.GetString("PV" + std::to_string(k)).value_or("0");
        if (amount == "0" || home.GetItemImg(type, amount).empty()) continue;
        home.CheckList(type, amount);
      }
    }
    // Granted once, from the merged totals. isItem was lowered above and is read only after this,
    // to decide whether the item notice opens.
    home.GivePrize(s.itemsL, "0");
    home.ClosePanel("NotiItem");
    if (home.progression.levelUp.LvUpText != nullptr)
      home.progression.levelUp.LvUpText->text = home.Traductor("ClaimAMsg");
    if (home.feature.isItem) home.OpenPanel("NotiItem");
    home.UpdateMailCache(reply);
    home.SaveExits("NoExit", "");
  });
}

// Keeps one entry per reward code: "3" with "50" and then "3" with "70" leaves a single "3" with
// "120". Amounts are stored as rewritten numbers, so an unreadable first amount is kept as "0" and
// later sums can still parse it.
void SocialUI::CheckList(const std::string& key, const std::string& amount) {
  const auto read = [&key](const std::string& text) {
    const std::optional<std::int64_t> value = TryParseLong(text);
    if (!value) Log("Claim-all: the amount \"" + text + "\" of reward " + key + " is no whole number and reads 0");
    return value.value_or(0);
  };
  const auto same = std::ranges::find(social.itemsL, key, &PrizePair::code);
  if (same == social.itemsL.end()) {
    social.itemsL.push_back({key, std::to_string(read(amount))});
    return;
  }
  // Summed in 64 bits and kept within them: many large mails must not wrap to a negative total.
  same->amount = std::to_string(SaturatingAdd(read(same->amount), read(amount)));
}

void SocialUI::DeleteAllMail() {
  HomeUI& home = this->home();
  // No ids are sent: the backend picks the mails to remove, and the mailbox in its reply becomes
  // the new cache. An error leaves the cache as it was.
  home.SendEvent(BackendEvent(events::DeleteAllMail2), [&home](const BackendReply& reply) {
    if (reply.hasErrors) {
      home.nointernet();
      return;
    }
    home.UpdateMailCache(reply);
  });
}

void SocialUI::SendEnergy4All() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::Energy4all), ErrorReaction::NoConnectionMessage, [&home](const ScriptData&) {
    // Once a game day: the state reload lights the button again when a new day allows another.
    SetInteractable(home, "Energy4AllHome", false);
    Show(home, "NotiEnergy", false);
    home.FriendsList("3");
    // The task is completed first, so that the notice check after it can take the finished task
    // into account.
    home.CompleteDTask(kEnergyToAllTask);
    home.CheckNotiTask();
  });
}

void SocialUI::ClaimAllEnergy() {
  HomeUI& home = this->home();
  home.SendEvent(
      BackendEvent(events::ClaimAllMail2), ErrorReaction::NoConnectionMessage, [&home](const ScriptData& data) {
        // The collected gifts are settled on the backend: the next showing reads the mailbox again,
        // so that they are no longer offered.
        home.social.ForceLoadMail = true;
        if (home.social.mailScroll) home.social.mailScroll->OnItemCountChangeRequested(0);
        // Three cases: a whole number is used, a value that is present but unreadable is logged,
        // and an absent one passes silently. The amount stays in 64 bits until GainLife, where
        // 3,000,000,000 would be cut to 2,147,483,647.
        std::optional<std::int64_t> energy = data.GetLong(doc_keys::Energy);
        if (!energy && data.Has(doc_keys::Energy)) {
          Log("Energy collection: \"Energy\" is no whole number and reads 0");
        }
        // Without energy no prize panel opens, but the mailbox reload requested above still
        // stands.
        if (!energy || *energy <= 0) return;
        LevelUpWidgets& w = home.progression.levelUp;
        if (w.LvUpText != nullptr)
          w.LvUpText->text = ReplaceAll(home.Traductor("Mail3"), "[User]", home.Traductor("AllFriends"));
        // All prize lines are hidden first, since the panel may still show those of an earlier
        // prize; then only the second item line is filled and shown.
        for (Component* line : {static_cast<Component*>(w.LvItem1Img), static_cast<Component*>(w.LvItem1Text),
                                static_cast<Component*>(w.LvItem2Img), static_cast<Component*>(w.LvItem2Text),
                                static_cast<Component*>(w.LvGemImg), static_cast<Component*>(w.LvGemText),
                                static_cast<Component*>(w.LvEnergyImg), static_cast<Component*>(w.LvEnergyText)}) {
          Show(line, false);
        }
        SetText(w.LvItem2Text, "x" + home.FormatN(static_cast<double>(*energy), 0));
        SetSprite(w.LvItem2Img, "Kesu/Botones/Energia");
        Show(w.LvItem2Text, true);
        Show(w.LvItem2Img, true);
        for (const char* panel : {"LvNewTrainPanel", "BigPrizePanel"}) home.ClosePanel(panel);
        for (const char* panel : {"PrizePanel", "LvlPanel"}) home.OpenPanel(panel);
        // Gifts may carry the energy past its maximum; it stays above until spent.
        home.GainLife(static_cast<int>(std::min<std::int64_t>(*energy, INT32_MAX)));
      });
}

void SocialUI::ShowEventReward(const MailManager& mail) {
  HomeUI& home = this->home();
  PodiumHead head;
  // In these mails FromID holds the finishing place, PV2 the gold and PV1 the experience; an
  // amount that is no number shows as 0.
  head.pos = mail.FromID;
  head.gold = home.FormatN(static_cast<double>(TryParseLong(mail.PV2).value_or(0)), 0);
  head.exp = home.FormatN(static_cast<double>(TryParseLong(mail.PV1).value_or(0)), 0);
  // The season podium is addressed by Temp alone and needs no catalogue entry, so it leaves before
  // the event lookup.
  if (mail.IDMail == "6") {
    RequestPodium(home, PodiumKind::SeasonPoints, PartitionedShortCode("PointsS", {{"Temp", mail.Temp}}),
                  std::move(head), false);
    return;
  }
  // The event's title and poster come from the catalogue; an event it no longer lists shows its
  // podium without them.
  const std::optional<int> id = TryParseInt(mail.Info);
  for (const auto& event : home.catalogues.EventsListData) {
    // If Info is no number, id is empty and no event matches; the podium is still requested below.
    if (event == nullptr || !id || event->idEvent != *id) continue;
    const std::shared_ptr<TrialManager> trial = home.getTrial(event->idTrial);
    head.poster = EventPoster(*event, trial != nullptr ? trial->trialtype : 0);
    head.title = home.Traductor("Trial" + ToText(event->idTrial));
    break;
  }
  RequestPodium(home, PodiumKind::Event,
                PartitionedShortCode(events::EventT.key, {{"Event", mail.Info}, {"Temp", mail.Temp}}), std::move(head),
                false);
}

}  // namespace tri
