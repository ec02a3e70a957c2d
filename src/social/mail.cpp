#include <algorithm>
#include <utility>

#include "competitions/event_podium.h"
#include "core/home_ui.h"
#include "core/store_keys.h"
#include "home/items.h"
#include "home/rewards.h"
#include "platform/engine/scene_helpers.h"
#include "platform/text/numbers.h"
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

void SocialUI::UpdateMailCache(const BackendReply& reply) {
  DocumentList mails = reply.scriptData.GetObjectList(doc_keys::Mails);
  std::stable_sort(mails.begin(), mails.end(), [](const ScriptData& a, const ScriptData& b) {
    return a.GetLong("Time").value_or(0) > b.GetLong("Time").value_or(0);
  });
  social.MailData = std::move(mails);
  social.ForceLoadMail = false;
  if (social.mailScroll) social.mailScroll->OnItemCountChangeRequested(0);
}

void SocialUI::PreClaimAllMail() {
  HomeUI& home = this->home();
  home.handover.cusew = kConfirmClaimAllMails;
  ItemWidgets& confirm = home.progression.items;
  if (confirm.ConfirmItemUseText != nullptr) confirm.ConfirmItemUseText->text = home.Traductor("PreClaimAMsg");
  Show(confirm.ConfirmUse, true);
}

void SocialUI::ClaimAllMails() {
  HomeUI& home = this->home();
  if (!social.MailData || !home.CheckUse()) return;
  social.claimAllSnapshot = social.MailData;
  home.SendEvent(BackendEvent(events::ClaimAllMails), [&home](const BackendReply& reply) {
    SocialState& s = home.social;
    if (reply.hasErrors) {
      WriteKey(home.prefs(), keys::NoClaim, true);
      return;
    }
    // The totals per reward type, in the order each type first appears.
    std::vector<PrizePair> totals;
    home.feature.isItem = false;
    for (const ScriptData& mail : s.claimAllSnapshot.value_or(DocumentList{})) {
      if (mail.GetString("Type").value_or("") != "2" || mail.GetString("Open").value_or("") != "0") continue;
      for (int k = 1; k <= 8; ++k) {
        const std::string type = mail.GetString("PT" + std::to_string(k)).value_or("0");
        const std::string amount = mail.GetString("PV" + std::to_string(k)).value_or("0");
        if (amount == "0" || home.GetItemImg(type, amount).empty()) continue;
        const auto same = std::ranges::find(totals, type, &PrizePair::code);
        if (same == totals.end()) {
          totals.push_back({type, amount});
        } else {
          same->amount =
              std::to_string(TryParseInt(same->amount).value_or(0) + std::int64_t{TryParseInt(amount).value_or(0)});
        }
      }
    }
    s.claimAllSnapshot.reset();
    home.GivePrize(totals, "0");
    home.ClosePanel("NotiItem");
    if (home.progression.levelUp.LvUpText != nullptr)
      home.progression.levelUp.LvUpText->text = home.Traductor("ClaimAMsg");
    if (home.feature.isItem) home.OpenPanel("NotiItem");
    home.UpdateMailCache(reply);
    home.SaveExits("NoExit", "");
  });
}

void SocialUI::DeleteAllMail() {
  HomeUI& home = this->home();
  home.SendEvent(BackendEvent(events::DeleteAllMail2), [&home](const BackendReply& reply) {
    if (reply.hasErrors) {
      home.nointernet();
      return;
    }
    home.UpdateMailCache(reply);
  });
}

void SocialUI::ShowEventReward(const MailManager& mail) {
  HomeUI& home = this->home();
  PodiumHead head;
  head.pos = mail.FromID;
  head.gold = home.FormatN(static_cast<double>(TryParseLong(mail.PV2).value_or(0)), 0);
  head.exp = home.FormatN(static_cast<double>(TryParseLong(mail.PV1).value_or(0)), 0);
  if (mail.IDMail == "6") {
    RequestPodium(home, PodiumKind::SeasonPoints, PartitionedShortCode("PointsS", {{"Temp", mail.Temp}}),
                  std::move(head), false);
    return;
  }
  // The event's title and poster come from the catalogue; an event it no longer lists shows its
  // podium without them.
  const std::optional<int> id = TryParseInt(mail.Info);
  for (const auto& event : home.catalogues.EventsListData) {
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
