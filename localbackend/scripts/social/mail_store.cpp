#include "localbackend/scripts/social/mail_store.h"

#include "localbackend/sql_database.h"

namespace tri {

std::string SendMail(ServerApi& server, Mail mail) {
  mail.mailId = server.NewId();
  if (mail.mailId.empty()) return {};
  mail.sentMillis = server.NowMillis();
  const auto& p = mail.prizes;
  // A player's mails are listed in the order they were sent, by their time alone: a mail sent
  // in the same millisecond as the player's last one (or, with a clock set back, before it)
  // takes the next millisecond after it.
  const bool stored = server.db().Execute(
      "INSERT INTO mails (mail_id, player_id, template, kind, status, opened,"
      " pt1, pt2, pt3, pt4, pt5, pt6, pt7, pt8, pv1, pv2, pv3, pv4, pv5, pv6, pv7, pv8, info, msg, sent_ms,"
      " from_id, temp)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20,"
      " $21, $22, $23, $24,"
      " COALESCE((SELECT MAX(sent_ms) + 1 FROM mails WHERE player_id = $2 AND sent_ms >= $25), $25), $26, $27)",
      mail.mailId, mail.playerId, mail.templateId, mail.kind, mail.status, mail.opened, p[0].type, p[1].type, p[2].type,
      p[3].type, p[4].type, p[5].type, p[6].type, p[7].type, p[0].amount, p[1].amount, p[2].amount, p[3].amount,
      p[4].amount, p[5].amount, p[6].amount, p[7].amount, mail.info, mail.msg, mail.sentMillis, mail.fromId, mail.temp);
  return stored ? mail.mailId : std::string();
}

std::vector<Mail> MailsOf(ServerApi& server, std::string_view player_id) {
  std::vector<Mail> mails;
  SqlStatement row = server.db().Query(
      "SELECT mail_id, template, kind, status, opened, pt1, pt2, pt3, pt4, pt5, pt6, pt7, pt8,"
      " pv1, pv2, pv3, pv4, pv5, pv6, pv7, pv8, info, msg, sent_ms, from_id, temp FROM mails WHERE player_id = $1"
      " ORDER BY sent_ms, mail_id",
      player_id);
  while (row.Next()) {
    Mail mail;
    mail.mailId = row.Text(0);
    mail.playerId = std::string(player_id);
    mail.templateId = row.Text(1);
    mail.kind = row.Text(2);
    mail.status = row.Text(3);
    mail.opened = row.Text(4);
    for (std::size_t i = 0; i < kMailPrizeSlots; ++i) {
      mail.prizes[i].type = row.Text(static_cast<int>(5 + i));
      mail.prizes[i].amount = row.Text(static_cast<int>(5 + kMailPrizeSlots + i));
    }
    mail.info = row.Text(21);
    mail.msg = row.Text(22);
    mail.sentMillis = row.Int(23);
    mail.fromId = row.Text(24);
    mail.temp = row.Text(25);
    mails.push_back(std::move(mail));
  }
  return mails;
}

BackendJson MailDocument(const Mail& mail) {
  BackendJson doc = BackendJson::object();
  doc["_id"] = BackendJson{{"$oid", mail.mailId}};
  doc["IDMail"] = mail.templateId;
  doc["Type"] = mail.kind;
  doc["Status"] = mail.status;
  doc["Open"] = mail.opened;
  for (std::size_t i = 0; i < kMailPrizeSlots; ++i) doc["PT" + std::to_string(i + 1)] = mail.prizes[i].type;
  for (std::size_t i = 0; i < kMailPrizeSlots; ++i) doc["PV" + std::to_string(i + 1)] = mail.prizes[i].amount;
  doc["Info"] = mail.info;
  doc["Msg"] = mail.msg;
  doc["Time"] = mail.sentMillis;
  if (!mail.fromId.empty()) doc["FromID"] = mail.fromId;
  if (!mail.temp.empty()) doc["Temp"] = mail.temp;
  return doc;
}

}  // namespace tri
