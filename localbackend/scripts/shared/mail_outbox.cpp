/*
 * Stores outgoing mails as rows of the outbox table and lists them again for one account, whether
 * it is the mail's subject or its requester.
 */
#include "localbackend/scripts/shared/mail_outbox.h"

#include "localbackend/sql_database.h"

namespace tri {

bool SendToOutbox(SqlDatabase& db, const OutboxMail& mail) {
  return db.Execute(
      "INSERT INTO outbox (address, subject, body, sent_ms, player_id, requested_by) VALUES ($1, $2, $3, $4, $5, $6)",
      mail.address, mail.subject, mail.body, mail.sentMs, mail.playerId, mail.requestedBy);
}

std::vector<OutboxMail> ReadOutbox(ServerApi& server, std::string_view player_id) {
  std::vector<OutboxMail> mails;
  // One bound id serves both conditions, and a mail matching both is listed once. The columns are
  // selected in the field order of OutboxMail, which the initializer below depends on.
  SqlStatement rows = server.db().Query(
      "SELECT sent_ms, address, subject, body, player_id, requested_by FROM outbox"
      " WHERE player_id = $1 OR requested_by = $1 ORDER BY message_id",
      player_id);
  while (rows.Next()) {
    mails.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4), rows.Text(5)});
  }
  return mails;
}

}  // namespace tri
