/*
 * Keeps sponsor links in the table sponsor_links, one row per sponsored player. The uniqueness of
 * player_id settles a second naming: the insert leaves the first row standing and reports that
 * nothing was added. The two reads share one row reader, so their queries must select the same
 * five leading columns in the same order.
 */
#include "localbackend/scripts/social/sponsor_store.h"

namespace tri {
namespace {

// A link from a row whose first five columns are the link's own, in the table's order.
SponsorLink ReadSponsorLinkRow(SqlStatement& row) {
  SponsorLink link;
  link.playerId = row.Text(0);
  link.sponsorId = row.Text(1);
  link.code = row.Text(2);
  link.flag = row.Text(3);
  link.linkedMs = row.Int(4);
  return link;
}

}  // namespace

ApiResult<std::optional<SponsorLink>> ReadSponsorLink(SqlDatabase& db, std::string_view player_id) {
  SqlStatement row = db.Query(
      "SELECT player_id, sponsor_id, code, flag, linked_ms FROM sponsor_links WHERE player_id = $1", player_id);
  // No row means either a failed query or a player without a sponsor; the statement's state tells
  // them apart.
  if (!row.Next()) {
    if (!row.ok()) return StorageError(db);
    return std::optional<SponsorLink>();
  }
  return std::optional<SponsorLink>(ReadSponsorLinkRow(row));
}

ApiResult<bool> AddSponsorLink(SqlDatabase& db, const SponsorLink& link) {
  if (!db.Execute("INSERT INTO sponsor_links (player_id, sponsor_id, code, flag, linked_ms)"
                  " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (player_id) DO NOTHING",
                  link.playerId, link.sponsorId, link.code, link.flag, link.linkedMs)) {
    return StorageError(db);
  }
  // The conflict clause makes a second link succeed with 0 changed rows, which becomes false
  // rather than an error.
  return db.Changes() == 1;
}

ApiResult<std::vector<SponsorLink>> ListSponsored(SqlDatabase& db, std::string_view sponsor_id, int limit) {
  SqlStatement row = db.Query(
      "SELECT l.player_id, l.sponsor_id, l.code, l.flag, l.linked_ms, p.display_name FROM sponsor_links l"
      " JOIN players p ON p.player_id = l.player_id WHERE l.sponsor_id = $1"
      " ORDER BY l.linked_ms DESC, l.player_id DESC LIMIT $2",
      sponsor_id, limit);
  std::vector<SponsorLink> links;
  while (row.Next()) {
    // The shared reader takes columns 0 to 4; the joined display name follows as column 5.
    SponsorLink link = ReadSponsorLinkRow(row);
    link.displayName = row.Text(5);
    links.push_back(std::move(link));
  }
  if (!row.ok() || db.failed()) return StorageError(db);
  return links;
}

}  // namespace tri
