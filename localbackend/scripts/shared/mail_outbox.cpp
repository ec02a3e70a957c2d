#include "localbackend/scripts/shared/mail_outbox.h"

#include "localbackend/sql_database.h"

namespace tri {

bool SendToOutbox(SqlDatabase& db, std::string_view address, std::string_view subject, std::string_view body,
                  std::int64_t sent_ms) {
  return db.Execute("INSERT INTO outbox (address, subject, body, sent_ms) VALUES ($1, $2, $3, $4)", address, subject,
                    body, sent_ms);
}

std::vector<OutboxMail> ReadOutbox(ServerApi& server) {
  std::vector<OutboxMail> mails;
  SqlStatement rows = server.db().Query("SELECT sent_ms, address, subject, body FROM outbox ORDER BY message_id");
  while (rows.Next()) mails.push_back({rows.Int(0), rows.Text(1), rows.Text(2), rows.Text(3)});
  return mails;
}

}  // namespace tri
