/*
 * Keeps players' mails in the mails table, with the equipment an equipment mail delivers as rows
 * of mail_pieces, and turns them into reply documents. A mail enters through SendMail, is read
 * back as Mail values by one shared row reader, and leaves by deletion or expiry. Opening,
 * settling and deleting a single mail put their preconditions in the SQL's WHERE clause and judge
 * the outcome by the number of rows changed, so no separate check precedes the write. One cutoff
 * taken from the server's clock separates live mails from expired ones.
 */
#include "localbackend/scripts/social/mail_store.h"

#include <algorithm>

#include "localbackend/sql_database.h"
#include "protocol/document_keys.h"

namespace tri {
namespace {

// ReadMailRows reads these by position, so a column added, removed or moved here shifts the
// indexes there. The list serves both the SELECTs and the RETURNING clause of SettleAllRewards.
constexpr std::string_view kMailColumns =
    "mail_id, template, kind, status, opened, pt1, pt2, pt3, pt4, pt5, pt6, pt7, pt8,"
    " pv1, pv2, pv3, pv4, pv5, pv6, pv7, pv8, info, msg, sent_ms, from_id, temp, code_temp";

// The pushed message by which the game learns that a mail arrived.
constexpr std::string_view kNewMailCode = "NewMail";

// The owner is not among the columns read: it is copied from player_id, so the statement passed in
// must already be limited to that player's mails. The loop ends alike at the last row and on a
// failed step; a caller that must tell them apart checks the statement afterwards, as
// SettleAllRewards does.
std::vector<Mail> ReadMailRows(SqlStatement& row, std::string_view player_id) {
  std::vector<Mail> mails;
  while (row.Next()) {
    Mail mail;
    mail.mailId = row.Text(0);
    mail.playerId = std::string(player_id);
    mail.templateId = row.Text(1);
    mail.kind = row.Text(2);
    mail.status = row.Text(3);
    mail.opened = row.Text(4);
    for (std::size_t i = 0; i < kMailPrizeSlots; ++i) {
      // Types fill columns 5 to 12 and amounts 13 to 20, so slot i = 2 takes its type from column
      // 7 and its amount from 5 + 8 + 2 = 15.
      mail.prizes[i].type = row.Text(static_cast<int>(5 + i));
      mail.prizes[i].amount = row.Text(static_cast<int>(5 + kMailPrizeSlots + i));
    }
    mail.info = row.Text(21);
    mail.msg = row.Text(22);
    mail.sentMillis = row.Int(23);
    mail.fromId = row.Text(24);
    mail.temp = row.Text(25);
    mail.codeTemp = row.Text(26);
    mails.push_back(std::move(mail));
  }
  return mails;
}

// Mails that arrived at this time or before are expired.
std::int64_t ExpiryCutoff(ServerApi& server) { return server.NowMillis() - kMailLifetimeMs; }

// The outcome of a conditional update of one mail: one row changed, or none.
MailChange ChangeOf(ServerApi& server, bool ran) {
  if (!ran) return MailChange::Failed;
  // The count belongs to the update just run, so no other statement may come between the two.
  // Callers pass the Execute call as the argument, which runs it before this line. Refused does
  // not say which condition failed: an unknown id, another player's mail, a wrong kind and an
  // expired mail look the same.
  return server.db().Changes() == 1 ? MailChange::Done : MailChange::Refused;
}

}  // namespace

std::string SendMail(ServerApi& server, Mail mail, const std::vector<MailPiece>& pieces) {
  // Any id or time the caller filled in is replaced; the other fields are stored as given, so a
  // mail meant to be claimed must arrive with status "0". With a last mail at 5000, one sent at
  // 5000 or at 4200 is stored at 5001, while one sent at 6000 finds no such row and keeps 6000.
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
      " from_id, temp, code_temp)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18, $19, $20,"
      " $21, $22, $23, $24,"
      " COALESCE((SELECT MAX(sent_ms) + 1 FROM mails WHERE player_id = $2 AND sent_ms >= $25), $25),"
      " $26, $27, $28)",
      mail.mailId, mail.playerId, mail.templateId, mail.kind, mail.status, mail.opened, p[0].type, p[1].type, p[2].type,
      p[3].type, p[4].type, p[5].type, p[6].type, p[7].type, p[0].amount, p[1].amount, p[2].amount, p[3].amount,
      p[4].amount, p[5].amount, p[6].amount, p[7].amount, mail.info, mail.msg, mail.sentMillis, mail.fromId, mail.temp,
      mail.codeTemp);
  if (!stored) return {};
  // The pieces' column "time_ms" holds each piece's days of use.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The index is stored as the piece's number, which gives SettleEquipment the order to read
    // them back in.
    if (!server.db().Execute(
            "INSERT INTO mail_pieces (mail_id, piece, id_equip, level, time_ms) VALUES ($1, $2, $3, $4, $5)",
            mail.mailId, static_cast<std::int64_t>(i), pieces[i].idEquip, pieces[i].level, pieces[i].days)) {
      return {};
    }
  }
  // Queued with the request: the owner hears of the mail only once it is kept.
  server.PushScriptMessage(mail.playerId, kNewMailCode, BackendJson::object());
  return mail.mailId;
}

std::vector<Mail> MailsOf(ServerApi& server, std::string_view player_id) {
  SqlStatement row = server.db().Query(
      "SELECT " + std::string(kMailColumns) + " FROM mails WHERE player_id = $1 ORDER BY sent_ms, mail_id", player_id);
  return ReadMailRows(row, player_id);
}

std::vector<Mail> LiveMailsOf(ServerApi& server, std::string_view player_id) {
  SqlStatement row = server.db().Query("SELECT " + std::string(kMailColumns) +
                                           " FROM mails WHERE player_id = $1 AND sent_ms > $2"
                                           " ORDER BY sent_ms DESC, mail_id DESC",
                                       player_id, ExpiryCutoff(server));
  return ReadMailRows(row, player_id);
}

// COUNT gives a row even when nothing matches, so the fallback 0 stands for a query that gave no
// row at all.
std::int64_t UnopenedMailCount(ServerApi& server, std::string_view player_id) {
  SqlStatement row =
      server.db().Query("SELECT COUNT(*) FROM mails WHERE player_id = $1 AND sent_ms > $2 AND opened <> '1'", player_id,
                        ExpiryCutoff(server));
  return row.Next() ? row.Int(0) : 0;
}

// There is no condition on opened, so a notice already opened matches again and gives Done. The
// status is left alone, which is why the deletions accept kind '1' whatever its status.
MailChange OpenNotice(ServerApi& server, std::string_view player_id, std::string_view mail_id) {
  return ChangeOf(server, server.db().Execute("UPDATE mails SET opened = '1' WHERE mail_id = $1 AND player_id = $2"
                                              " AND kind = '1' AND sent_ms > $3",
                                              mail_id, player_id, ExpiryCutoff(server)));
}

// The condition status = '0' and the change to '1' are one statement, so a second claim matches no
// row and is Refused.
MailChange SettleReward(ServerApi& server, std::string_view player_id, std::string_view mail_id) {
  return ChangeOf(
      server, server.db().Execute("UPDATE mails SET status = '1', opened = '1' WHERE mail_id = $1 AND player_id = $2"
                                  " AND kind = '2' AND status = '0' AND sent_ms > $3",
                                  mail_id, player_id, ExpiryCutoff(server)));
}

std::optional<std::vector<Mail>> SettleAllRewards(ServerApi& server, std::string_view player_id,
                                                  std::string_view template_id) {
  std::string sql =
      "UPDATE mails SET status = '1', opened = '1' WHERE player_id = $1 AND kind = '2' AND status = '0'"
      " AND sent_ms > $2";
  // The third parameter exists only when this clause is added, so the clause and the choice of
  // bound values below must test the same thing.
  if (!template_id.empty()) sql += " AND template = $3";
  sql += " RETURNING " + std::string(kMailColumns);
  SqlStatement row = template_id.empty() ? server.db().Query(sql, player_id, ExpiryCutoff(server))
                                         : server.db().Query(sql, player_id, ExpiryCutoff(server), template_id);
  std::vector<Mail> settled = ReadMailRows(row, player_id);
  // Checked only after the rows are read, since a failure midway would otherwise pass for a
  // shorter list of settled rewards.
  if (!row.ok() || server.db().failed()) return std::nullopt;
  // RETURNING promises no order, so the rows are sorted here as LiveMailsOf orders them: by time,
  // then by id, both descending.
  std::ranges::sort(settled, [](const Mail& a, const Mail& b) {
    return a.sentMillis != b.sentMillis ? a.sentMillis > b.sentMillis : a.mailId > b.mailId;
  });
  return settled;
}

// For this kind of mail the msg column holds the unique id, and uid must equal it. When the update
// is refused or fails, pieces is left untouched. When reading the pieces fails, the mail is
// already settled in this request, so the caller must answer with an error for that to be undone.
MailChange SettleEquipment(ServerApi& server, std::string_view player_id, std::string_view mail_id,
                           std::string_view uid, std::vector<MailPiece>& pieces) {
  const MailChange change =
      ChangeOf(server, server.db().Execute("UPDATE mails SET status = '1', opened = '1' WHERE mail_id = $1"
                                           " AND player_id = $2 AND kind = '3' AND status = '0' AND msg = $3"
                                           " AND sent_ms > $4",
                                           mail_id, player_id, uid, ExpiryCutoff(server)));
  if (change != MailChange::Done) return change;
  pieces.clear();
  SqlStatement row =
      server.db().Query("SELECT id_equip, level, time_ms FROM mail_pieces WHERE mail_id = $1 ORDER BY piece", mail_id);
  while (row.Next()) pieces.push_back({row.Int(0), row.Int(1), row.Int(2)});
  return row.ok() ? MailChange::Done : MailChange::Failed;
}

MailChange DeleteSettledMail(ServerApi& server, std::string_view player_id, std::string_view mail_id) {
  // The pieces go first: only those of a mail this request may delete.
  if (!server.db().Execute("DELETE FROM mail_pieces WHERE mail_id IN (SELECT mail_id FROM mails WHERE mail_id = $1"
                           " AND player_id = $2 AND (kind = '1' OR status <> '0') AND sent_ms > $3)",
                           mail_id, player_id, ExpiryCutoff(server))) {
    return MailChange::Failed;
  }
  // Repeats the condition of the pieces' deletion, so that both act on the same mail; the result
  // comes from this statement alone, not from how many pieces went.
  return ChangeOf(server, server.db().Execute("DELETE FROM mails WHERE mail_id = $1 AND player_id = $2"
                                              " AND (kind = '1' OR status <> '0') AND sent_ms > $3",
                                              mail_id, player_id, ExpiryCutoff(server)));
}

// No expiry condition here: expired notices and settled mails go too, while an unclaimed reward
// stays even when expired. Having nothing to delete still counts as success.
bool DeleteAllSettledMail(ServerApi& server, std::string_view player_id) {
  return server.db().Execute(
             "DELETE FROM mail_pieces WHERE mail_id IN (SELECT mail_id FROM mails"
             " WHERE player_id = $1 AND (kind = '1' OR status <> '0'))",
             player_id) &&
         server.db().Execute("DELETE FROM mails WHERE player_id = $1 AND (kind = '1' OR status <> '0')", player_id);
}

bool DropExpiredMails(ServerApi& server, std::string_view player_id) {
  // Read once, so both deletions cover the same mails even if the clock moves between them. The
  // bound is inclusive where the live queries use a strict one, so a mail exactly 604,800,000 ms
  // old is expired and no mail is both or neither.
  const std::int64_t cutoff = ExpiryCutoff(server);
  // The pieces are found through their mails' rows, so deleting the mails first would leave pieces
  // that nothing here could match to a player.
  return server.db().Execute(
             "DELETE FROM mail_pieces WHERE mail_id IN (SELECT mail_id FROM mails"
             " WHERE player_id = $1 AND sent_ms <= $2)",
             player_id, cutoff) &&
         server.db().Execute("DELETE FROM mails WHERE player_id = $1 AND sent_ms <= $2", player_id, cutoff);
}

BackendJson MailListReply(ServerApi& server, std::string_view player_id) {
  BackendJson list = BackendJson::array();
  for (const Mail& mail : LiveMailsOf(server, player_id)) list.push_back(MailDocument(mail));
  return BackendJson{{doc_keys::Mails, std::move(list)}};
}

BackendJson MailDocument(const Mail& mail) {
  BackendJson doc = BackendJson::object();
  doc["_id"] = BackendJson{{"$oid", mail.mailId}};
  doc["IDMail"] = mail.templateId;
  doc["Type"] = mail.kind;
  doc["Status"] = mail.status;
  doc["Open"] = mail.opened;
  // Slots count from 0 in the array and from 1 in the keys: prizes[0] becomes "PT1" and "PV1".
  // Empty slots are written too, with their stored "0".
  for (std::size_t i = 0; i < kMailPrizeSlots; ++i) doc["PT" + std::to_string(i + 1)] = mail.prizes[i].type;
  for (std::size_t i = 0; i < kMailPrizeSlots; ++i) doc["PV" + std::to_string(i + 1)] = mail.prizes[i].amount;
  doc["Info"] = mail.info;
  doc["Msg"] = mail.msg;
  doc["FromID"] = mail.fromId;
  doc["Temp"] = mail.temp;
  doc["CodeTemp"] = mail.codeTemp;
  // Sent as a number, unlike the kind, status and prize values, which stay text.
  doc["Time"] = mail.sentMillis;
  if (!mail.fromId.empty()) doc["FromID"] = mail.fromId;
  if (!mail.temp.empty()) doc["Temp"] = mail.temp;
  return doc;
}

}  // namespace tri
