#pragma once

#include <array>
#include <cstdint>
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
  // A result mail's place ("FromID") and season ("Temp"); empty for other mails.
  std::string fromId;
  std::string temp;
  std::int64_t sentMillis = 0;
};

// Stores a new mail for `mail.playerId`, giving it a fresh id and the backend's time. The id
// given back is empty when the mail could not be stored (the request then keeps nothing).
std::string SendMail(ServerApi& server, Mail mail);

// The player's mails, oldest first.
std::vector<Mail> MailsOf(ServerApi& server, std::string_view player_id);

// A mail as the mail document of the replies: "_id" {"$oid"}, "IDMail", "Type", "Status",
// "Open", "PT1".."PT8", "PV1".."PV8", "Info", "Msg" and "Time" (milliseconds), and "FromID" and
// "Temp" when the mail has them.
BackendJson MailDocument(const Mail& mail);

}  // namespace tri
