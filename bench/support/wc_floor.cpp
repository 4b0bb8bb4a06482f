#include "bench/support/wc_floor.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace korvato::bench {

bool RunWcL(const std::string& hostPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string program = "wc", flag = "-l", path = hostPath;
  char* argv[] = {program.data(), flag.data(), path.data(), nullptr};
  pid_t pid = 0;
  const bool started = posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ) == 0;
  int status = 0;
  if (started) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace korvato::bench
