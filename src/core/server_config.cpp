/*
 * Applies the server's configuration document to the home screen's settings, texts and pictures.
 * Three requests deliver that document, and each takes it through ReadUpToGates, which reads the
 * season, the closing times and the version and opening gates, and then through CheckBonos, which
 * reads the league, the perks, the lists and the advertising objects. Only the state reload stops
 * when a gate fails. CheckBonos relies on the season number and the server clock that are already
 * held, so it has to come second.
 */
#include "core/server_config.h"
#include "core/numbers.h"

#include <array>
#include <string>

#include "core/home_ui.h"
#include "core/server_clock.h"
#include "platform/engine/debug_log.h"
#include "platform/text/numbers.h"
#include "protocol/document_keys.h"
#include "protocol/events/competitions.h"
#include "protocol/events/core.h"

namespace tri {
namespace {

// Tells which request brought the document. It chooses the wording of the log lines, whether the
// server clock is set from the document, and whether a failed version gate ends the reading.
enum class ConfigReader { PlayerLoad, StateReload, SeasonEnd };

const char* ReaderName(ConfigReader reader) {
  switch (reader) {
    case ConfigReader::PlayerLoad:
      return "player load";
    case ConfigReader::StateReload:
      return "state reload";
    case ConfigReader::SeasonEnd:
      return "season end";
  }
  return "";
}

void Report(ConfigReader reader, const std::string& what) {
  Log(std::string("server configuration at the ") + ReaderName(reader) + ": " + what);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A text of the document when it is there and not empty.
std::optional<std::string> NonEmptyText(const ScriptData& config, std::string_view key) {
  std::optional<std::string> text = config.GetString(key);
  if (text && text->empty()) return std::nullopt;
  return text;
}

// The gate that stops an application older than the minimum version. An unreadable version on
// either side cannot be compared: the gate lets the player in and the log says why.
bool VersionTooOld(const HomeUI& home, const std::optional<std::string>& minimum, ConfigReader reader) {
  const std::optional<std::string>& app = home.feature.appversion;
  // An application without a version of its own passes the gate without a log line.
  if (!app || app->empty()) return false;
  const std::optional<float> needed = VersionNumber(minimum);
  if (!needed) {
    Report(reader, minimum ? "the minimum version " + Quoted(*minimum) + " is not a number; the version gate is skipped"
                           : "no minimum version; the version gate is skipped");
    return false;
  }
  const std::optional<float> own = VersionNumber(app);
  if (!own) {
    Report(reader, "the application version " + Quoted(*app) + " is not a number; the version gate is skipped");
    return false;
  }
  // With a minimum of 1.5 an application at 1.4 is too old, while one at exactly 1.5 passes.
  return *own < *needed;
}

// Both stay false for a privileged player, whose gates are not tested. After a state reload that
// failed at the version gate, closed is false only because that gate was not reached.
struct GateOutcome {
  bool versionTooOld = false;
  bool closed = false;
};

// The steps every reader takes before the rest of the document is applied, up to and including
// the two gates. The state reload stops at the first gate that fails, so its gates run only as
// far as that one; the other readers test both.
GateOutcome ReadUpToGates(HomeUI& home, const ScriptData& config, ConfigReader reader) {
  const std::optional<std::string> minimum_version = config.GetString("SVersion");
  // Unlike the season end below, an absent season number replaces the one held, and the title then
  // shows no number.
  home.config.TDTemp = config.GetString("Temp");
  if (!home.config.TDTemp) Report(reader, "no season number (\"Temp\")");
  home.config.Chat_Notice = config.GetString("Notice");
  if (home.progression.header.TemporadaText != nullptr) {
    home.progression.header.TemporadaText->text = home.Traductor("Temporada") + ": " + home.config.TDTemp.value_or("");
  }

  // An absent or unreadable season end keeps the one known so far, so the countdown neither
  // jumps nor asks for a new season by mistake.
  const std::optional<std::string> season_end = config.GetString("FTemp");
  if (const std::optional<UtcTime> end = season_end ? ParseUsDate(*season_end) : std::nullopt) {
    home.config.TimeCalcFin = *end;
  } else {
    Report(reader, season_end ? "the season end " + Quoted(*season_end) + " is not a date; the last one is kept"
                              : "no season end (\"FTemp\"); the last one is kept");
  }

  if (reader == ConfigReader::StateReload) {
    // The document gives the server time in milliseconds; without it the device clock stands in.
    // CheckBonos runs after this and may take the game day from this clock.
    const std::optional<std::int64_t> server_millis = config.GetLong("STime");
    home.STime = server_millis ? FromUnixMillis(*server_millis) : home.engine().clock().Now();
  }
  home.feature.appversion = home.engine().app().version;
  // An absent or empty closing time keeps the one already held, and the same goes for the end
  // below.
  if (std::optional<std::string> start = NonEmptyText(config, "CloseTime")) home.config.CloseTime = std::move(start);
  if (std::optional<std::string> end = NonEmptyText(config, "CloseEnd")) home.config.CloseEnd = std::move(end);

  GateOutcome outcome;
  // A privileged player skips both gates, but the settings above have been taken by now.
  if (home.IsPrivileged()) return outcome;
  outcome.versionTooOld = VersionTooOld(home, minimum_version, reader);
  if (outcome.versionTooOld) {
    home.newversion();
    // The other readers go on to the second gate, so one document can lead them to call both
    // newversion and closeserver.
    if (reader == ConfigReader::StateReload) return outcome;
  }
  // Only the exact text "0" closes the server; a document without the key counts as open.
  outcome.closed = config.GetString("Open") == "0";
  if (outcome.closed) home.closeserver();
  return outcome;
}

// Gives null both when the object is not found and when it lacks the component, so callers test
// the result before each use. The value itself is stored whether or not its widget is there.
template <typename Widget>
Widget* ActiveWidget(HomeUI& home, std::string_view name) {
  GameObject* object = home.FindObject(name);
  Widget* widget = object != nullptr ? object->GetComponent<Widget>() : nullptr;
  if (widget == nullptr) Log("server configuration: the league object " + std::string(name) + " is not on screen");
  return widget;
}

// Picture names without their folder, which ShowLeagueTrial puts in front.
struct TrialTypeArt {
  const char* icon;
  const char* panel;
};
// By trial type 1 to 4: swimming, cycling, running, combined.
constexpr std::array<TrialTypeArt, 4> kTrialTypeArt{{{"icono natacion", "TrialNat"},
                                                     {"Icono ciclismo", "TrialCic"},
                                                     {"icono atletismo", "TrialRun"},
                                                     {"icono combinadas", "TrialCom"}}};

// The name and description need only the id: trial 12 uses the translation keys "Trial12" and
// "DTrial12". The pictures follow the trial's type and so need its record; without one the type
// becomes 0, fails the range check and leaves the pictures alone.
void ShowLeagueTrial(HomeUI& home, int trial_id) {
  const std::string id = ToText(trial_id);
  if (Text* name = ActiveWidget<Text>(home, "LigaTrialText")) name->text = home.Traductor("Trial" + id);
  if (Text* description = ActiveWidget<Text>(home, "LigaDescripText"))
    description->text = home.Traductor("DTrial" + id);
  const std::shared_ptr<TrialManager> trial = home.getTrial(trial_id);
  const int type = trial ? trial->trialtype : 0;
  if (type < 1 || type > 4) {
    Log("server configuration: the league trial " + id + " has no trial record of a known type; its pictures stay");
    return;
  }
  // The check above keeps the type within 1 to 4, which gives an index from 0 to 3.
  const TrialTypeArt& art = kTrialTypeArt[static_cast<std::size_t>(type - 1)];
  if (Image* icon = ActiveWidget<Image>(home, "LigaIcImage")) icon->sprite = std::string("Kesu/Cuadros/") + art.icon;
  if (Image* panel = ActiveWidget<Image>(home, "LigaTrialsPanel"))
    panel->sprite = std::string("Kesu/Cuadros/") + art.panel;
}

// The season title: from game day 29 on the pre-season of the next season.
void ShowSeasonTitle(HomeUI& home) {
  Text* title = home.progression.header.TemporadaText;
  if (title == nullptr) return;
  const std::string season = home.config.TDTemp.value_or("");
  if (home.config.IsDay <= 28) {
    title->text = home.Traductor("Temporada") + ": " + season;
    return;
  }
  // From day 29 on the title names the following season: "12" is shown as 13. The sum is made in
  // 64 bits so that the largest 32-bit number cannot overflow. A season that is not a whole number
  // leaves the number out of the title.
  const std::optional<std::int32_t> number = TryParseInt(season);
  if (!number) Log("server configuration: the season number \"" + season + "\" is not a whole number");
  title->text = home.Traductor("Pre") + "-" + home.Traductor("Temporada") + ": " +
                (number ? ToText(static_cast<std::int64_t>(*number) + 1) : std::string());
}

}  // namespace

// Each later rule overrides the earlier ones. Switches 1 and 6 give Bonus6, 3 and 6 give Bonus_36,
// and 0, 3, 4 and 5 together give Bonus_0345 even when 6 or 7 is on as well.
std::optional<std::string> PerkButtonPicture(const PerkSwitches& switches) {
  std::optional<std::string> picture;
  for (std::size_t i = 0; i < switches.size(); ++i) {
    if (switches[i])
      picture = i == 0 ? std::string("Kesu/Botones/Bonus") : "Kesu/Botones/Bonus" + ToText(static_cast<int>(i));
  }
  if (!picture) return picture;
  if (switches[3] && switches[6]) picture = "Kesu/Botones/Bonus_36";
  if (switches[0] && switches[3] && switches[4] && switches[5]) picture = "Kesu/Botones/Bonus_0345";
  return picture;
}

// An empty code in the settings makes nobody privileged; without that test a player with an empty
// IsHappy would match it.
bool CoreUI::IsPrivileged() const {
  const HomeUI& home = this->home();
  return !home.settings().privilegedRoleCode.empty() && home.player.IsHappy == home.settings().privilegedRoleCode;
}

// The gate outcome is not used here: the rest of the document is applied even after newversion or
// closeserver was called.
void CoreUI::LoadBasicW(const ScriptData& config) {
  ReadUpToGates(home(), config, ConfigReader::PlayerLoad);
  CheckBonos(config);
}

// False means that a gate failed and the rest of the document was not applied; ApplyReload then
// drops the whole reply.
bool CoreUI::LoadBasicW2(const ScriptData& config) {
  const GateOutcome gates = ReadUpToGates(home(), config, ConfigReader::StateReload);
  if (gates.versionTooOld || gates.closed) return false;
  CheckBonos(config);
  return true;
}

void CoreUI::LoadBasic() {
  SendEvent(BackendEvent(events::LoadBasic), [this](const BackendReply& reply) {
    // Without the configuration the game cannot go on in the new season.
    const std::optional<ScriptData> config =
        reply.hasErrors ? std::nullopt : reply.scriptData.GetObject(doc_keys::TriData);
    // A reply with errors and a reply without the configuration object are handled alike.
    if (!config) {
      nointernet();
      return;
    }
    ReadUpToGates(home(), *config, ConfigReader::SeasonEnd);
    CheckBonos(*config);
  });
}

// Absent keys are treated in two ways. Codes, league numbers and the BM values keep what they had,
// while perks, lists and advertising objects are replaced, so that leaving out a key switches them
// off or clears them.
void CoreUI::CheckBonos(const ScriptData& config) {
  HomeUI& home = this->home();
  ServerConfig& c = home.config;
  for (auto [key, field] :
       {std::pair{"CodeM", &c.CodeM}, std::pair{"CodeMP1", &c.CodeMP1}, std::pair{"CodeMP2", &c.CodeMP2},
        std::pair{"CodeMP3", &c.CodeMP3}, std::pair{"CodeMV1", &c.CodeMV1}, std::pair{"CodeMV2", &c.CodeMV2},
        std::pair{"CodeMV3", &c.CodeMV3}}) {
    if (std::optional<std::string> text = NonEmptyText(config, key)) *field = std::move(text);
  }

  if (const std::optional<int> day = config.GetInt(std::string(events::LigaDay.key))) {
    c.LigaDay = *day;
    if (Text* title = ActiveWidget<Text>(home, "LigaDayTitle"))
      title->text = home.Traductor("Dia") + " " + ToText(*day) + " / 7";
  }
  if (const std::optional<int> cycle = config.GetInt("LigaCicle")) {
    c.LigaCicle = *cycle;
    if (Text* title = ActiveWidget<Text>(home, "LigaCicleTitle")) {
      title->text = home.Traductor("Ciclo") + " " + ToText(*cycle) + " / 4";
    }
  }
  if (const std::optional<int> trial = config.GetInt("LigaTrial")) {
    c.LigaTrial = *trial;
    ShowLeagueTrial(home, *trial);
  }
  if (const std::optional<int> season = config.GetInt("LigaTemp")) c.LigaTemp = *season;

  // The order must match PerkSwitches, because PerkButtonPicture chooses by position.
  static constexpr std::array<const char*, 8> kPerkKeys{"Bonus",  "Bonus1", "Bonus2", "Bonus3",
                                                        "Bonus4", "Bonus5", "Bonus6", "Bonus7"};
  PerkSwitches perks{};
  // A missing key, or a text other than "1", counts as off.
  for (std::size_t i = 0; i < kPerkKeys.size(); ++i) perks[i] = config.GetString(kPerkKeys[i]) == "1";
  c.Bonus = perks[0];
  c.Bonus1 = perks[1];
  c.Bonus2 = perks[2];
  c.Bonus3 = perks[3];
  c.Bonus4 = perks[4];
  c.Bonus5 = perks[5];
  c.Bonus6 = perks[6];
  c.Bonus7 = perks[7];
  const std::optional<std::string> picture = PerkButtonPicture(perks);
  if (home.progression.header.BonusB != nullptr) {
    if (picture) {
      if (Image* image = home.progression.header.BonusB->GetComponent<Image>()) image->sprite = *picture;
    }
    // With every switch off there is no picture, and the button is hidden with its old sprite left
    // in place.
    home.progression.header.BonusB->SetActive(picture.has_value());
  }

  // Without a game day from the server, the day of the server clock as it stands now.
  c.IsDay = config.GetInt("IsDay").value_or(DayOfMonth(home.STime));

  // No value means that the server sent no list, which stays distinct from a list that was sent
  // empty.
  c.LAdm = config.Has("Adm") ? std::optional(config.GetStringList("Adm")) : std::nullopt;
  c.LInfo1 = config.Has("Info1") ? std::optional(config.GetIntList("Info1")) : std::nullopt;
  c.LInfo2 = config.Has("Info2") ? std::optional(config.GetIntList("Info2")) : std::nullopt;
  c.LExcl = config.Has("ClubExc") ? std::optional(config.GetStringList("ClubExc")) : std::nullopt;
  c.AdsPorc = config.GetObject("Ads");
  c.AdsImg = config.GetObject("AdsImg");
  c.AdsVid = config.GetObject("AdsVid");

  // Needs the game day set above, and replaces the plain season title that ReadUpToGates wrote.
  ShowSeasonTitle(home);

  for (auto [key, field] :
       {std::pair{"BMLevel1", &c.BMLevel1}, std::pair{"BMLevel2", &c.BMLevel2}, std::pair{"BMLevel3", &c.BMLevel3},
        std::pair{"BMEID1", &c.BMEID1}, std::pair{"BMEID2", &c.BMEID2}, std::pair{"BMEID3", &c.BMEID3}}) {
    if (const std::optional<int> value = config.GetInt(key)) *field = *value;
  }
}

}  // namespace tri
