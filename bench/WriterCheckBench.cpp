// writer-check-bench: what the look for another program writing a file costs, with few and
// with many processes on the machine, and what it does to programs that open the file meanwhile.
//
//   writer-check-bench MAZE_SOLVE [RUNS]     (RUNS: timed runs of each command, default 21)
//
// For about 150, 2,000 and 10,000 processes on the machine (idle children of this program make
// up the number), it times whole runs of `maze-solve FILE 3 3` on a 3 x 3 maze beside
// `maze-solve - 3 3 < FILE`, which reads the same maze from standard input with no look: the
// median wall time and processor time (user and system) of each, taking turns. It times the
// look itself in this process too (ReasonNotToRead, the median of 1001), and beside it the
// other ways there are to look, each the median of 11: listing /proc alone, which any look
// through the processes starts with, and looking through every process's threads' descriptors
// (LookThroughProcesses, all of them for root, as the program did before). Run as root, it also
// times `maze-solve FILE 3 3` run as the user nobody on a file of root's, where the system gives
// no lease and the processes are looked through. Last, while the file is read 2,000 times,
// another process opens it for writing again and again, first waiting as programs mostly do,
// then with O_NONBLOCK: how many of its opens failed and how long the longest one took.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/core/FileWriters.h"
#include "classlib/core/ProcessFiles.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int ProcessesOnTheMachine() {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    count += !name.empty() && name[0] >= '0' && name[0] <= '9';
  }
  return count;
}

// Idle children of this program, which end with it.
class IdleProcesses {
 public:
  ~IdleProcesses() {
    for (const pid_t child : children_) ::kill(child, SIGKILL);
    for (const pid_t child : children_) ::waitpid(child, nullptr, 0);
  }

  // Starts children until the machine has about `total` processes.
  void MakeUp(int total) {
    for (int missing = total - ProcessesOnTheMachine(); missing > 0; --missing) {
      const pid_t child = ::fork();
      if (child < 0) throw std::runtime_error("cannot start more processes");
      if (child == 0) {
        for (;;) ::pause();
      }
      children_.push_back(child);
    }
  }

 private:
  std::vector<pid_t> children_;
};

struct Timed {
  double wallSeconds;
  double processorSeconds;
};

// Runs a command to its end with its output thrown away and `input` as standard input.
Timed Run(const std::vector<std::string>& command, const std::string& input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + command[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(command[0] + " failed on " + command[command.size() - 3]);
  }
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

struct Medians {
  double wallMs;
  double processorMs;
};

// Runs each command `runs` times, taking turns; the medians of each.
std::vector<Medians> TakingTurns(const std::vector<std::vector<std::string>>& commands,
                                 const std::string& input, int runs) {
  std::vector<std::vector<double>> walls(commands.size());
  std::vector<std::vector<double>> processors(commands.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const Timed timed = Run(commands[(i + run) % commands.size()], input);
      walls[(i + run) % commands.size()].push_back(timed.wallSeconds);
      processors[(i + run) % commands.size()].push_back(timed.processorSeconds);
    }
  }
  std::vector<Medians> medians;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    medians.push_back({Median(walls[i]) * 1e3, Median(processors[i]) * 1e3});
  }
  return medians;
}

// The median time of `look` over `times` runs, in microseconds.
template <typename Look>
double MedianMicroseconds(int times, Look look) {
  std::vector<double> took;
  for (int i = 0; i < times; ++i) {
    const auto start = Clock::now();
    look();
    took.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return Median(took);
}

// The look itself, in this process: the median of many, in microseconds.
double LookMicroseconds(const std::string& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  ::fstat(fd, &status);
  const double took = MedianMicroseconds(1001, [&] {
    if (ReasonNotToRead(fd, status)) throw std::runtime_error("a writer where there is none");
  });
  ::close(fd);
  return took;
}

// Looks through every process for the file, as the program did on every file before.
double LookThroughMilliseconds(const std::string& file) {
  struct stat status {};
  ::stat(file.c_str(), &status);
  return MedianMicroseconds(11,
                            [&] {
                              if (LookThroughProcesses(status).writer)
                                throw std::runtime_error("a writer");
                            }) /
         1e3;
}

// Another process that opens the file for writing again and again until told to stop; then
// how many of its opens failed, of how many, and the longest in microseconds.
class OpeningWriter {
 public:
  OpeningWriter(const std::string& file, int flags) {
    int stop[2];
    if (::pipe(report_) != 0 || ::pipe(stop) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop[1]);
      ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
      long counts[3] = {0, 0, 0};  // failed, opened, longest
      char ignored;
      while (::read(stop[0], &ignored, 1) < 0) {
        const auto start = Clock::now();
        const int fd = ::open(file.c_str(), O_WRONLY | flags);
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        counts[0] += fd < 0;
        counts[1] += 1;
        counts[2] = std::max<long>(counts[2], took.count());
        if (fd >= 0) ::close(fd);
      }
      (void)!::write(report_[1], counts, sizeof counts);
      ::_exit(0);
    }
    ::close(stop[0]);
    ::close(report_[1]);
    stop_ = stop[1];
  }

  std::string Stop() {
    ::close(stop_);
    long counts[3] = {-1, -1, -1};
    (void)!::read(report_[0], counts, sizeof counts);
    ::close(report_[0]);
    ::waitpid(pid_, nullptr, 0);
    return std::to_string(counts[0]) + " of " + std::to_string(counts[1]) +
           " failed, the longest " + std::to_string(counts[2]) + " us";
  }

 private:
  pid_t pid_ = -1;
  int report_[2] = {-1, -1};
  int stop_ = -1;
};

std::string Disturbance(const std::string& file, int flags) {
  OpeningWriter writer(file, flags);
  int refused = 0;
  for (int read = 0; read < 2000; ++read) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    ::fstat(fd, &status);
    refused += ReasonNotToRead(fd, status).has_value();
    ::close(fd);
  }
  return writer.Stop() + "; " + std::to_string(refused) + " of 2000 reads refused";
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: writer-check-bench MAZE_SOLVE [RUNS]\n", stderr);
    return 2;
  }
  const std::string solve = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
  const std::string directory = "/tmp/writer-check-bench-" + std::to_string(::getpid());
  std::filesystem::create_directory(directory);
  ::chmod(directory.c_str(), 0755);
  const std::string maze = directory + "/maze.txt";
  std::ofstream(maze) << "1 1 1\n1 0 1\n1 1 0\n";
  ::chmod(maze.c_str(), 0644);
  const bool root = ::geteuid() == 0;

  try {
    IdleProcesses idle;
    std::printf(
        "| processes | FILE: wall ms | CPU ms | `-`: wall ms | CPU ms | the look alone, us "
        "| /proc listed, us | every process looked through, ms |%s\n",
        root ? " FILE as nobody: wall ms | CPU ms |" : "");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|%s\n", root ? "---:|---:|" : "");
    for (const int total : {150, 2000, 10000}) {
      idle.MakeUp(total);
      std::vector<std::vector<std::string>> commands = {{solve, maze, "3", "3"},
                                                        {solve, "-", "3", "3"}};
      if (root) {
        commands.push_back(
            {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", solve, maze, "3", "3"});
      }
      const std::vector<Medians> medians = TakingTurns(commands, maze, runs);
      std::printf("| %d | %.2f | %.2f | %.2f | %.2f | %.1f | %.0f | %.1f |",
                  ProcessesOnTheMachine(), medians[0].wallMs, medians[0].processorMs,
                  medians[1].wallMs, medians[1].processorMs, LookMicroseconds(maze),
                  MedianMicroseconds(11, [] { ProcessesOnTheMachine(); }),
                  LookThroughMilliseconds(maze));
      if (root) std::printf(" %.2f | %.2f |", medians[2].wallMs, medians[2].processorMs);
      std::printf("\n");
      std::fflush(stdout);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "writer-check-bench: %s\n", error.what());
    std::filesystem::remove_all(directory);
    return 1;
  }
  std::printf("\nWhile the file is read 2000 times, another process opens it for writing:\n");
  std::printf("  waiting at the open:  %s\n", Disturbance(maze, 0).c_str());
  std::printf("  with O_NONBLOCK:      %s\n", Disturbance(maze, O_NONBLOCK).c_str());
  std::filesystem::remove_all(directory);
  return 0;
}
