/*
 * Rolls for injuries, stores them, counts them down and ends them. A roll that hits resets the
 * tiredness, shows the news and goes through `ActivateLesion`, which leaves one start time in the
 * prefs, under the key of the duration class, and starts the countdown held in `home.vitals`.
 * `RemainLesion` then redraws the time left and calls `ClearLesion` once it has run out, while
 * `RedLesion` shortens the injury. The kind, which picks the button and the news, is kept apart
 * from the class, which picks the length.
 */
#include "home/injuries.h"

#include <array>
#include <chrono>
#include <string>

#include "core/home_ui.h"
#include "core/numbers.h"
#include "core/server_clock.h"
#include "core/store_keys.h"
#include "home/help_topics.h"
#include "home/improvement_level.h"
#include "platform/text/replace.h"

namespace tri {
namespace {

// Both rolls need at least this level; below it `CanRoll` refuses and the tiredness stays as it
// is.
constexpr std::int32_t kInjuryLevel = 40;
// The tiredness (in whole shown units) from which an injury is certain, before improvement 16.
constexpr std::int64_t kCertainInjuryTiredness = 12;
// What the cure item takes off a running injury.
constexpr std::int64_t kReductionSeconds = 4 * 3600;
// The re-injury's duration class and kind.
constexpr int kReinjury = 4;
// After a race (`comeTo` of the re-injury roll) the re-injury text says "competing".
constexpr int kAfterRace = 4;

// No button has the number 0, so a `shown_kind` of 0 hides them all.
void ShowInjuryButtons(HomeUI& home, int shown_kind) {
  for (int k = 1; k <= keys::kInjuryClasses; ++k) Show(home, "LesionButton" + ToText(k), k == shown_kind);
}

// A start time of 0 stands for no injury of that class; the readers in this file test for more
// than 0.
void ClearInjuryKeys(PrefsStore& prefs) {
  for (int j = 1; j <= keys::kInjuryClasses; ++j) WriteKey(prefs, keys::ActivateLesion(j), std::int64_t{0});
}

// Sets the countdown to `seconds` left from now.
void StartCountdown(HomeUI& home, std::int64_t seconds) {
  // The end time feeds the text on screen, while the length and the zeroed timer decide when the
  // injury ends, so all three must be set together.
  home.vitals.TimeLesionFin = home.STime + std::chrono::seconds{seconds};
  home.vitals.trsecondsle = static_cast<float>(seconds);
  home.vitals.CurrentTimerl = 0;
  Show(home, "TimeLesionText", true);
}

bool CanRoll(const HomeUI& home) { return home.flags.isStart && ParseInt(home.player.lvNivel) >= kInjuryLevel; }

// The roll shared by an injury and a re-injury: certain from the tiredness limit, else one draw
// against the band's odds. A hit leaves the athlete rested.
bool RollHits(HomeUI& home) {
  // With improvement 16 at level 3 the limit is 15: a stored tiredness of 1500 is a certain hit,
  // while 1499 divides down to 14 and depends on the draw.
  const std::int64_t limit = kCertainInjuryTiredness + ImprovementLevel(home, 16).value_or(0);
  const int drawn = home.engine().random().Range(1, home.vitals.lesionmax - 1);
  if (ParseLong(home.player.lvTired) / 100 < limit && drawn != home.vitals.lesionfound) return false;
  home.player.lvTired = "0";
  home.CalcTired();
  return true;
}

void ShowInjuryNews(HomeUI& home, int kind, const std::string& description) {
  home.ClickFXLe(kind);
  SetText(home, "RewardsBText", home.Traductor("Lesion" + ToText(kind)));
  SetText(home, "RewardsText", description);
  // The news borrows the reward panel, so text left there by an earlier reward has to be emptied.
  SetText(home, "RewardsExtraText", "");
  if (GameObject* button = home.FindObject("RewardsButton", true)) {
    if (Image* image = button->GetComponent<Image>()) image->sprite = "Kesu/Lesion" + ToText(kind);
  }
  if (home.scene.RewardPanel != nullptr) home.scene.RewardPanel->SetActive(true);
  SetText(home, "RewardTituloText", home.Traductor("Oh No!"));
}

}  // namespace

std::int64_t InjurySeconds(int duration_class) {
  constexpr std::array<std::int64_t, keys::kInjuryClasses> kSeconds{4 * 3600, 8 * 3600, 12 * 3600, 12 * 3600};
  // Class 1 sits at index 0, so the range is checked before the lookup.
  if (duration_class < 1 || duration_class > keys::kInjuryClasses) return 0;
  return kSeconds[static_cast<std::size_t>(duration_class - 1)];
}

void BuildInjuryWidgets(GameObject& parent, HomeUI& home) {
  // Each kind's button opens the help on that kind: kinds 1 to 3 topics 8 to 10, the
  // re-injury topic 17.
  constexpr std::array<int, keys::kInjuryClasses> kHelpTopics{8, 9, 10, 17};
  for (int k = 1; k <= keys::kInjuryClasses; ++k) {
    // `ShowInjuryButtons` finds the buttons by these names, so both places must change together.
    GameObject& button = parent.AddChild("LesionButton" + ToText(k));
    button.AddComponent<Image>("Kesu/Lesion" + ToText(k));
    button.AddComponent<Button>().onClick.Add(OpenHelpAction(home, kHelpTopics[static_cast<std::size_t>(k - 1)]));
    button.SetActive(false);
  }
  GameObject& countdown = parent.AddChild("TimeLesionText");
  countdown.AddComponent<Text>();
  countdown.SetActive(false);
}

// Looks at classes 1 to 3 only. During a re-injury this is false, and a caller that means any
// injury must ask `haveHardLesion` too.
bool HomeScreenUI::haveLesion() const {
  for (int j = 1; j < kReinjury; ++j) {
    if (ReadKey(home().prefs(), keys::ActivateLesion(j)) > 0) return true;
  }
  return false;
}

bool HomeScreenUI::haveHardLesion() const { return ReadKey(home().prefs(), keys::ActivateLesion(kReinjury)) > 0; }

void HomeScreenUI::isLesion() {
  if (!CanRoll(home()) || haveLesion()) return;
  if (!RollHits(home())) return;
  RandomSource& random = home().engine().random();
  const int duration_class = random.Range(1, 3);
  const int kind = random.Range(1, 3);
  // Kind and length are drawn separately and the text depends on both: kind 2 with duration class
  // 3 reads "Lesion23".
  ShowInjuryNews(home(), kind, Traductor("Lesion" + ToText(kind) + ToText(duration_class)));
  ActivateLesion(duration_class, kind);
}

void HomeScreenUI::isReLesion(int comeTo) {
  if (!CanRoll(home()) || !haveLesion() || haveHardLesion()) return;
  if (!RollHits(home())) return;
  const std::string doing = Traductor(comeTo == kAfterRace ? "compitiendo" : "entrenando");
  ShowInjuryNews(home(), kReinjury, ReplaceAll(Traductor("Lesion41"), "[Type]", doing));
  // An athlete hurt this badly cannot start the league race.
  if (GameObject* league = FindObject("LigaStartButton", true)) {
    if (Button* button = league->GetComponent<Button>()) button->interactable = false;
  }
  ActivateLesion(kReinjury, kReinjury);
}

// `idLesion` is the duration class and `typelesion` the kind. A class without a length stores no
// start time.
void HomeScreenUI::ActivateLesion(int idLesion, int typelesion) {
  HomeUI& home = this->home();
  ShowInjuryButtons(home, 0);
  // Clearing comes before the new start time is written, as it would wipe that too. It also makes
  // a re-injury replace the injury that was running.
  ClearInjuryKeys(home.prefs());
  const std::int64_t seconds = InjurySeconds(idLesion);
  if (seconds > 0) WriteKey(home.prefs(), keys::ActivateLesion(idLesion), home.Current());
  ShowInjuryButtons(home, typelesion);
  WriteKey(home.prefs(), keys::TypeLesion, std::int64_t{typelesion});
  StartCountdown(home, seconds);
}

void HomeScreenUI::RemainLesion() {
  HomeUI& home = this->home();
  if (!home.flags.Cload) return;
  Show(home, "TimeLesionText", true);
  home.vitals.TimeLesion = home.STime;
  home.vitals.TimeDeltaLesion = std::chrono::duration_cast<Micros>(home.vitals.TimeLesionFin - home.STime);
  const DurationParts parts = SplitDuration(home.vitals.TimeDeltaLesion);
  home.vitals.hoursle = parts.hours;
  home.vitals.minutesle = parts.minutes;
  home.vitals.secondsle = parts.seconds;
  SetText(
      home, "TimeLesionText",
      TwoDigits(home.vitals.hoursle) + ":" + TwoDigits(home.vitals.minutesle) + ":" + TwoDigits(home.vitals.secondsle));
  // Each call adds one frame's time, so calling this twice in a frame would end the injury early.
  home.vitals.CurrentTimerl += static_cast<float>(home.engine().deltaTime());
  // The timer is cut to whole seconds: an injury of 14400 seconds still runs at 14399.9 and ends
  // at 14400.
  if (home.vitals.trsecondsle <= static_cast<float>(static_cast<std::int64_t>(home.vitals.CurrentTimerl)))
    ClearLesion();
}

void HomeScreenUI::RedLesion() {
  HomeUI& home = this->home();
  if (!haveLesion() && !haveHardLesion()) return;
  bool ended = false;
  for (int j = 1; j <= keys::kInjuryClasses; ++j) {
    const std::int64_t start = ReadKey(home.prefs(), keys::ActivateLesion(j));
    if (start <= 0) continue;
    // Eight hours are 28800 seconds. After 3600 of them 25200 are left, more than the reduction,
    // so the start moves back by 14400 and the countdown restarts at 10800. With exactly 14400
    // left the injury ends.
    const std::int64_t left = InjurySeconds(j) - (home.Current() - start);
    if (left > kReductionSeconds) {
      WriteKey(home.prefs(), keys::ActivateLesion(j), start - kReductionSeconds);
      StartCountdown(home, left - kReductionSeconds);
    } else {
      Show(home, "TimeLesionText", false);
      WriteKey(home.prefs(), keys::ActivateLesion(j), std::int64_t{0});
      ended = true;
    }
  }
  if (ended) ShowInjuryButtons(home, 0);
}

// Ends whatever runs, the re-injury included, both when the countdown is over and when item 7 is
// used.
void HomeScreenUI::ClearLesion() {
  HomeUI& home = this->home();
  home.vitals.CurrentTimerl = 0;
  Show(home, "TimeLesionText", false);
  ShowInjuryButtons(home, 0);
  ClearInjuryKeys(home.prefs());
  WriteKey(home.prefs(), keys::TypeLesion, std::int64_t{0});
}

}  // namespace tri
