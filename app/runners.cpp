#include "app/runners.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/engine/utf8.h"

namespace tri {

namespace {

volatile std::sig_atomic_t g_interrupted = 0;

void OnInterrupt(int) { g_interrupted = 1; }

// Turns Ctrl-C and SIGTERM into an orderly quit, so the game's quit handlers (its exit save)
// still run; a `wait` or `frames` under way ends early for it. The previous handlers come
// back when live play ends.
class InterruptGuard {
 public:
  explicit InterruptGuard(RealTimeFrameDriver& driver) : driver_(driver) {
    g_interrupted = 0;
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_int_);
    sigaction(SIGTERM, &action, &previous_term_);
    driver_.SetStopCheck([] { return g_interrupted != 0; });
  }
  ~InterruptGuard() {
    driver_.SetStopCheck({});
    sigaction(SIGINT, &previous_int_, nullptr);
    sigaction(SIGTERM, &previous_term_, nullptr);
  }
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;

 private:
  RealTimeFrameDriver& driver_;
  struct sigaction previous_int_ {};
  struct sigaction previous_term_ {};
};

void QuitOnce(Engine& engine) {
  if (!engine.app().quitRequested()) engine.app().Quit();
}

std::string_view StripByteOrderMark(std::string_view line) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (line.starts_with(kBom)) line.remove_prefix(kBom.size());
  return line;
}

enum class InputState { Open, Closed };

// Reads what the input has, without blocking beyond the poll's time-out.
InputState ReadAvailable(int fd, int timeout_ms, std::string& pending) {
  pollfd p{fd, POLLIN, 0};
  const int ready = poll(&p, 1, timeout_ms);
  if (ready <= 0) return InputState::Open;  // a time-out, or a signal to look at
  char buffer[4096];
  const ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    pending.append(buffer, static_cast<std::size_t>(n));
    return InputState::Open;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return InputState::Open;
  return InputState::Closed;
}

}  // namespace

int RunScript(std::istream& script, std::string_view script_name, Console& console, FrameDriver& driver, Engine& engine,
              std::ostream& err) {
  std::string line;
  for (int number = 1; std::getline(script, line); ++number) {
    const std::string_view text = number == 1 ? StripByteOrderMark(line) : std::string_view(line);
    if (IsBlankOrComment(text)) continue;
    const CommandResult result = console.Execute(text);
    if (result.status == CommandStatus::Error) {
      err << EscapeForTerminal(script_name) << ':' << number << ": error: " << EscapeForTerminal(result.message)
          << '\n';
      return 1;
    }
    if (result.status == CommandStatus::Quit) return 0;
    driver.RunFrames(1);
    if (engine.app().quitDone()) return 0;
  }
  QuitOnce(engine);
  return 0;
}

int RunInteractive(int input_fd, Console& console, RealTimeFrameDriver& driver, Engine& engine, std::ostream& err) {
  InterruptGuard guard(driver);
  constexpr int kPollMillis = 16;
  std::string pending;
  InputState state = InputState::Open;

  while (!engine.app().quitDone() && !g_interrupted) {
    state = ReadAvailable(input_fd, kPollMillis, pending);
    // The last line of an input that ends without a line break still counts.
    if (state == InputState::Closed && !pending.empty() && pending.back() != '\n') pending += '\n';

    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      if (g_interrupted) break;  // the lines typed ahead of an interrupt are not run
      const std::string_view line = std::string_view(pending).substr(start, end - start);
      if (IsBlankOrComment(line)) continue;
      const CommandResult result = console.Execute(line);
      // The message quotes what was typed: escaped, it cannot steer the terminal.
      if (result.status == CommandStatus::Error) err << "error: " << EscapeForTerminal(result.message) << '\n';
      if (result.status == CommandStatus::Quit) return 0;
      // As in a script, what the command queued arrives before the next line is read.
      driver.Tick();
      if (engine.app().quitDone()) return 0;
    }
    pending.erase(0, start);

    if (state == InputState::Closed) break;
    driver.Tick();
  }
  QuitOnce(engine);
  return 0;
}

}  // namespace tri
