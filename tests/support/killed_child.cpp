/*
 * Forks a child, waits on a pipe for its ready byte, then kills it and reads from its wait status
 * how it really ended.
 */
#include "support/killed_child.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace tri::test {

std::string KilledChild::Describe() const {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

KilledChild KillMidWork(const std::function<void(int ready_fd)>& work, std::chrono::microseconds grace) {
  KilledChild result;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return result;
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return result;
  }
  if (child == 0) {
    close(pipe_fds[0]);
    work(pipe_fds[1]);
    _exit(7);  // the work returned: the parent will see an exit, not a kill
  }
  // The parent's own write end has to go first: read returns at end of file only when no write end
  // is open, so a child that died silently would otherwise block it forever.
  close(pipe_fds[1]);
  char byte = 0;
  result.started = read(pipe_fds[0], &byte, 1) == 1;
  close(pipe_fds[0]);
  if (result.started) std::this_thread::sleep_for(grace);
  // A child that already ended stays a zombie until waitpid, so its pid still belongs to it and
  // its status still shows the exit.
  kill(child, SIGKILL);
  if (waitpid(child, &result.status, 0) == child) {
    result.killed = WIFSIGNALED(result.status) && WTERMSIG(result.status) == SIGKILL;
  }
  return result;
}

}  // namespace tri::test
