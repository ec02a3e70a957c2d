/*
 * Asks the backend for the player's current state and applies the reply to the player record, the
 * stored keys and the home screen. LoadExits decides how much is to be read and keeps that
 * decision with the request; ApplyReload then works through the reply in a fixed order:
 * configuration and gates, account token, player values, daily counters, running timers,
 * improvements and badges. An in-game reload reads fewer values and leaves the timers alone, a
 * quick return skips the player values, and a full reload takes everything. A failed gate or a
 * foreign token ends the work early.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "competitions/league.h"
#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/player_fields.h"
#include "core/reload_timers.h"
#include "core/season_countdown.h"
#include "core/store_keys.h"
#include "home/labels.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_helpers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// A return to the game within this many device seconds of the last reload is a quick one: the
// player's values and the timers on the device are still the current ones.
constexpr std::int64_t kQuickReloadSeconds = 30;

// Kept with each request, so that overlapping reloads each handle their reply as sent.
struct ReloadRequest {
  bool checkact = false;  // the game was already running when the reload was sent
  bool resume = false;    // an in-game reload
  // Never set together with resume. When both are false, the reload is a quick return to the game.
  bool allload = false;   // a full reload
};

// Gives null when the object or its component is missing, so that pictures without a place on
// screen are skipped.
template <typename Widget>
Widget* WidgetNamed(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name, true);
  return object != nullptr ? object->GetComponent<Widget>() : nullptr;
}

void SetSprite(HomeUI& home, std::string_view name, std::string sprite) {
  if (Image* image = WidgetNamed<Image>(home, name)) image->sprite = std::move(sprite);
}

using TextField = MaybeText PlayerRecord::*;

// The player's values a reload takes from the player document. A key the document lacks leaves
// the value as it is, so that the next save cannot upload a blank over the server's.
void ReadTexts(HomeUI& home, const ScriptData& doc, PlayerPass pass) {
  for (const PlayerField& entry : kPlayerFields) {
    // Each field lists the passes that read it, so an in-game reload can take a smaller set than a
    // full one.
    if (!entry.passes.Has(pass)) continue;
    if (std::optional<std::string> value = doc.GetString(entry.key)) home.player.*entry.field = std::move(*value);
  }
}

// The values that read as "0" when they came back empty.
constexpr std::array kZeroWhenEmpty{&PlayerRecord::PubP,      &PlayerRecord::lvRCoins, &PlayerRecord::lvBCoins,
                                    &PlayerRecord::lvTickets, &PlayerRecord::lvTired,  &PlayerRecord::lvIPro,
                                    &PlayerRecord::lvIBeb,    &PlayerRecord::lvICre};

// Afterwards the text is sure to hold a value, which ShowSwitch relies on when it dereferences it.
void ZeroWhenEmpty(MaybeText& text) {
  if (!text || text->empty()) text = std::string("0");
}

void ShowSwitch(HomeUI& home, MaybeText& value, std::string_view image) {
  ZeroWhenEmpty(value);
  // Only "0" shows the switch as off; every other text shows it as on.
  SetSprite(home, image, *value == "0" ? "Kesu/Interruptor-Off-B" : "Kesu/Interruptor-ON-B");
}

// --- League and club ----------------------------------------------------------------------------

void ReadLeague(HomeUI& home, const ScriptData& doc) {
  // Each value is taken on its own, and an absent key leaves both the setting and its display
  // unchanged. The level has to be read before the cost, which is multiplied by it.
  ServerConfig& config = home.config;
  if (std::optional<int> level = doc.GetInt("LigaLevel")) {
    config.LigaLevel = *level;
    SetSprite(home, "LigaImg", "Kesu/Liga/" + ToText(config.LigaLevel));
  }
  if (std::optional<int> group = doc.GetInt("LigaGroup")) {
    config.LigaGroup = *group;
    SetText(home, "LigaGroupText", home.Traductor("Grupo") + ": " + ToText(config.LigaGroup));
  }
  if (std::optional<int> cost = doc.GetInt("LigaCost")) {
    // A cost of 0 shows the badge and disables the result button; any other cost does the reverse.
    Show(home, "NotiLiga", *cost == 0);
    SetInteractable(home, "LigaDayResult", *cost != 0);
    // ReadDailyBlock reads this key later in the same reload to decide about the extra video
    // panel.
    WriteKey(home.prefs(), keys::StartLiga, *cost);
    // The gem cost of the next run; the product is taken wide, so odd values cannot overflow.
    SetText(home, "LigaCostNum", ToText(std::int64_t{*cost} * config.LigaLevel * 7));
    home.competitions.FreeTry = false;
  }
  if (std::optional<int> cost = doc.GetInt("E21Cost")) WriteKey(home.prefs(), keys::E21Cost, *cost);
}

// --- The full block ----------------------------------------------------------------------------

struct CounterCopy {
  std::string_view key;
  bool wide;                   // read and written as long, otherwise as int
  std::string_view store_key;  // the statistic of the same name, or empty
  int achievement;             // the achievement progress counter, or -1
};

// A row can feed two places. FinCoins goes to the stored statistic of that name and to achievement
// counter 4, FinPLiga has no statistic and feeds only counter 12, and FinLogro with -1 feeds only
// its statistic.
constexpr std::array kCounterCopies{
    CounterCopy{"FinTask", false, "FinTask", 3},     CounterCopy{"FinCoins", true, "FinCoins", 4},
    CounterCopy{"FinPCoins", true, "FinPCoins", 5},  CounterCopy{"FinTItem1", true, "FinTItem1", 6},
    CounterCopy{"FinTItem2", true, "FinTItem2", 7},  CounterCopy{"FinTItem3", true, "FinTItem3", 8},
    CounterCopy{"FinRCoins", true, "FinRCoins", 9},  CounterCopy{doc_keys::FinTrialT, false, "", 10},
    CounterCopy{doc_keys::FinTrainT, false, "", 11}, CounterCopy{"FinPLiga", false, "", 12},
    CounterCopy{"FinALiga", false, "", 13},          CounterCopy{"FinPClub", false, "", 14},
    CounterCopy{"FinDCoins", true, "", 15},          CounterCopy{"FinBCoins", true, "FinBCoins", 16},
    CounterCopy{"FinVideos", true, "FinVideos", 17}, CounterCopy{"FinLogro", false, "FinLogro", -1},
};

void CopyCounters(HomeUI& home, const ScriptData& doc) {
  PrefsStore& prefs = home.prefs();
  for (const CounterCopy& copy : kCounterCopies) {
    std::optional<std::int64_t> value;
    if (copy.wide) {
      value = doc.GetLong(copy.key);
    } else if (std::optional<int> narrow = doc.GetInt(copy.key)) {
      value = *narrow;
    }
    // A counter the document lacks keeps its stored value instead of falling to zero.
    if (!value) continue;
    // The store reads a number whatever width wrote it, so each counter keeps the width its
    // reply gave it.
    auto write = [&](std::string_view name) {
      if (copy.wide) {
        prefs.SetLong(name, *value);
      } else {
        // Nothing is lost in the cast, because a value that is not wide was read as an int.
        prefs.SetInt(name, static_cast<std::int32_t>(*value));
      }
    };
    if (!copy.store_key.empty()) write(copy.store_key);
    if (copy.achievement >= 0) write(keys::EndLogros(copy.achievement).name);
  }
}

// Takes over the whole player document for a full reload. The texts come first, since the zero
// filling and the switches below work on what they left. Numbers and keys differ in how they treat
// a missing entry: some fall back to zero, others keep what the device has.
void ReadFullBlock(HomeUI& home, const ScriptData& reply, const ScriptData& doc) {
  PlayerRecord& p = home.player;
  PrefsStore& prefs = home.prefs();
  ReadTexts(home, doc, PlayerPass::Reload);
  // A missing age or club block becomes 0, unlike the texts above, which keep their old value.
  p.lvAge = doc.GetInt("Age").value_or(0);
  p.lvCB = doc.GetInt("ClubBlock").value_or(0);
  if (p.lvCB >= 1) {
    SetKeyedText(home, "RestClubText", "RestClub", ": " + ToText(p.lvCB));
  } else {
    SetText(home, "RestClubText", "");
  }
  if (p.lvAge > 0) {
    // An age of 35 is shown as it is, while 36 and above are shown as "+35".
    const std::string age = p.lvAge > 35 ? ": +35 " : ": " + ToText(p.lvAge) + " ";
    SetText(home, "AgeText", home.Traductor("Edad") + age + home.Traductor("años"));
  }
  if (std::optional<std::int64_t> mark = doc.GetLong("MylastMsg")) WriteKey(prefs, keys::lastMsg, *mark);
  if (std::optional<std::int64_t> mark = doc.GetLong("MylastCMsg")) WriteKey(prefs, keys::lastCMsg, *mark);
  // Only a field that is still empty after reading becomes "0"; an earlier value that the document
  // did not replace stays.
  for (TextField field : kZeroWhenEmpty) ZeroWhenEmpty(p.*field);
  home.RefreshBuff();
  ShowSwitch(home, p.lvGenJun, "GenJunImg");
  ShowSwitch(home, p.lvSeekClub, "SeekClubImg");
  p.lvTeam = "2";
  ReadLeague(home, doc);
  // The accepted terms are one of the player's saved values.
  if (doc.GetInt(doc_keys::Terms).value_or(0) == 0) {
    home.OpenPanel("TermPanel");
    home.flags.fnews = false;
  }
  if (home.IsPrivileged()) {
    const ScriptData stats = reply.GetObject(doc_keys::AllStats).value_or(ScriptData());
    // A missing number becomes an empty text, so 5 and no value give "5 - " with nothing after the
    // dash.
    auto text = [](std::optional<int> v) { return v ? ToText(*v) : std::string(); };
    home.handover.AdmAText = text(stats.GetInt(doc_keys::Activos)) + " - " + text(stats.GetInt(doc_keys::ActivosN));
  }
  home.ReadClubDocument(reply, doc, CompetitionsUI::ClubDocumentKind::Load);
  CopyCounters(home, doc);
  for (const auto* key : {&keys::ClaimM, &keys::ClaimP, &keys::ClaimNoob, &keys::Padrino}) {
    // An empty text is ignored like a missing one, so the mark on the device survives.
    if (std::optional<std::string> v = doc.GetString(key->name); v && !v->empty()) WriteKey(prefs, *key, *v);
  }
  std::string claim = doc.GetString(doc_keys::ClaimShare).value_or("");
  // Here an absent or empty entry does replace the old value, with "0"; the statistics setting
  // below works the same way.
  p.CanClaim = claim.empty() ? std::string("0") : claim;
  std::string stats = doc.GetString(events::ShowStats.key).value_or("");
  WriteKey(prefs, keys::ShowStats, stats.empty() ? std::string("0") : stats);
  ServerConfig& config = home.config;
  for (auto [key, field] : std::array{std::pair{"PreLigaGroup", &ServerConfig::PreLigaGroup},
                                      std::pair{"PreLigaLevel", &ServerConfig::PreLigaLevel},
                                      std::pair{"PreLigaDay", &ServerConfig::PreLigaDay},
                                      std::pair{"PreLigaCicle", &ServerConfig::PreLigaCicle},
                                      std::pair{"PreLigaTrial", &ServerConfig::PreLigaTrial},
                                      std::pair{"PreLigaTemp", &ServerConfig::PreLigaTemp}}) {
    if (std::optional<int> v = doc.GetInt(key)) config.*field = *v;
  }
  // The buttons follow the settings now held, so a key missing from this document leaves the last
  // known value in charge.
  SetInteractable(home, "LigaDayYesResult", config.PreLigaDay > 0);
  SetInteractable(home, "LigaRankBefResult", config.PreLigaGroup > 0);
  home.ShowBalances();
}

// --- Every reload ------------------------------------------------------------------------------

void ReadDailyBlock(HomeUI& home, const ScriptData& doc) {
  PrefsStore& prefs = home.prefs();
  DailyCounters& daily = home.daily;
  for (int n = 0; n < keys::kDailyTasks; ++n) {
    if (std::optional<int> state = doc.GetInt("DTask" + ToText(n))) WriteKey(prefs, keys::DTask(n), *state);
  }
  if (std::optional<int> v = doc.GetInt(doc_keys::TaskReset)) daily.TaskReset = *v;
  if (std::optional<int> v = doc.GetInt(doc_keys::TryEvent)) daily.TryEvent = *v;
  if (std::optional<int> v = doc.GetInt(doc_keys::TryEventC)) daily.TryEventC = *v;
  if (std::optional<int> v = doc.GetInt(doc_keys::RelaxCounter)) daily.RelaxC = *v;
  if (std::optional<int> v = doc.GetInt(doc_keys::TodayVideo)) {
    daily.TodayVideo = *v;
    WriteKey(prefs, keys::TodayVideo, *v);
    // The label counts down from ten: after 3 videos it shows 7.
    if (home.progression.header.AdBText != nullptr) home.progression.header.AdBText->text = ToText(10 - *v);
  }
  if (std::optional<int> v = doc.GetInt(doc_keys::TodayVideo1)) {
    daily.TodayVideo1 = *v;
    WriteKey(prefs, keys::TodayVideo1, *v);
  }
  if (std::optional<int> v = doc.GetInt(doc_keys::TodayVideo2)) {
    daily.TodayVideo2 = *v;
    WriteKey(prefs, keys::TodayVideo2, *v);
    // The panel needs a nonzero league cost and at most 9 videos. On the reloads that read the
    // league, ReadLeague has stored that cost already.
    if (ReadKey(prefs, keys::StartLiga) != 0 && daily.TodayVideo2 <= 9) {
      home.OpenPanel("ExtraVideoTry");
    } else {
      home.ClosePanel("ExtraVideoTry");
    }
  }
  if (std::optional<int> v = doc.GetInt(doc_keys::TodayVideo3)) {
    daily.TodayVideo3 = *v;
    WriteKey(prefs, keys::TodayVideo3, *v);
  }
  // These three fall back to 0 when the document lacks them, so an old value does not outlast the
  // server's entry.
  WriteKey(prefs, keys::psuple0, doc.GetInt("psuple0").value_or(0));
  WriteKey(prefs, keys::pequip0, doc.GetInt("pequip0").value_or(0));
  WriteKey(prefs, keys::pequip1, doc.GetInt("pequip1").value_or(0));
  if (std::optional<int> v = doc.GetInt("ClubDonation")) WriteKey(prefs, keys::ClubDonation, *v);
  if (std::optional<int> v = doc.GetInt(keys::ClubEvent.name)) WriteKey(prefs, keys::ClubEvent, *v);
  // Brings task 1 in line with JEvent: 1 lifts the task from state 0 to 1, and 0 takes it from
  // state 2 back to 0. Other combinations, such as 1 with state 2, stay as stored above.
  if (std::optional<int> joined = doc.GetInt(doc_keys::JEvent)) {
    const std::int32_t task = ReadKey(prefs, keys::DTask(1));
    if (*joined == 1 && task == 0) WriteKey(prefs, keys::DTask(1), 1);
    if (*joined == 0 && task == 2) WriteKey(prefs, keys::DTask(1), 0);
  }
  home.CheckClubNot();
  home.CheckOneFinishTask();
}

void ShowBadges(HomeUI& home, const ScriptData& reply) {
  SetKeyedText(home, "OnlineText", "Online", " " + ToText(reply.GetInt("Online").value_or(0)));
  // Three cases are kept apart. No value disables the button and leaves the task alone, exactly 0
  // also moves daily task 7 from state 0 to 1, and a positive number enables the button and shows
  // its badge.
  const std::optional<int> for_all = reply.GetInt(doc_keys::F2Energy);
  if (for_all && *for_all == 0 && ReadKey(home.prefs(), keys::DTask(7)) == 0) WriteKey(home.prefs(), keys::DTask(7), 1);
  const bool energy_for_all = for_all && *for_all > 0;
  SetInteractable(home, "Energy4AllHome", energy_for_all);
  Show(home, "NotiEnergy", energy_for_all);
  // The stored mark is a thousandth of the unit in the reply, so it is scaled before comparing: a
  // mark of 1700 becomes 1700000, and a last message at 1700500 counts as unread.
  if (ReadKey(home.prefs(), keys::lastMsg) * 1000 < reply.GetLong("LastMsg").value_or(0)) {
    SetText(home, "MsgToReadText", "+1");
  }
  const std::optional<int> mails = reply.GetInt(doc_keys::Mails);
  Show(home.progression.header.NotiMail, mails && *mails > 0);
}

// The order matters. The configuration may end the reload before any player value changes, the
// token check comes before the document is copied, and the displays at the end read what the
// earlier steps stored.
void ApplyReload(HomeUI& home, const ReloadRequest& request, const ScriptData& reply) {
  // A reply without a configuration object is still applied, with the settings and server clock
  // held so far.
  if (std::optional<ScriptData> config = reply.GetObject(doc_keys::TriData)) {
    if (!home.LoadBasicW2(*config)) return;
  }
  const ScriptData club = reply.GetObject("ClubData").value_or(ScriptData());
  // A missing or negative bonus leaves the stored one in place.
  if (std::optional<std::int64_t> bonus = club.GetLong("ClubBonus"); bonus && *bonus >= 0) {
    WriteKey(home.prefs(), keys::ClubBonus, *bonus);
  }
  // Has to follow LoadBasicW2, whose CheckBonos sets this switch and the button from the
  // configuration alone and would undo what is done here.
  if (club.GetString("CBonus") == "1") {
    home.config.Bonus = true;
    if (GameObject* button = home.progression.header.BonusB) {
      if (Image* image = button->GetComponent<Image>()) image->sprite = "Kesu/Botones/Bonus";
      button->SetActive(true);
    }
  }

  const ScriptData doc = reply.GetObject(doc_keys::player_Data).value_or(ScriptData());
  std::string server_token = doc.GetString("ActiveLog").value_or("");
  // Works for one reload only: the flag is cleared, and the emptied token makes the comparison
  // below pass.
  if (home.flags.skiplog) {
    home.flags.skiplog = false;
    server_token.clear();
  }
  const std::string local_token = ReadKey(home.prefs(), keys::ActiveLog);
  // The tokens are compared only if the game was already running when the request was sent and
  // both sides have one. A first load or a missing token therefore never signs the player out.
  if (request.checkact && !server_token.empty() && !local_token.empty() && server_token != local_token) {
    // Another device loaded the account since this one did: this device lets it go.
    home.flags.isStart = false;
    home.handover.toChange.fill(0);
    home.prefs().DeleteAll();
    home.platform().gameServices().SignOut();
    home.otherLogin();
    return;
  }

  // A quick return enters neither branch, so the player's values on the device stay as they are.
  if (request.resume) {
    ReadTexts(home, doc, PlayerPass::Resume);
    ReadLeague(home, doc);
    home.ReadClubDocument(reply, doc, CompetitionsUI::ClubDocumentKind::Load);
  } else if (request.allload) {
    ReadFullBlock(home, reply, doc);
  }
  ReadDailyBlock(home, doc);
  int offline = 0;
  // The seconds away are handed to ApplyImprovementLevels below. An in-game reload runs neither
  // step, and a quick return gets 0.
  if (!request.resume) offline = RestoreRunningState(home, reply, request.allload);
  ShowLeagueResult(home, reply);
  home.ClosePanel("GesClubPanel");
  home.CheckClubNeedTeam();
  // ShowSupporterDays hides its line and button unless this text is "1", so it must be set first.
  // A reply without the entry ends up hidden.
  home.player.IsSup = reply.GetString(doc_keys::Success).value_or("");
  ShowSupporterDays(home);
  if (!request.resume) {
    ApplyImprovementLevels(home, reply, offline);
    home.flags.loadimprove = true;
  }
  ShowBadges(home, reply);
  if (home.progression.ToShareClaim) home.ClaimShare();
  if (ReadKey(home.prefs(), keys::NoClaim)) {
    // Cleared before the event is sent, so a reload that follows before the reply does not send
    // the repair again.
    WriteKey(home.prefs(), keys::NoClaim, false);
    // The repair's reply says nothing the game needs.
    home.SendEvent(BackendEvent(events::FixMail), [](const BackendReply&) {});
  }
  home.CheckNotiTask();
  home.CalcTired();
  home.CheckNotiGift();
  // LoadExits lowered this flag when it sent the request. The early returns above leave it down,
  // so it means that a reply was applied up to this point.
  home.flags.Cload = true;
  SetKeyedText(home, "PSText", home.training.typetrain == 1 ? "General" : "ProSerie");
  const int purchases = reply.GetInt(doc_keys::Compras).value_or(0);
  home.player.PubC = purchases;
  // A player with purchases gets no banner: one that is showing is hidden, and no new one is
  // requested.
  if (purchases > 0) {
    if (home.handles.bannerView) home.HideBanner();
    return;
  }
  // Dates the last advertisement 61 seconds before the current server time, ahead of the banner
  // request.
  WriteKey(home.prefs(), keys::lastAds, home.Current() - 61);
  home.RequestBanner();
}

}  // namespace

// Sends one reload and fixes its kind at that moment, because the flags and times it depends on
// may have changed when the reply arrives.
void CoreUI::LoadExits(bool resume) {
  auto request = std::make_shared<ReloadRequest>();
  request->checkact = home().flags.isStart;
  request->resume = resume;
  home().flags.Cload = false;
  const std::int64_t last = ReadKey(home().prefs(), keys::LastLoad);
  // Cleared at sending time already, whatever the reply turns out to be.
  home().handover.toChange.fill(0);
  // Uses the device clock, since the server clock is only set again by the reply to this request.
  const std::int64_t now = CurrentLocal();
  // With the game running, a return 20 or exactly 30 seconds after the last reload is quick and
  // one after 31 seconds is full. If the game was not yet running, the reload is full however
  // recent the last one was.
  request->allload = !resume && (now - last > kQuickReloadSeconds || !request->checkact);
  // Replaces the mark that was read into last above, so it must not move ahead of that read.
  WriteKey(home().prefs(), keys::LastLoad, now);

  BackendEvent event(events::LoadExits);
  constexpr auto& names = events::kLoadExitsAttributes;
  event.SetString(names[0].name, home().engine().app().version).SetString(names[1].name, home().backend().deviceId());
  SendEvent(event, [this, request](const BackendReply& reply) {
    if (reply.hasErrors) {
      Log("state reload failed: " + reply.errors.JSON());
      nointernet();
      return;
    }
    ApplyReload(home(), *request, reply.scriptData);
  });
}

// Refreshes the league through the in-game reload, which also reads the club and the daily
// counters but leaves running timers and improvements untouched.
void CoreUI::LoadLiga() { LoadExits(true); }

}  // namespace tri
