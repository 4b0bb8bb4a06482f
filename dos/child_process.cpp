#include "dos/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/terminal_guard.h"
#include "runtime/host_programs.h"

extern char** environ;

namespace korvato {

namespace {

// The dispositions that this program takes while a child runs, put back afterwards:
// Ctrl-C and Ctrl-\ belong to the child; a stop (Ctrl-Z) stops the parent with the child
// without drawing anything; SIGTERM and SIGHUP are passed on (unless they were ignored).
class SignalsWhileChildRuns {
 public:
  SignalsWhileChildRuns() {
    const Change changes[kCount] = {{SIGINT, SIG_IGN},
                                    {SIGQUIT, SIG_IGN},
                                    {SIGTSTP, SIG_DFL},
                                    {SIGTERM, terminal_guard::OnStopSignal},
                                    {SIGHUP, terminal_guard::OnStopSignal}};
    for (int i = 0; i < kCount; ++i) {
      signals_[i] = changes[i].signalNumber;
      sigaction(signals_[i], nullptr, &previous_[i]);
      if (changes[i].handler == terminal_guard::OnStopSignal && previous_[i].sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = changes[i].handler;
      sigemptyset(&action.sa_mask);
      sigaction(signals_[i], &action, nullptr);
      changed_[i] = true;
    }
  }
  ~SignalsWhileChildRuns() {
    for (int i = 0; i < kCount; ++i)
      if (changed_[i]) sigaction(signals_[i], &previous_[i], nullptr);
  }
  SignalsWhileChildRuns(const SignalsWhileChildRuns&) = delete;
  SignalsWhileChildRuns& operator=(const SignalsWhileChildRuns&) = delete;

 private:
  struct Change {
    int signalNumber;
    void (*handler)(int);
  };
  static constexpr int kCount = 5;
  int signals_[kCount] = {};
  struct sigaction previous_[kCount] {};
  bool changed_[kCount] = {};
};

}  // namespace

ChildRun RunChildProcess(Console* console, const std::string& hostProgram, const std::vector<std::string>& argv) {
  ChildRun run;
  if (!IsExecutableFile(hostProgram)) return run;

  ConsoleBackend* backend = nullptr;
  if (console) {
    console->Show();
    backend = &console->Backend();
    backend->Suspend();
  }
  std::fflush(stdout);
  std::fflush(stderr);

  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers;
  for (auto& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signalNumber : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE, SIGCHLD})
    sigaddset(&defaults, signalNumber);
  sigset_t noMask;
  sigemptyset(&noMask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &noMask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  {
    SignalsWhileChildRuns signals;
    // SIGTERM and SIGHUP wait from before the child starts until its process id is known,
    // so that the handler that passes them on never misses a child that has started (the
    // child itself starts with no signal blocked).
    sigset_t passedOn, before;
    sigemptyset(&passedOn);
    sigaddset(&passedOn, SIGTERM);
    sigaddset(&passedOn, SIGHUP);
    sigprocmask(SIG_BLOCK, &passedOn, &before);
    pid_t pid = 0;
    run.started = posix_spawn(&pid, hostProgram.c_str(), nullptr, &attributes, pointers.data(), environ) == 0;
    if (run.started) terminal_guard::SetRunningChild(pid);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (run.started) {
      // The child is forgotten before it is reaped: until then its process id cannot have
      // gone to another process, which a signal passed on would reach.
      siginfo_t ended {};
      while (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
      }
      terminal_guard::SetRunningChild(0);
      int status = 0;
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    }
  }
  posix_spawnattr_destroy(&attributes);
  if (backend) backend->Resume();
  return run;
}

}  // namespace korvato
