#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localbackend/server_api.h"

namespace tri {

// One prize slot of a mail: a reward type code and an amount, both decimal text; "0" is empty.
struct MailPrize {
  std::string type = "0";
  std::string amount = "0";
};

inline constexpr std::size_t kMailPrizeSlots = 8;

// A mail as the mailbox shows it. `kind` is the mail's "Type" ("1" notice, "2" reward to claim,
// "3" equipment), `status` "0" while its reward can be claimed, `opened` "1" once opened.
struct Mail {
  std::string mailId;
  std::string playerId;
  std::string templateId;
  std::string kind = "1";
  std::string status = "0";
  std::string opened = "0";
  std::array<MailPrize, kMailPrizeSlots> prizes{};
  std::string info;
  std::string msg;
  std::string fromId;      // by template: a sender's name, a position, an amount
  std::string temp = "0";  // the season the mail belongs to
  std::string codeTemp;    // carried for the game, never read by the backend
  std::int64_t sentMillis = 0;
};

// One piece of equipment an equipment mail delivers, with the days of use it keeps once stored
// (the "Time" of a stored piece).
struct MailPiece {
  std::int64_t idEquip = 0;
  std::int64_t level = 0;
  std::int64_t days = 0;
};

// A mail is listed, counted and claimable for this long after it arrived.
inline constexpr std::int64_t kMailLifetimeMs = 7LL * 24 * 60 * 60 * 1000;

// Stores a new mail for `mail.playerId`, giving it a fresh id and the backend's time, with the
// pieces an equipment mail delivers, and tells the owner of it ("NewMail") once the request
// commits. The id given back is empty when the mail could not be stored (the request then keeps
// nothing). Every mail the backend sends goes through here.
std::string SendMail(ServerApi& server, Mail mail, const std::vector<MailPiece>& pieces = {});

// The player's mails, oldest first, expired ones too.
std::vector<Mail> MailsOf(ServerApi& server, std::string_view player_id);
// The player's mails not expired at the backend's time, newest first.
std::vector<Mail> LiveMailsOf(ServerApi& server, std::string_view player_id);
// How many of those are still unopened.
std::int64_t UnopenedMailCount(ServerApi& server, std::string_view player_id);

// What a per-mail request did: changed the mail, found nothing it may change, or failed.
enum class MailChange { Done, Refused, Failed };
// Opens a notice of the player's (again, too).
MailChange OpenNotice(ServerApi& server, std::string_view player_id, std::string_view mail_id);
// Settles a claimable reward of the player's, in one conditional update, so that of two claims
// of one mail only one succeeds.
MailChange SettleReward(ServerApi& server, std::string_view player_id, std::string_view mail_id);
// Settles every claimable reward of the player's, or only those of the template `template_id`
// when one is given, in one conditional update: a reward settled by another request meanwhile is
// not among them. The mails it settled, newest first; nothing on failure.
std::optional<std::vector<Mail>> SettleAllRewards(ServerApi& server, std::string_view player_id,
                                                  std::string_view template_id = {});
// Settles a claimable equipment mail of the player's whose unique id is `uid`, leaving its
// pieces in `pieces`.
MailChange SettleEquipment(ServerApi& server, std::string_view player_id, std::string_view mail_id,
                           std::string_view uid, std::vector<MailPiece>& pieces);
// Deletes a notice or a settled mail of the player's; a claimable one stays.
MailChange DeleteSettledMail(ServerApi& server, std::string_view player_id, std::string_view mail_id);
// Deletes every notice and settled mail of the player's; false on failure.
bool DeleteAllSettledMail(ServerApi& server, std::string_view player_id);
// Deletes the player's expired mails and their pieces.
bool DropExpiredMails(ServerApi& server, std::string_view player_id);

// {"Mails": [...]}: the player's live mails as the replies carry them.
BackendJson MailListReply(ServerApi& server, std::string_view player_id);

// A mail as the mail document of the replies: "_id" {"$oid"}, "IDMail", "Type", "Status",
// "Open", "PT1".."PT8", "PV1".."PV8", "Info", "Msg", "FromID", "Temp", "CodeTemp" and "Time"
// (milliseconds).
BackendJson MailDocument(const Mail& mail);

}  // namespace tri
