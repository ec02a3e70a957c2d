#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tri {

// The values the implementer supplies: credentials, role codes, service identifiers, chat rooms
// and links. They come from data/settings.json, overridden key by key by the file given with
// --settings; none of them is written in the code. Secrets (the account password) are never
// logged.
struct Settings {
  // Backend
  std::string backend = "local";   // "local": the embedded backend in the data folder
  std::string accountPassword;     // the one password of every account (a secret)
  std::string privilegedRoleCode;  // role text of the administrators ("Happy" / "UserHappy")
  std::string blockedAccountCode;  // role text of a blocked account
  std::string debugRoleCode;       // three digits: shows the banner's size

  // Services
  std::string pushAppId;
  std::string rewardedAdUnitId;
  std::string interstitialAdUnitId;
  std::string bannerAdUnitId;

  // Chat rooms
  std::string globalChatRoomId;  // 24 hexadecimal digits
  // The other rooms of the administrators' view, in the order of their tags: ENG, FRA, POR.
  std::vector<std::string> adminChatRoomIds;

  // The base address of the game's own adverts (pictures and videos named by the configuration).
  std::string ownAdvertsBaseUrl;

  // Links
  std::string contactMailLink;
  std::string groupLinkSpanish;
  std::string groupLinkFrench;
  std::string groupLinkPortuguese;
  std::string groupLinkOther;
  std::vector<std::string> socialPageLinks;  // three pages
  std::string termsLinkSpanish;
  std::string termsLinkEnglish;
  std::string privacyLinkSpanish;
  std::string privacyLinkEnglish;
  std::string webSiteLinkSpanish;
  std::string webSiteLinkEnglish;
  std::string storePageLink;
  // The game's pages in the two app stores, written into the text of a share.
  std::string appStoreLink;
  std::string playStoreLink;
  // The web site folder that holds the help documents ("dl/Help_<language>.pdf" under it).
  std::string helpDocumentsBase;
};

struct SettingsLoadResult {
  Settings settings;
  std::vector<std::string> errors;  // one clear line per unreadable file or wrong value
  bool ok() const { return errors.empty(); }
};

// Reads the defaults file, then the override file when given. Both are JSON objects whose keys
// are the field names above (lists as arrays of texts). A missing or malformed file, a value of
// the wrong kind or an unknown key is reported in `errors`, one line each, and leaves the values
// read so far; the rest of the file is still read. No error line carries a secret's value.
SettingsLoadResult LoadSettings(const std::filesystem::path& defaults_file,
                                const std::optional<std::filesystem::path>& override_file);

// One line per setting ("name = value", lists comma-separated) for the debug log; a secret shows
// only whether it is set.
std::vector<std::string> DescribeSettings(const Settings& settings);

}  // namespace tri
