/*
 * Turns one line of text into one action on the running game and reports the outcome as a
 * CommandResult. Execute splits off the first word, looks it up in a static table and hands the
 * rest of the line to the handler found there. Handlers that touch the scene resolve a name to an
 * active object and then to a widget, while the others go to the app, the frame driver or the
 * simulated services. Listings go to the output stream and are flushed; failures are returned, not
 * printed. The screenshot and outbox commands depend on callbacks set beforehand and report an
 * error without them.
 */
#include "app/console.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "app/file_log.h"
#include "app/scene_listing.h"
#include "platform/engine/widgets.h"
#include "platform/text/numbers.h"
#include "platform/text/text_file.h"

namespace tri {

namespace {

// Longer waits are almost always a typing slip; a day of scripted play is already about
// 1.4 million frames.
constexpr double kMaxWaitSeconds = 7 * 24 * 3600;
// At the 1.4 million frames a day mentioned above, this is roughly seven days of play, so `frames`
// and `wait` stop at about the same span.
constexpr std::int64_t kMaxFrames = 10'000'000;
// Every button click plays an effect, so the audio record is long; the last few clips are what
// someone checking a screen's sounds wants to see.
constexpr std::size_t kSoundsListed = 10;

// A fixed ASCII set instead of std::isspace, whose answer depends on the locale and which is
// undefined for negative char values. Bytes of a multi-byte UTF-8 character match none of the six,
// so a name is not split inside a character.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Cuts the first word off `s`: returns it and leaves `s` at what follows the single separator
// after it, so a command's text argument keeps its own spacing.
std::string_view TakeWord(std::string_view& s) {
  s = TrimLeft(s);
  std::size_t end = 0;
  while (end < s.size() && !IsSpace(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  // Drops the separator too, but just one, and none when the word ran to the end of the text. From
  // "type Name  hi " the first call returns "type" and leaves "Name  hi "; the second returns
  // "Name" and leaves " hi ", with the extra space still in front.
  s.remove_prefix(end < s.size() ? end + 1 : end);
  return word;
}

// The views point into the caller's text, so they are valid only as long as that text is. TakeWord
// skips leading spaces and returns an empty word only when nothing else is left, which is what
// ends the loop.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  for (std::string_view word = TakeWord(s); !word.empty(); word = TakeWord(s)) words.push_back(word);
  return words;
}

CommandResult Usage(std::string_view usage) { return CommandResult::Error(fmt::format("usage: {}", usage)); }

// The guard for commands without arguments. Trailing spaces are accepted, anything else gives the
// usage error; callers return the result if it is not ok and go on otherwise.
CommandResult NoArguments(std::string_view args, std::string_view usage) {
  return Trim(args).empty() ? CommandResult::Ok() : Usage(usage);
}

// An identifier or a name as it stands when it is one plain word, else quoted and escaped, so
// whatever the game gave a service still prints on one line.
std::string Word(std::string_view text) {
  // Bytes above 0x7f fail the test whether char is signed (they are negative) or unsigned (they
  // are too large), so non-ASCII text is quoted. Empty text is quoted as well, which keeps its
  // column visible in a listing.
  const bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
  return plain ? std::string(text) : QuoteForListing(text);
}

// A duration in seconds, whole ones without a fraction and the rest to the millisecond.
std::string Seconds(Micros duration) {
  // Drops the sign, which FromNow expresses in words. 1,500,000 microseconds become "1.500" and
  // then "1.5"; 10 seconds become "10.000", then "10." and "10". The decimal point stops the loop
  // before it can eat zeros of the whole part.
  std::string text = fmt::format("{:.3f}", std::abs(static_cast<double>(duration.count())) / 1e6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// A duration of zero counts as still to come and reads "in 0 s". One that is 400 microseconds past
// reads "0 s ago", because the sign is tested before rounding.
std::string FromNow(Micros duration) {
  return duration.count() >= 0 ? fmt::format("in {} s", Seconds(duration)) : fmt::format("{} s ago", Seconds(duration));
}

// Continues the line Ads has begun, hence the leading spaces and no line end. A banner that was
// asked to show but is not visible yet gets a wording of its own, so it is not mistaken for a
// hidden one.
std::string DescribeBanner(const BannerAd& banner) {
  const char* visibility = banner.IsVisible() ? "visible" : (banner.shown() ? "shown, appears once loaded" : "hidden");
  return fmt::format("  {}  {}  {}x{} px", visibility, banner.position() == AdPosition::Top ? "top" : "bottom",
                     banner.WidthInPixels(), banner.HeightInPixels());
}

}  // namespace

// Spaces before the "#" are allowed. A "#" further along does not start a comment, so `type` can
// enter text that contains one.
bool IsBlankOrComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == '#';
}

Console::Console(Engine& engine, FrameDriver& driver, PlatformServices& services, std::ostream& out)
    : engine_(engine), driver_(driver), services_(services), out_(out) {
  // Flushed at once: in live play the line should appear while the game goes on.
  services_.links().SetPrinter([this](std::string_view url) { out_ << "link: " << Word(url) << '\n' << std::flush; });
}

// The printer's lambda holds `this`. Left in place, it would write through a dangling pointer at
// the next link opened after the console is gone.
Console::~Console() { services_.links().SetPrinter({}); }

std::span<const Console::Command> Console::Commands() {
  // The size has to follow the rows: one row too many does not compile, but one too few leaves an
  // entry with an empty name and a null handler, which help would print as a blank row. Static
  // storage keeps the returned span valid after the call. The order here is the order in help.
  static constexpr std::array<Command, 25> kCommands{{
      {"show", "show", "list the active objects that carry a widget", &Console::Show},
      {"click", "click NAME", "click a button", &Console::Click},
      {"type", "type NAME TEXT", "type TEXT (the rest of the line) into an input field", &Console::Type},
      {"slide", "slide NAME VALUE", "set a slider's value", &Console::Slide},
      {"toggle", "toggle NAME", "flip a toggle", &Console::FlipToggle},
      {"scroll", "scroll NAME INDEX", "scroll a list to row INDEX (0 is the first)", &Console::Scroll},
      {"back", "back", "press the back key", &Console::Back},
      {"pause", "pause", "send the game to the background", &Console::Pause},
      {"resume", "resume", "bring the game back from the background", &Console::Resume},
      {"offline", "offline", "cut the network", &Console::Offline},
      {"online", "online", "restore the network", &Console::Online},
      {"wait", "wait SECONDS", "let time pass, running frames", &Console::Wait},
      {"frames", "frames N", "run N frames", &Console::Frames},
      {"notifications", "notifications", "list the scheduled local notifications", &Console::Notifications},
      {"links", "links", "list the links the game opened", &Console::Links},
      {"outbox", "outbox", "list the mails the backend sent", &Console::Outbox},
      {"ads", "ads", "list the adverts and their states", &Console::Ads},
      {"adfail", "adfail [TEXT]", "make advert loads fail with TEXT", &Console::AdFail},
      {"adok", "adok", "make advert loads succeed again", &Console::AdOk},
      {"adclose", "adclose", "close the advert on the screen early, without a reward", &Console::AdClose},
      {"shares", "shares", "list what the game shared", &Console::Shares},
      {"sounds", "sounds", "show the music and the last clips played", &Console::Sounds},
      {"screenshot", "screenshot FILE", "save a picture of the game's window as a PNG file", &Console::TakeScreenshot},
      {"help", "help", "list the commands", &Console::Help},
      {"quit", "quit", "quit the game", &Console::Quit},
  }};
  return kCommands;
}

CommandResult Console::Execute(std::string_view line) {
  // Only line ends are cut from the right: `type` keeps the spaces its text ends with.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (IsBlankOrComment(line)) return CommandResult::Ok();

  // `args` starts as the whole line and TakeWord moves it past the command word. The name cannot
  // be empty here, since blank lines have already returned. Names are compared whole and
  // case-sensitively, so "Show" or "sho" is unknown.
  std::string_view args = line;
  const std::string_view name = TakeWord(args);
  for (const Command& command : Commands()) {
    if (command.name == name) return (this->*command.handler)(args);
  }
  return CommandResult::Error(fmt::format("unknown command '{}' (help lists the commands)", Excerpt(name)));
}

void Console::WriteHelp() const {
  out_ << "commands:\n";
  // Usages are padded to 20 columns. The longest, "scroll NAME INDEX", takes 17; one longer than
  // 20 would push its description out of line.
  for (const Command& command : Commands()) out_ << fmt::format("  {:<20} {}\n", command.usage, command.description);
  out_ << "NAME is an object's name or its path, such as StartPanel/Button. "
          "Lines starting with # are comments.\n";
  out_.flush();
}

GameObject* Console::FindActive(std::string_view name, std::string& error) const {
  Scene* scene = engine_.activeScene();
  if (scene == nullptr) {
    error = "no scene is active";
    return nullptr;
  }
  // A hit from Find is still checked for being active in the hierarchy. The second lookup serves
  // only to word the error, so that a script's author can tell a misspelt name from a panel that
  // is not open. `error` is left untouched on success.
  GameObject* object = scene->Find(name);
  if (object != nullptr && object->activeInHierarchy()) return object;
  if (scene->FindIncludingInactive(name) != nullptr) {
    error = fmt::format("no active object named '{}' (an object of that name exists but is inactive)", Excerpt(name));
  } else {
    error = fmt::format("no active object named '{}'", Excerpt(name));
  }
  return nullptr;
}

// Defined here and not in the header, which works because the commands in this file are its only
// users. FindActive's message is passed on as it is, so a missing object and an object without the
// widget read differently.
template <typename W>
W* Console::FindWidget(std::string_view name, std::string_view kind, std::string& error) const {
  GameObject* object = FindActive(name, error);
  if (object == nullptr) return nullptr;
  W* widget = object->GetComponent<W>();
  if (widget == nullptr) error = fmt::format("'{}' has no {}", name, kind);
  return widget;
}

CommandResult Console::Show(std::string_view args) {
  if (!Trim(args).empty()) return Usage("show");
  const Scene* scene = engine_.activeScene();
  if (scene == nullptr) return CommandResult::Error("no scene is active");
  // The listing is written and flushed before any picture is tried, so it is there even if the
  // command then returns an error.
  WriteSceneListing(*scene, out_);
  out_.flush();
  if (show_folder_.empty()) return CommandResult::Ok();
  std::string error;
  std::error_code made;
  std::filesystem::create_directories(show_folder_, made);
  // The number goes up before the picture is taken, so a failed attempt uses one up too. The
  // counter starts at 0 and the seventh such `show` writes show-007.png.
  const std::filesystem::path file = show_folder_ / fmt::format("show-{:03}.png", ++shows_);
  if (!screenshot_) return CommandResult::Error("no window to take a picture of");
  if (!screenshot_(file, error)) return CommandResult::Error(error);
  return CommandResult::Ok();
}

CommandResult Console::TakeScreenshot(std::string_view args) {
  // The whole rest of the line is the file name, so a path may contain spaces without quoting;
  // only those around it are cut.
  const std::string_view file = Trim(args);
  if (file.empty()) return Usage("screenshot FILE");
  if (!screenshot_) return CommandResult::Error("no window to take a picture of");
  std::string error;
  if (!screenshot_(std::filesystem::path(std::string(file)), error)) return CommandResult::Error(error);
  return CommandResult::Ok();
}

// The pattern shared by the widget commands: check the word count, find the widget, refuse one
// that is not interactable, then act. The refusal is made here so that a script gets an error
// instead of a click on a disabled button. A name with a space counts as two words and gives the
// usage message, but a path without spaces works.
CommandResult Console::Click(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 1) return Usage("click NAME");
  std::string error;
  Button* button = FindWidget<Button>(words[0], "button", error);
  if (button == nullptr) return CommandResult::Error(error);
  if (!button->interactable) return CommandResult::Error(fmt::format("button '{}' is not interactable", words[0]));
  button->Click();
  return CommandResult::Ok();
}

CommandResult Console::Type(std::string_view args) {
  const std::string_view name = TakeWord(args);
  // TakeWord has already used up one separator, so "type Name " has no text left and gives the
  // usage message, while a second space at the end would be typed as a single space.
  if (name.empty() || args.empty()) return Usage("type NAME TEXT");
  std::string error;
  InputField* field = FindWidget<InputField>(name, "input field", error);
  if (field == nullptr) return CommandResult::Error(error);
  if (field->readOnly) return CommandResult::Error(fmt::format("input field '{}' is read-only", name));
  if (!field->interactable) return CommandResult::Error(fmt::format("input field '{}' is not interactable", name));
  field->Type(args);
  return CommandResult::Ok();
}

CommandResult Console::Slide(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 2) return Usage("slide NAME VALUE");
  std::string error;
  Slider* slider = FindWidget<Slider>(words[0], "slider", error);
  if (slider == nullptr) return CommandResult::Error(error);
  if (!slider->interactable) return CommandResult::Error(fmt::format("slider '{}' is not interactable", words[0]));
  // Parsed after the lookup, so a wrong slider name is reported ahead of a bad number. Both ends
  // of the range are accepted: on a slider from 0 to 1, "1" passes and "1.5" is refused.
  const auto value = TryParseDouble(words[1]);
  if (!value) return CommandResult::Error(fmt::format("'{}' is not a number", Excerpt(words[1])));
  // A finger cannot drag a slider past its ends, so a value outside them is a mistake in the
  // command rather than something to clamp silently.
  if (*value < slider->minValue || *value > slider->maxValue) {
    return CommandResult::Error(fmt::format("{} is outside the range of slider '{}' ({}..{})", words[1], words[0],
                                            slider->minValue, slider->maxValue));
  }
  slider->SetValue(static_cast<float>(*value));
  return CommandResult::Ok();
}

CommandResult Console::FlipToggle(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 1) return Usage("toggle NAME");
  std::string error;
  Toggle* toggle = FindWidget<Toggle>(words[0], "toggle", error);
  if (toggle == nullptr) return CommandResult::Error(error);
  if (!toggle->interactable) return CommandResult::Error(fmt::format("toggle '{}' is not interactable", words[0]));
  toggle->Flip();
  return CommandResult::Ok();
}

CommandResult Console::Scroll(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 2) return Usage("scroll NAME INDEX");
  std::string error;
  ScrollView* view = FindWidget<ScrollView>(words[0], "scroll view", error);
  if (view == nullptr) return CommandResult::Error(error);
  const auto index = TryParseLong(words[1]);
  // The upper limit keeps the cast to int below from changing the value. Whether the list has that
  // many rows is not checked here.
  if (!index || *index < 0 || *index > std::numeric_limits<int>::max()) {
    return CommandResult::Error(fmt::format("'{}' is not a row index (a whole number from 0)", Excerpt(words[1])));
  }
  view->ScrollToIndex(static_cast<int>(*index));
  return CommandResult::Ok();
}

CommandResult Console::Back(std::string_view args) {
  if (auto r = NoArguments(args, "back"); !r.ok()) return r;
  engine_.app().PressBackKey();
  return CommandResult::Ok();
}

CommandResult Console::Pause(std::string_view args) {
  if (auto r = NoArguments(args, "pause"); !r.ok()) return r;
  engine_.app().SetPaused(true);
  return CommandResult::Ok();
}

CommandResult Console::Resume(std::string_view args) {
  if (auto r = NoArguments(args, "resume"); !r.ok()) return r;
  engine_.app().SetPaused(false);
  return CommandResult::Ok();
}

CommandResult Console::Offline(std::string_view args) {
  if (auto r = NoArguments(args, "offline"); !r.ok()) return r;
  engine_.app().reachability = NetworkReachability::NotReachable;
  return CommandResult::Ok();
}

CommandResult Console::Online(std::string_view args) {
  if (auto r = NoArguments(args, "online"); !r.ok()) return r;
  engine_.app().reachability = NetworkReachability::ViaLocalArea;
  return CommandResult::Ok();
}

CommandResult Console::Wait(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 1) return Usage("wait SECONDS");
  const auto seconds = TryParseDouble(words[0]);
  if (!seconds) return CommandResult::Error(fmt::format("'{}' is not a number", Excerpt(words[0])));
  // Both ends are allowed, so "wait 0" is valid. The limit comes to 604800 seconds.
  if (*seconds < 0 || *seconds > kMaxWaitSeconds) {
    return CommandResult::Error(fmt::format("wait takes 0 to {} seconds, not {}", kMaxWaitSeconds, Excerpt(words[0])));
  }
  driver_.Wait(*seconds);
  // The game may quit by itself while the frames run. Reporting Quit tells the caller that there
  // is no game left to take the next line.
  return engine_.app().quitDone() ? CommandResult::Quit() : CommandResult::Ok();
}

CommandResult Console::Frames(std::string_view args) {
  const auto words = Words(args);
  if (words.size() != 1) return Usage("frames N");
  const auto count = TryParseLong(words[0]);
  if (!count) return CommandResult::Error(fmt::format("'{}' is not a whole number", Excerpt(words[0])));
  if (*count < 0 || *count > kMaxFrames) {
    return CommandResult::Error(fmt::format("frames takes 0 to {} frames, not {}", kMaxFrames, Excerpt(words[0])));
  }
  driver_.RunFrames(*count);
  // Same check as in Wait, since running frames can end the game here as well.
  return engine_.app().quitDone() ? CommandResult::Quit() : CommandResult::Ok();
}

CommandResult Console::Notifications(std::string_view args) {
  if (auto r = NoArguments(args, "notifications"); !r.ok()) return r;
  const auto& scheduled = services_.notifications().scheduled();
  if (scheduled.empty()) out_ << "no notifications scheduled\n";
  // Read once, so that the "in ... s" figures of all rows are measured from the same moment.
  const UtcTime now = engine_.clock().Now();
  for (const ScheduledNotification& s : scheduled) {
    out_ << fmt::format("{}  due {}, {}  {}  {}\n", Word(s.notification.id), FormatLogTime(s.dueAt),
                        FromNow(s.dueAt - now), QuoteForListing(s.notification.title),
                        QuoteForListing(s.notification.body));
  }
  out_.flush();
  return CommandResult::Ok();
}

CommandResult Console::Links(std::string_view args) {
  if (auto r = NoArguments(args, "links"); !r.ok()) return r;
  const auto& opened = services_.links().opened();
  if (opened.empty()) out_ << "no links opened\n";
  for (const std::string& url : opened) out_ << Word(url) << '\n';
  out_.flush();
  return CommandResult::Ok();
}

CommandResult Console::Outbox(std::string_view args) {
  if (auto r = NoArguments(args, "outbox"); !r.ok()) return r;
  // Tests whether a reader was set, which is different from a reader that returns no mails: the
  // first is an error, the second prints "no mails sent" and succeeds.
  if (!outbox_) return CommandResult::Error("there is no backend whose outbox to list");
  const std::vector<OutboxLine> mails = outbox_();
  if (mails.empty()) out_ << "no mails sent\n";
  for (const OutboxLine& mail : mails) {
    out_ << fmt::format("{}  {}  {}  {}\n", FormatLogTime(FromUnixMillis(mail.sentMs)), Word(mail.address),
                        QuoteForListing(mail.subject), QuoteForListing(mail.body));
  }
  out_.flush();
  return CommandResult::Ok();
}

CommandResult Console::Ads(std::string_view args) {
  if (auto r = NoArguments(args, "ads"); !r.ok()) return r;
  const AdsService& ads = services_.ads();
  out_ << (ads.loadsFail() ? "advert loads fail\n" : "advert loads succeed\n");
  if (ads.ads().empty()) out_ << "no adverts\n";
  for (const AdObject* ad : ads.ads()) {
    // An opened banner keeps its loaded state; only the service knows it is on the screen.
    const char* state = ads.showing() == ad ? "showing" : AdStateName(ad->state());
    out_ << AdKindName(ad->kind()) << ' ' << Word(ad->unitId()) << "  " << state;
    // The cast is unchecked and relies on the kind alone: an advert that reports Banner has to be
    // a BannerAd.
    if (ad->kind() == AdKind::Banner) out_ << DescribeBanner(static_cast<const BannerAd&>(*ad));
    out_ << '\n';
  }
  out_.flush();
  return CommandResult::Ok();
}

// Has no NoArguments check because the text is optional. It may contain spaces; those at either
// end are cut.
CommandResult Console::AdFail(std::string_view args) {
  // An empty text leaves the service to give its own.
  services_.ads().FailLoads(std::string(Trim(args)));
  return CommandResult::Ok();
}

CommandResult Console::AdOk(std::string_view args) {
  if (auto r = NoArguments(args, "adok"); !r.ok()) return r;
  services_.ads().SucceedLoads();
  return CommandResult::Ok();
}

CommandResult Console::AdClose(std::string_view args) {
  if (auto r = NoArguments(args, "adclose"); !r.ok()) return r;
  // With no advert on the screen the command is an error, so a script that expected one stops
  // being silently wrong.
  if (!services_.ads().IsShowing()) return CommandResult::Error("no advert is showing");
  services_.ads().CloseShowing();
  return CommandResult::Ok();
}

CommandResult Console::Shares(std::string_view args) {
  if (auto r = NoArguments(args, "shares"); !r.ok()) return r;
  const auto& shares = services_.share().shares();
  if (shares.empty()) out_ << "no shares\n";
  for (const ShareRecord& share : shares) {
    // Quoted even when it is a plain word, so the text stays apart from the screenshot note that
    // may follow it.
    out_ << QuoteForListing(share.text);
    if (share.withScreenshot)
      out_ << fmt::format("  with a screenshot {}x{}", share.screenshotWidth, share.screenshotHeight);
    out_ << '\n';
  }
  out_.flush();
  return CommandResult::Ok();
}

CommandResult Console::Sounds(std::string_view args) {
  if (auto r = NoArguments(args, "sounds"); !r.ok()) return r;
  const Audio& audio = services_.audio();
  if (audio.music().empty()) {
    out_ << "music: none";
  } else {
    out_ << "music: " << Word(audio.music()) << " (" << (audio.musicPlaying() ? "playing" : "stopped");
    out_ << (audio.musicMuted() ? ", muted)" : ")");
  }
  // The leading line break ends the music line, which both branches above leave open.
  out_ << "\neffects played: " << audio.effectsPlayed() << '\n';
  const auto& history = audio.history();
  if (!history.empty()) out_ << "last clips, oldest first:\n";
  // The comparison comes first because the sizes are unsigned and 3 - 10 would wrap to a huge
  // index. With 14 clips the list starts at index 4 and shows ten; with 3 it starts at 0.
  const std::size_t first = history.size() > kSoundsListed ? history.size() - kSoundsListed : 0;
  for (std::size_t i = first; i < history.size(); ++i) {
    out_ << "  " << (history[i].kind == AudioKind::Music ? "music " : "effect ") << Word(history[i].name) << '\n';
  }
  out_.flush();
  return CommandResult::Ok();
}

CommandResult Console::Help(std::string_view args) {
  if (auto r = NoArguments(args, "help"); !r.ok()) return r;
  WriteHelp();
  return CommandResult::Ok();
}

CommandResult Console::Quit(std::string_view args) {
  if (auto r = NoArguments(args, "quit"); !r.ok()) return r;
  engine_.app().Quit();
  // Returns Quit straight after asking the app to quit, without looking at quitDone as Wait and
  // Frames do.
  return CommandResult::Quit();
}

}  // namespace tri
