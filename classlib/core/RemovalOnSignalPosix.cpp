#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "RemovalOnSignal.h"

namespace {

// The signals whose default is to end the program, which a user, a terminal or the system's
// limits may send while a file is written.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGPIPE, SIGXFSZ,
                                  SIGXCPU, SIGALRM, SIGVTALRM, SIGPROF, SIGUSR1, SIGUSR2};

// What the handler needs, where a signal handler can reach it: state of the process by nature,
// as the signals are. Written only while the signals are held.
struct HeldFile {
  volatile sig_atomic_t held = 0;
  int directory = -1;
  char name[NAME_MAX + 1] = {};
  bool installed[std::size(kEndingSignals)] = {};
};

HeldFile& TheHeldFile() noexcept {
  static HeldFile file;
  return file;
}

void SetDisposition(int signal, void (*handler)(int)) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// Only what is safe in a signal handler: removing the file, taking the default back and sending
// the signal again, which comes as soon as the handler returns and its signal is let through.
extern "C" void RemoveAndEnd(int signal) {
  HeldFile& file = TheHeldFile();
  if (file.held != 0) ::unlinkat(file.directory, file.name, 0);
  SetDisposition(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

void RemovalOnSignal::Hold(int directory, std::string_view name) noexcept {
  HeldFile& file = TheHeldFile();
  if (name.size() >= sizeof file.name) return;
  std::memcpy(file.name, name.data(), name.size());
  file.name[name.size()] = '\0';
  file.directory = directory;
  file.held = 1;
  holding_ = true;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction current {};
    sigaction(kEndingSignals[i], nullptr, &current);
    // A signal ignored or handled by the program is its own business.
    file.installed[i] = current.sa_handler == SIG_DFL && (current.sa_flags & SA_SIGINFO) == 0;
    if (file.installed[i]) SetDisposition(kEndingSignals[i], RemoveAndEnd);
  }
}

void RemovalOnSignal::Release() noexcept {
  if (!holding_) return;
  HeldFile& file = TheHeldFile();
  file.held = 0;
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (file.installed[i]) SetDisposition(kEndingSignals[i], SIG_DFL);
    file.installed[i] = false;
  }
  holding_ = false;
}

SignalsHeld::SignalsHeld() noexcept {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : kEndingSignals) sigaddset(&ending, signal);
  pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
