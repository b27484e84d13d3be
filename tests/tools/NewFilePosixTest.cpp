// The new file that maze-solve writes a picture into before it takes the old one's place: what
// happens to it when a signal ends the program, and where it goes when the names around it
// change while it is written. To act at the moment the new file is there, the test watches the
// directory and stops maze-solve as soon as the file is made.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScratchDirectory.h"
#include "tests/tools/ToolShell.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// The names in a directory that begin with a dot: the new files of this program's own.
std::vector<std::string> HiddenNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.path().filename().string().starts_with('.')) names.push_back(entry.path().filename());
  }
  return names;
}

// Tells of each file made in a directory, from the moment it is made on.
class NewFileWatch {
 public:
  explicit NewFileWatch(const fs::path& directory) : fd_(::inotify_init1(IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, directory.c_str(), IN_CREATE) < 0) {
      throw std::runtime_error("cannot watch " + directory.string());
    }
  }
  ~NewFileWatch() { ::close(fd_); }
  NewFileWatch(const NewFileWatch&) = delete;
  NewFileWatch& operator=(const NewFileWatch&) = delete;

  // Waits a while for a file to be made; its name, or none.
  std::optional<std::string> Next() {
    pollfd ready{fd_, POLLIN, 0};
    if (::poll(&ready, 1, 20000) <= 0) return std::nullopt;
    alignas(inotify_event) char events[4096];
    const ssize_t length = ::read(fd_, events, sizeof events);
    if (length <= 0) return std::nullopt;
    return std::string(reinterpret_cast<const inotify_event*>(events)->name);
  }

 private:
  int fd_;
};

// A program started in the background, its standard output thrown away and core dumps off.
class Started {
 public:
  explicit Started(std::vector<std::string> args) {
    args.insert(args.begin(), {"prlimit", "--core=0"});
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int failure = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) throw std::runtime_error("cannot start " + args[2]);
  }
  ~Started() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  Started(Started&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;

  void Send(int signal) const { ::kill(pid_, signal); }

  // How it ended, as waitpid tells it.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
};

class NewFile : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RunShell("\"$2\" 1500 1500 > " + Quoted(maze)).exitStatus, 0); }

  // maze-solve drawing the large maze into `target`, stopped as soon as its new file is made
  // in `watched`; none when it was done before it could be stopped.
  std::optional<Started> StoppedWithItsNewFile(const fs::path& target, const fs::path& watched) {
    NewFileWatch watch(watched);
    std::optional<Started> run(
        std::in_place, std::vector<std::string>{MAZE_SOLVE_PROGRAM, "--svg", target.string(), maze,
                                                "1500", "1500"});
    const auto made = watch.Next();
    run->Send(SIGSTOP);
    if (!made || !fs::exists(watched / *made)) return std::nullopt;
    return run;
  }

  ScratchDirectory dir;
  const std::string maze = (dir.Path() / "maze.txt").string();
};

// A signal that ends the program while it writes the picture removes the new file first, and
// then ends it by that same signal; the old picture stays.
TEST_F(NewFile, IsRemovedWhenASignalEndsTheProgram) {
  const fs::path picture = dir.Path() / "way.svg";
  dir.Write("way.svg", "old");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (int attempt = 0;; ++attempt) {
      auto run = StoppedWithItsNewFile(picture, dir.Path());
      if (!run) {
        ASSERT_LT(attempt, 5) << "maze-solve was never caught writing";
        continue;
      }
      run->Send(signal);
      run->Send(SIGCONT);
      const int status = run->Wait();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
      break;
    }
    EXPECT_EQ(HiddenNames(dir.Path()), std::vector<std::string>{}) << signal;
    EXPECT_EQ(Slurp(picture), "old") << signal;
  }
}

// A file larger than the system lets the program write: SIGXFSZ, which ends it unless ignored.
TEST_F(NewFile, IsRemovedWhenTheFileGrowsBeyondTheLimit) {
  const fs::path picture = dir.Path() / "way.svg";
  dir.Write("way.svg", "old");
  Started run({"prlimit", "--fsize=4096", MAZE_SOLVE_PROGRAM, "--svg", picture.string(), maze,
               "1500", "1500"});
  const int status = run.Wait();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(HiddenNames(dir.Path()), std::vector<std::string>{});
  EXPECT_EQ(Slurp(picture), "old");
}

// The directory is looked up once: the picture goes where the name led when the run began,
// though a link on the way was turned elsewhere while it was written.
TEST_F(NewFile, GoesIntoTheDirectoryFoundAtFirst) {
  const fs::path first = dir.Path() / "first";
  const fs::path second = dir.Path() / "second";
  fs::create_directory(first);
  fs::create_directory(second);
  const fs::path via = dir.Path() / "via";
  fs::create_directory_symlink("first", via);
  for (int attempt = 0;; ++attempt) {
    auto run = StoppedWithItsNewFile(via / "way.svg", first);
    if (!run) {
      ASSERT_LT(attempt, 5) << "maze-solve was never caught writing";
      continue;
    }
    fs::remove(via);
    fs::create_directory_symlink("second", via);
    run->Send(SIGCONT);
    EXPECT_EQ(run->Wait(), 0);
    break;
  }
  EXPECT_NE(Slurp(first / "way.svg").find("<svg"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(second));
  EXPECT_EQ(HiddenNames(first), std::vector<std::string>{});
}

// In a directory that everyone may write and only owners may remove from, such as /tmp, a link
// that another user planted there is not followed: it would lead the picture where they choose.
TEST_F(NewFile, DoesNotFollowAnotherUsersLinkInASharedDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  const fs::path shared = dir.Path() / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  const std::string victim = dir.Write("victim.txt", "precious");
  const fs::path planted = shared / "way.svg";
  fs::create_symlink(victim, planted);
  ASSERT_EQ(::lchown(planted.c_str(), 65534, 65534), 0);

  const std::string small = dir.Write("small.txt", "0 0 0 0");
  const ProgramRun run = RunShell("\"$1\" --svg " + Quoted(planted) + " " + Quoted(small) + " 2 2");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.err, "maze-solve: cannot write the picture to " + planted.string() +
                         ": the link is another user's, in a directory that everyone may write\n");
  EXPECT_EQ(Slurp(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(planted));

  ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);  // this user's own link is followed
  EXPECT_EQ(RunShell("\"$1\" --svg " + Quoted(planted) + " " + Quoted(small) + " 2 2").exitStatus,
            0);
  EXPECT_NE(Slurp(victim).find("<svg"), std::string::npos);
}

}  // namespace
