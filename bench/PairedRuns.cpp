// paired-runs: times two commands in turn, so that a machine shared with others slows both
// alike, and reads each one's peak memory from the system's account of the finished child.
//
//   paired-runs RUNS COMMAND [ARG...] -- COMMAND [ARG...]
//
// Runs each command once to warm the file cache, then RUNS times each, taking turns, with
// standard output thrown away; a command that fails ends the timing. Prints one line: the median
// wall seconds of the first and of the second, and the peak resident kilobytes of the first and of
// the second.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::vector<char*> argv;  // ends with nullptr
};

struct Timing {
  std::vector<double> seconds;
  long peakKilobytes = 0;
};

class SpawnActions {
 public:
  SpawnActions() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  const posix_spawn_file_actions_t* Get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

void RunOnce(const Command& command, Timing& timing) {
  const SpawnActions actions;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, command.argv[0], actions.Get(), nullptr, command.argv.data(), environ) !=
      0) {
    throw std::runtime_error(std::string("cannot start ") + command.argv[0]);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(std::string(command.argv[0]) + " failed");
  }
  const auto end = std::chrono::steady_clock::now();
  timing.seconds.push_back(std::chrono::duration<double>(end - start).count());
  timing.peakKilobytes = std::max(timing.peakKilobytes, usage.ru_maxrss);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Usage() {
  std::fputs("usage: paired-runs RUNS COMMAND [ARG...] -- COMMAND [ARG...]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<char*> args(argv + 1, argv + argc);
  int runs = 0;
  if (args.empty() ||
      std::from_chars(args[0], args[0] + std::string_view(args[0]).size(), runs).ec !=
          std::errc() ||
      runs < 1) {
    return Usage();
  }
  const auto separator = std::find_if(
      args.begin() + 1, args.end(), [](const char* arg) { return std::string_view(arg) == "--"; });
  if (separator == args.begin() + 1 || separator == args.end() || separator + 1 == args.end()) {
    return Usage();
  }
  Command first{{args.begin() + 1, separator}};
  Command second{{separator + 1, args.end()}};
  first.argv.push_back(nullptr);
  second.argv.push_back(nullptr);

  try {
    Timing warmUp;
    RunOnce(first, warmUp);
    RunOnce(second, warmUp);
    Timing firstTiming;
    Timing secondTiming;
    for (int run = 0; run < runs; ++run) {
      // Which goes first changes every turn, so that neither always follows the other.
      if (run % 2 == 0) {
        RunOnce(first, firstTiming);
        RunOnce(second, secondTiming);
      } else {
        RunOnce(second, secondTiming);
        RunOnce(first, firstTiming);
      }
    }
    std::printf("%.6f %.6f %ld %ld\n", Median(firstTiming.seconds), Median(secondTiming.seconds),
                firstTiming.peakKilobytes, secondTiming.peakKilobytes);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "paired-runs: %s\n", error.what());
    return 1;
  }
  return 0;
}
