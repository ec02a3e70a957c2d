/*
 * Asks the backend for the player's document and spreads the reply over the home scene: the
 * record, the daily counters, the header, the caches and some preferences. CoreUI::LoadData sends
 * the request; a reply without a document leads to one creation request and a second load, and a
 * document with the blocked code stops the load. Otherwise ApplyLoadedPlayer works in a fixed
 * order: the texts are read, empty ones take their defaults, and only then are the badges, avatar
 * and header drawn from them. LoadData clears flags.isStart and the last step sets it, so a load
 * that ends early leaves the game not started.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "core/home_ui.h"
#include "core/login_screen.h"
#include "core/numbers.h"
#include "core/player_fields.h"
#include "core/season_countdown.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "core/visual_effects.h"
#include "home/tutorial.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// The login token: drawn afresh at every load, so that a later reload can tell whether another
// device has loaded the account since.
constexpr int kLowestLoginToken = 1;
constexpr int kHighestLoginToken = 99'999'998;

// The global chat room is a backend team of this type and name.
constexpr std::string_view kGlobalRoomType = "ALL";
// The clip of the home scene's background music.
constexpr std::string_view kBackgroundMusic = "BgMusic";

// What the reply handlers of one load share.
struct LoadContext {
  // True on the load that follows the creation of a record. It stops a second creation and keeps
  // the language in use from being replaced by the new record's.
  bool newacc = false;
  // Taken from the reply early and handed to LoadBasicW only after the record has its defaults;
  // empty when the reply has no such object.
  std::optional<ScriptData> LBdata;
};

using TextField = std::optional<std::string> PlayerRecord::*;

// The fields that take a default when the document left them empty, in the order they are
// given it.
struct TextDefault {
  TextField field;
  std::string_view value;
};
// A "0" that came with the document is left alone; only missing or empty texts are filled. The
// lvCALL1 row matters to JoinGlobalChat, which compares with "0" and would pass over an account
// whose switch is missing.
constexpr std::array kTextDefaults{
    TextDefault{&PlayerRecord::lvNoticationsE, "1"}, TextDefault{&PlayerRecord::lvNoticationsP, "1"},
    TextDefault{&PlayerRecord::lvRCoins, "0"},       TextDefault{&PlayerRecord::lvBCoins, "0"},
    TextDefault{&PlayerRecord::lvTickets, "0"},      TextDefault{&PlayerRecord::LlvAttr1_xp, "0"},
    TextDefault{&PlayerRecord::LlvAttr2_xp, "0"},    TextDefault{&PlayerRecord::LlvAttr3_xp, "0"},
    TextDefault{&PlayerRecord::LlvAttr4_xp, "0"},    TextDefault{&PlayerRecord::LlvAttr5_xp, "0"},
    TextDefault{&PlayerRecord::LlvAttr6_xp, "0"},    TextDefault{&PlayerRecord::LlvAttr7_xp, "0"},
    TextDefault{&PlayerRecord::lvPAttr1_xp, "0"},    TextDefault{&PlayerRecord::lvPAttr2_xp, "0"},
    TextDefault{&PlayerRecord::lvPAttr3_xp, "0"},    TextDefault{&PlayerRecord::lvPAttr4_xp, "0"},
    TextDefault{&PlayerRecord::lvPAttr5_xp, "0"},    TextDefault{&PlayerRecord::lvPAttr6_xp, "0"},
    TextDefault{&PlayerRecord::lvPAttr7_xp, "0"},    TextDefault{&PlayerRecord::lvTired, "0"},
    TextDefault{&PlayerRecord::lvIPro, "0"},         TextDefault{&PlayerRecord::lvIBeb, "0"},
    TextDefault{&PlayerRecord::lvICre, "0"},         TextDefault{&PlayerRecord::lvGenJun, "0"},
    TextDefault{&PlayerRecord::lvCALL1, "0"},
};

// A key left out and a key with an empty text count as the same thing throughout the load.
bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

// A number of the player document as the header shows it. A value that is not a number shows as
// 0 and is reported, and the field keeps the text it came with.
std::int64_t HeaderNumber(const std::optional<std::string>& text, std::string_view key) {
  // An absent value gives 0 without a log line; only a text that fails to parse is reported.
  if (!text) return 0;
  const std::optional<std::int64_t> value = TryParseLong(*text);
  if (!value) {
    Log("player load: " + std::string(key) + " \"" + *text + "\" is not a whole number; it shows as 0");
    return 0;
  }
  return *value;
}

// The shop rows in their "order"; a row without a whole "order" goes after the others.
DocumentList SortedStore(DocumentList rows) {
  // The sort is stable, so rows with the same "order", or with none, stay in the sequence of the
  // reply.
  std::stable_sort(rows.begin(), rows.end(), [](const ScriptData& a, const ScriptData& b) {
    const std::optional<int> ia = a.GetInt("order");
    const std::optional<int> ib = b.GetInt("order");
    // True only when a has an order and b has none. Two rows without one therefore compare as
    // equal, which the sort's strict ordering requires. Orders 3, none, 1 come out as 1, 3, none.
    if (!ia || !ib) return ia.has_value() && !ib.has_value();
    return *ia < *ib;
  });
  return rows;
}

// Keeps a missing key apart from an empty list. The event invitation depends on it: an empty list
// can raise the badges, a missing one leaves them as they are.
std::optional<DocumentList> ListOf(const ScriptData& data, std::string_view key) {
  if (!data.Has(key)) return std::nullopt;
  return data.GetObjectList(key);
}

}  // namespace

namespace {

void ReadPlayerDocument(HomeUI& home, const ScriptData& doc) {
  for (const PlayerField& entry : kPlayerFields) {
    // Rows without the Load pass are skipped, so PubP and lvSeekClub keep what they held before.
    if (entry.passes.Has(PlayerPass::Load)) home.player.*entry.field = doc.GetString(entry.key);
  }
}

// The counters the document carries; an absent one keeps its value.
struct DocumentCounters {
  std::optional<int> TodayVideo, TodayVideo1, TodayVideo2, TodayVideo3, TaskReset, TryEvent, TryEventC, RelaxCounter;
};

// Only reads; ApplyCounters writes the values later, after LoadBasicW has run.
DocumentCounters ReadCounters(const ScriptData& doc) {
  return DocumentCounters{doc.GetInt(doc_keys::TodayVideo),  doc.GetInt(doc_keys::TodayVideo1),
                          doc.GetInt(doc_keys::TodayVideo2), doc.GetInt(doc_keys::TodayVideo3),
                          doc.GetInt(doc_keys::TaskReset),   doc.GetInt(doc_keys::TryEvent),
                          doc.GetInt(doc_keys::TryEventC),   doc.GetInt(doc_keys::RelaxCounter)};
}

// The four video counters go to the preferences as well as to home.daily, the other four to
// home.daily alone. Where the document has no value, both places keep the old one.
void ApplyCounters(HomeUI& home, const DocumentCounters& c) {
  DailyCounters& daily = home.daily;
  if (c.TaskReset) daily.TaskReset = *c.TaskReset;
  if (c.TryEvent) daily.TryEvent = *c.TryEvent;
  if (c.TryEventC) daily.TryEventC = *c.TryEventC;
  if (c.RelaxCounter) daily.RelaxC = *c.RelaxCounter;
  // A count of 3 shows as 10 - 3 = 7 in the header.
  if (c.TodayVideo) {
    daily.TodayVideo = *c.TodayVideo;
    WriteKey(home.prefs(), keys::TodayVideo, daily.TodayVideo);
    // The videos of the kinds 1 to 4 left today.
    if (Text* left = home.progression.header.AdBText) left->text = ToText(10 - daily.TodayVideo);
  }
  if (c.TodayVideo1) {
    daily.TodayVideo1 = *c.TodayVideo1;
    WriteKey(home.prefs(), keys::TodayVideo1, daily.TodayVideo1);
  }
  if (c.TodayVideo2) {
    daily.TodayVideo2 = *c.TodayVideo2;
    WriteKey(home.prefs(), keys::TodayVideo2, daily.TodayVideo2);
  }
  if (c.TodayVideo3) {
    daily.TodayVideo3 = *c.TodayVideo3;
    WriteKey(home.prefs(), keys::TodayVideo3, daily.TodayVideo3);
  }
}

// One picture of the layered avatar: the field with its sprite name, the name used when that is
// empty, and the header image that shows it.
struct AvatarLayer {
  TextField field;
  std::string_view fallback;
  Image* HomeHeader::*image;
};

void ShowAvatar(HomeUI& home) {
  static constexpr std::array kLayers{
      AvatarLayer{&PlayerRecord::lvAvatar, "Avatar0", &HomeHeader::AvatarImg},
      AvatarLayer{&PlayerRecord::lvCAvatar, "CAvatar0", &HomeHeader::CAvatarImg},
      AvatarLayer{&PlayerRecord::lvFAvatar, "FAvatar0", &HomeHeader::FAvatarImg},
      AvatarLayer{&PlayerRecord::lvAccAvatar, "AccAvatar0", &HomeHeader::AccAvatarImg},
      AvatarLayer{&PlayerRecord::lvFacAvatar, "FacAvatar0", &HomeHeader::FacAvatarImg},
      AvatarLayer{&PlayerRecord::lvPAvatar, "PAvatar0", &HomeHeader::PAvatarImg},
      AvatarLayer{&PlayerRecord::lvBAvatar, "BAvatar0", &HomeHeader::BAvatarImg},
  };
  for (const AvatarLayer& layer : kLayers) {
    std::optional<std::string>& value = home.player.*layer.field;
    // The fallback is stored in the record and not just drawn, so later readers find a name there,
    // even when the header lacks the image. An empty lvCAvatar becomes "CAvatar0" and is drawn
    // from "Kesu/Avatars/CAvatar0".
    if (Empty(value)) value = std::string(layer.fallback);
    if (Image* image = home.progression.header.*layer.image) image->sprite = "Kesu/Avatars/" + *value;
  }
}

void ShowHeaderTexts(HomeUI& home) {
  const PlayerRecord& p = home.player;
  HomeHeader& h = home.progression.header;
  auto amount = [&](const std::optional<std::string>& text, std::string_view key) {
    return home.FormatN(static_cast<double>(HeaderNumber(text, key)), 0);
  };
  // The current energy is parsed and formatted, while the maximum is shown as the text it came as,
  // or as nothing when absent.
  if (h.Life != nullptr) h.Life->text = amount(p.lvEnergy, doc_keys::playerEnergy) + " / " + p.lvMaxEnergy.value_or("");
  // The load names the balances that are no whole number; the header shows them as 0.
  for (const auto& [value, key] :
       {std::pair{&p.lvCoins, doc_keys::playerGold}, std::pair{&p.lvPCoins, doc_keys::playerPremium},
        std::pair{&p.lvRCoins, doc_keys::playerRGold}, std::pair{&p.lvBCoins, doc_keys::playerBGold},
        std::pair{&p.lvTickets, doc_keys::playerTickets}}) {
    // The number is dropped; the call is made for the log line HeaderNumber writes on a bad value.
    HeaderNumber(*value, key);
  }
  home.ShowBalances();
  if (GameObject* pro_energy = home.FindObject("EProText")) {
    if (Text* text = pro_energy->GetComponent<Text>()) text->text = amount(p.lvPEnergy, doc_keys::playerPEnergy);
  }
  // Set even when the header has no Level text, since the number is kept apart from its display.
  h.nivel = static_cast<std::int32_t>(HeaderNumber(p.lvNivel, doc_keys::playerNivel));
  if (h.Level != nullptr) h.Level->text = TwoDigits(h.nivel);
}

void ShowSpecialities(HomeUI& home) {
  // A speciality still counts as open while its field is empty or "0"; its header object is shown
  // for just that long.
  const bool first_open = Empty(home.player.lvSpecial1) || home.player.lvSpecial1 == "0";
  const bool second_open = Empty(home.player.lvSpecial2) || home.player.lvSpecial2 == "0";
  Show(home.progression.header.Primary, first_open);
  Show(home.progression.header.Secundary, second_open);
  for (std::size_t i = 0; i < kAttributeWords.size(); ++i) {
    // The first three attributes belong to the first speciality and the rest to the second. With
    // only the second open, the bars at index 0 to 2 are left alone.
    const bool recompute = i < 3 ? first_open : second_open;
    if (!recompute) continue;
    if (GameObject* bar = home.FindObject(std::string(kAttributeWords[i]) + "AttrPanelPri")) {
      if (PlayerUI* ui = bar->GetComponent<PlayerUI>()) ui->ReCalculateLevel();
    }
  }
}

// Joins the global chat room unless the account is in it already; a failed join leaves the
// switch at "0" so that the next load tries again.
void JoinGlobalChat(HomeUI& home) {
  // The defaults have already turned an empty switch into "0", so any other value means there is
  // nothing to join and no request is sent.
  if (home.player.lvCALL1 != "0") return;
  home.backend().ListOwnTeams(std::string(kGlobalRoomType), home.Guarded<TeamsReply>([&home](const TeamsReply& teams) {
    const bool member = std::any_of(teams.teams.begin(), teams.teams.end(), [](const TeamInfo& team) {
      return team.teamType == kGlobalRoomType && team.teamName == kGlobalRoomType;
    });
    if (member) {
      // The account is in the room although its record said otherwise; the switch is corrected
      // without a join request.
      home.player.lvCALL1 = "1";
      return;
    }
    home.backend().JoinTeam(std::string(kGlobalRoomType), home.settings().globalChatRoomId,
                            home.Guarded<TeamReply>([&home](const TeamReply& joined) {
                              if (!joined.hasErrors) home.player.lvCALL1 = "1";
                            }));
  }));
}

// Stands in for a document without a name. The answer may come after the rest of the load is done;
// it also replaces lvUI with the account's own id, and asks for an alias when the account has no
// display name either.
void RequestAccountName(HomeUI& home) {
  home.backend().AccountDetails(home.Guarded<AccountDetailsReply>([&home](const AccountDetailsReply& details) {
    home.ShowPlayerName(details.displayName);
    home.player.lvUI = details.userId;
    if (details.displayName.empty()) {
      if (Tester* tester = Tester::instance) tester->ShowAliasEntry();
    }
  }));
}

void ApplyLoadedPlayer(HomeUI& home, LoadContext& context, const ScriptData& data, const ScriptData& doc) {
  PlayerRecord& p = home.player;
  ReplyCaches& caches = home.caches;

  p.IsHappy = doc.GetString(doc_keys::UserHappy);
  context.LBdata = data.GetObject(doc_keys::TriData);
  home.competitions.EventsUnlockList = ListOf(data, doc_keys::EventsData);
  home.competitions.PEventsUnlockList = ListOf(data, doc_keys::PEventsData);
  if (std::optional<DocumentList> store = ListOf(data, doc_keys::StoreData)) {
    // Only a reply with shop rows replaces the list; without them the earlier rows stay and the
    // lack is logged.
    home.shop.StoreData = SortedStore(std::move(*store));
  } else {
    Log("player load: the reply has no shop rows (\"StoreData\")");
  }
  caches.BestTime = ListOf(data, doc_keys::player_TimeData);
  caches.BestTimeMMT = ListOf(data, doc_keys::player_TimeDataMMT);
  // Trial data missing from the reply leaves the cached trials and the flag untouched, unlike the
  // best times above, which are overwritten even with nothing.
  if (std::optional<ScriptData> trials = data.GetObject(doc_keys::player_TrialData)) {
    caches.TrialUnlock = std::move(trials);
    home.flags.loadtrial = true;
  }

  home.ShowPrivateBadge(data.GetInt(doc_keys::Privates));
  const std::optional<int> mails = data.GetInt(doc_keys::Mails);
  Show(home.progression.header.NotiMail, mails && *mails > 0);
  caches.TutoList = data.GetObject(doc_keys::Tutorial);
  Show(home.progression.header.NotiTuto, TutorialBadgeDue(caches.TutoList));

  // Must come before the language check and the defaults, which both work on the texts read here.
  // Run after the defaults, it would empty the filled fields again.
  ReadPlayerDocument(home, doc);
  const DocumentCounters counters = ReadCounters(doc);

  if (!Empty(p.lvLang) && !context.newacc && home.GetLang() != *p.lvLang) home.ChangeLang(ParseInt(p.lvLang));

  for (const TextDefault& entry : kTextDefaults) {
    if (Empty(p.*entry.field)) p.*entry.field = std::string(entry.value);
  }
  // Replaces whatever the document held under its Team key, so the record leaves every load with
  // this value.
  p.lvTeam = "2";

  const int token = home.engine().random().Range(kLowestLoginToken, kHighestLoginToken);
  WriteKey(home.prefs(), keys::ActiveLog, ToText(token));

  if (context.LBdata) home.LoadBasicW(*context.LBdata);

  // Without this list in the reply both badges stay as they were.
  if (home.competitions.PEventsUnlockList) {
    const int day = DayOfMonth(home.GameDate());
    // The level has no row in kTextDefaults; it gets its "0" here, and only when the list is
    // present.
    if (Empty(p.lvNivel)) p.lvNivel = "0";
    // All three conditions must hold. Day 28 with an empty list and level 10 shows the badges; day
    // 29, level 9 or a single row hides them.
    const bool invite = day <= 28 && home.competitions.PEventsUnlockList->empty() && ParseInt(p.lvNivel) >= 10;
    Show(home.progression.header.NotiEvent, invite);
    Show(home.progression.header.NotiActive, invite);
  }

  if (Empty(p.lvName)) {
    RequestAccountName(home);
  } else {
    home.ShowPlayerName(*p.lvName);
  }
  ShowSpecialities(home);
  ApplyCounters(home, counters);
  ShowSupporterDays(home);
  if (!Empty(p.lvFlag)) {
    if (home.progression.header.FlagImg != nullptr) {
      home.progression.header.FlagImg->sprite = "Kesu/Flags/" + *p.lvFlag;
      Show(home.progression.header.FlagImg, true);
    }
  }
  ShowAvatar(home);
  ShowHeaderTexts(home);
  home.RecalculateGenLevel();
  home.RecalculateLvls();

  Audio& audio = home.platform().audio();
  // Any number other than 0 counts as music switched on.
  if (ParseInt(p.lvMusic) != 0) {
    audio.SetMusicMuted(false);
    audio.PlayMusic(std::string(kBackgroundMusic));
  } else {
    audio.SetMusicMuted(true);
    audio.StopMusic();
  }

  home.LoadExits(false);

  // LoadData hid this panel when it sent the request; it comes back only for a player who has no
  // flag yet.
  if (Empty(p.lvFlag)) {
    Show(home.progression.header.FlagPanel, true);
    home.RefreshFlagList();
  }
  JoinGlobalChat(home);
  if (Tester* tester = Tester::instance) tester->ShowHome();
  Show(home.progression.header.NotiStore, true);
  home.OpenPanel("LogOutButtonLogin");

  caches.LSData = data.GetObject(doc_keys::Share);
  home.LoadShareW();
  home.flags.loadevents = true;
  // Raised after all the direct work of the load. The replies for the chat room and the account
  // name may still be on their way.
  home.flags.isStart = true;
}

}  // namespace

void CoreUI::LoadData(bool newacc) {
  // Shared ownership keeps the context alive for the reply handler, which may run after this
  // method has returned.
  auto context = std::make_shared<LoadContext>();
  context->newacc = newacc;
  home().social.ForceLoadMail = true;
  home().flags.ForceLoadPCD = true;
  home().flags.isStart = false;
  home().flags.dontsave = false;
  Show(home().progression.header.FlagPanel, false);
  if (GameObject* options = home().FindObject("OptionPanel")) options->SetActive(false);
  home().ClosePanel("LogOutButtonLogin");

  SendEvent(BackendEvent(events::LoadPlayer2), ErrorReaction::NoConnectionMessage,
            [this, context](const ScriptData& data) {
              const std::optional<ScriptData> doc = data.GetObject(doc_keys::player_Data);
              if (!doc) {
                // A backend that keeps answering without the record it was just asked to make
                // would have the game ask again for ever; after one creation the game gives up.
                if (context->newacc) {
                  Log("player load: still no player record after creating it");
                  nointernet();
                  return;
                }
                // The creation's reply is not examined. If no record was made, the second load
                // finds none and stops at the check above.
                SendEvent(BackendEvent(events::SavePlayer), [this](const BackendReply&) { LoadData(true); });
                return;
              }
              const std::string& blocked = home().settings().blockedAccountCode;
              // An empty setting switches the check off; without that test it would match a
              // document with an empty text under this key. On a match the load returns before
              // anything of the reply is applied.
              if (!blocked.empty() && doc->GetString(doc_keys::isHappy) == blocked) {
                if (Tester* tester = Tester::instance) tester->ShowBlockedAccount();
                return;
              }
              ApplyLoadedPlayer(home(), *context, data, *doc);
            });
}

}  // namespace tri
