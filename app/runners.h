#pragma once

#include <istream>
#include <ostream>
#include <string_view>

#include "app/console.h"
#include "app/frame_driver.h"
#include "platform/engine/engine_core.h"

namespace tri {

// Runs a script of console commands, one per line, on a manual clock. After every command one
// frame runs, so what the command queued (a reply, a posted callback) has arrived before the
// next line. The first error is written to `err` as "NAME:LINE: error: ..." and gives exit
// code 1; `quit`, a quit by the game, or the end of the script gives 0. The game is asked to
// quit at the end of the script, as closing it would.
int RunScript(std::istream& script, std::string_view script_name, Console& console, FrameDriver& driver, Engine& engine,
              std::ostream& err);

// Live play: reads commands from `input_fd` while the engine runs in real time, polling the
// input between frames so the one thread does both. Errors are written to `err` and play goes
// on; the end of the input, `quit`, an interrupt signal (also in the middle of a `wait`) or a quit
// by the game ends it (exit code 0).
int RunInteractive(int input_fd, Console& console, RealTimeFrameDriver& driver, Engine& engine, std::ostream& err);

}  // namespace tri
