#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace tri::test {

struct KilledChild {
  bool started = false;  // the child wrote its ready byte before the kill
  bool killed = false;   // and the kill, not anything else, ended it
  int status = 0;        // as waitpid reported it
  std::string Describe() const;
};

// Runs `work` in a forked child and kills it with SIGKILL while it works: once it has written
// one byte to `ready_fd` (the moment its real work begins), `grace` later. `work` must not
// return; a child that ends by itself shows as not killed. A child that never signals ready is
// killed when it closes the pipe.
KilledChild KillMidWork(const std::function<void(int ready_fd)>& work, std::chrono::microseconds grace);

}  // namespace tri::test
