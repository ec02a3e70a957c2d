#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_driver.h"
#include "platform/engine/engine_core.h"
#include "platform/services/services.h"

namespace tri {

enum class CommandStatus { Ok, Error, Quit };

// What one console line did. Errors carry a message without the "error: " prefix; the runner
// adds it (with the script's file and line when there is one).
struct CommandResult {
  CommandStatus status = CommandStatus::Ok;
  std::string message;

  static CommandResult Ok() { return {}; }
  static CommandResult Error(std::string message) { return {CommandStatus::Error, std::move(message)}; }
  static CommandResult Quit() { return {CommandStatus::Quit, {}}; }
  bool ok() const { return status != CommandStatus::Error; }
};

// A blank line or a "#" comment: nothing to run.
bool IsBlankOrComment(std::string_view line);

// The text front end of the game: it plays whatever scene the engine has, through the widgets'
// own entry points (a click goes through Button::Click, typing through InputField::Type), so the
// game sees the same calls a touch screen would make. It knows nothing about particular screens.
//
// The simulated platform services are observed and steered here too: what they recorded
// (scheduled notifications, opened links, shares, played clips, the adverts' states) is listed
// on request, and every link the game opens is printed as "link: ADDRESS" when it opens.
class Console {
 public:
  // `driver` lets time pass for `wait` and `frames`; `out` receives what the listing commands
  // and `help` print, and the opened links. The services must outlive the console.
  Console(Engine& engine, FrameDriver& driver, PlatformServices& services, std::ostream& out);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Runs one line. Successful commands print nothing except those that list something and `help`.
  CommandResult Execute(std::string_view line);

  void WriteHelp() const;

  // The mails the backend has "sent", for `outbox`: each mail's time (milliseconds since 1970),
  // address, subject and body. Without a reader the command says there is no backend.
  struct OutboxLine {
    std::int64_t sentMs = 0;
    std::string address, subject, body;
  };
  using OutboxReader = std::function<std::vector<OutboxLine>()>;
  void SetOutboxReader(OutboxReader reader) { outbox_ = std::move(reader); }

  // Saves a picture of the game's window as a PNG file, for `screenshot`; false with `error`
  // saying why it could not. Without one the command says there is no window.
  using Screenshot = std::function<bool(const std::filesystem::path& file, std::string& error)>;
  void SetScreenshot(Screenshot take) { screenshot_ = std::move(take); }
  // After each `show`, a picture also goes into `folder`, as show-001.png, show-002.png, ...
  void SetShowScreenshots(std::filesystem::path folder) { show_folder_ = std::move(folder); }

 private:
  using Handler = CommandResult (Console::*)(std::string_view args);
  struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view description;
    Handler handler;
  };
  static std::span<const Command> Commands();

  CommandResult Show(std::string_view args);
  CommandResult Click(std::string_view args);
  CommandResult Type(std::string_view args);
  CommandResult Slide(std::string_view args);
  CommandResult FlipToggle(std::string_view args);
  CommandResult Scroll(std::string_view args);
  CommandResult Back(std::string_view args);
  CommandResult Pause(std::string_view args);
  CommandResult Resume(std::string_view args);
  CommandResult Offline(std::string_view args);
  CommandResult Online(std::string_view args);
  CommandResult Notifications(std::string_view args);
  CommandResult Links(std::string_view args);
  CommandResult Outbox(std::string_view args);
  CommandResult Ads(std::string_view args);
  CommandResult AdFail(std::string_view args);
  CommandResult AdOk(std::string_view args);
  CommandResult AdClose(std::string_view args);
  CommandResult Shares(std::string_view args);
  CommandResult Sounds(std::string_view args);
  CommandResult TakeScreenshot(std::string_view args);
  CommandResult Wait(std::string_view args);
  CommandResult Frames(std::string_view args);
  CommandResult Help(std::string_view args);
  CommandResult Quit(std::string_view args);

  // The active object named (or reached by the path) `name`; nullptr with `error` set when
  // there is none, saying whether an inactive one exists.
  GameObject* FindActive(std::string_view name, std::string& error) const;
  // The widget of kind W on the active object `name`; nullptr with `error` set otherwise.
  template <typename W>
  W* FindWidget(std::string_view name, std::string_view kind, std::string& error) const;

  Engine& engine_;
  FrameDriver& driver_;
  PlatformServices& services_;
  std::ostream& out_;
  OutboxReader outbox_;
  Screenshot screenshot_;
  std::filesystem::path show_folder_;
  int shows_ = 0;
};

}  // namespace tri
