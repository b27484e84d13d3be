#pragma once

#include <signal.h>

#include <string_view>

// A new file that a signal ending the program must not leave behind. POSIX only.
//
// While a file is held for removal, each signal that would end the program (SIGHUP, SIGINT,
// SIGTERM, SIGXFSZ and the others whose default is to end it) first removes the file and then
// ends the program by that same signal, so that whoever started it sees the death it would
// have seen. A signal the program ignores or handles itself is left as it was. One file at a
// time is held.
class RemovalOnSignal {
 public:
  RemovalOnSignal() noexcept = default;
  ~RemovalOnSignal() { Release(); }
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

  // From now on the file `name` in the open directory `directory` is removed by such a signal.
  // Call it with the signals held (SignalsHeld), right after making the file, so that no signal
  // comes between the two.
  void Hold(int directory, std::string_view name) noexcept;

  // The file is no longer to be removed: it took its place, or is removed already. Call it
  // with the signals held as well.
  void Release() noexcept;

 private:
  bool holding_ = false;
};

// Keeps the signals that RemovalOnSignal handles waiting in this thread for as long as it
// lives, so that a file is made, renamed or removed and held or released in one step.
class SignalsHeld {
 public:
  SignalsHeld() noexcept;
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};
