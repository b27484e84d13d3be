#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/FileReading.h"
#include "tests/core/FileReadingFixture.h"

namespace {

TEST_F(FileReading, ReadsEveryByte) {
  const std::string content("a\r\nb\0c\xFF", 7);
  EXPECT_EQ(ReadWholeFile(dir.Write("bytes", content)), content);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
}

TEST_F(FileReading, ReadsFilesWhoseSizeIsNotKnownAhead) {
  EXPECT_NE(ReadWholeFile("/proc/self/status").find("Pid:"), std::string::npos);
}

TEST_F(FileReading, TakesTheNameAsCodePageText) {
  dir.Write("caf\u00E9.txt", "latte");
  EXPECT_EQ(ReadWholeFile((dir.Path() / "caf\xE9.txt").string()), "latte");
}

TEST_F(FileReading, RefusesWhatIsNotAnExistingRegularFile) {
  ExpectCannotOpen("");
  ExpectCannotOpen((dir.Path() / "missing").string());
  ExpectCannotOpen(dir.Path().string());
  ExpectCannotOpen("/dev/zero");
  std::filesystem::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling");
  ExpectCannotOpen((dir.Path() / "dangling").string());
}

// "?" is what the code page puts for a character it lacks, so a name holding one may not be
// the name typed: a name in another script must not open a file that is called "????".
TEST_F(FileReading, RefusesANameHoldingAQuestionMark) {
  dir.Write("????", "1 2 3");
  const auto typed = Utf8ToCp1252((dir.Path() / "\u0444\u0430\u0439\u043B").string());
  ASSERT_TRUE(typed);
  ExpectCannotOpen(*typed);
  ExpectCannotOpen((dir.Path() / "????").string());
}

TEST_F(FileReading, RefusesAPipeWithoutWaitingForAWriter) {
  const std::string fifo = (dir.Path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExpectCannotOpen(fifo);
}

TEST_F(FileReading, RefusesAFileThatIsOpenForWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    std::ofstream writer(name, std::ios::app);
    ExpectCannotOpen(name);
  }
  EXPECT_EQ(ReadWholeFile(name), "1 2 3");
}

TEST_F(FileReading, RefusesNamesTheFileSystemCannotTake) {
  const std::string existing = dir.Write("maze", "1 2 3");
  ExpectCannotOpen(existing + std::string("\0.txt", 5));  // a NUL never cuts the name short
  ExpectCannotOpen((dir.Path() / std::string(300, 'a')).string());  // one part too long
  ExpectCannotOpen(dir.Path().string() + std::string(5000, '/'));   // the whole name too long
}

// A name is code-page text, which reaches the file system in UTF-8: a file whose name on disk
// holds a byte that is no UTF-8 cannot be named, and the name as typed is refused instead.
TEST_F(FileReading, CannotReachANameThatIsNoUtf8OnDisk) {
  dir.Write("caf\xE9.txt", "latte");
  ExpectCannotOpen((dir.Path() / "caf\xE9.txt").string());
}

TEST_F(FileReading, RefusesSystemFilesThatCannotBeReadToTheirEnd) {
  ExpectCannotOpen("/proc/self/mem");  // opens, but its first byte cannot be read
  ExpectCannotOpen("/sys/kernel");
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ExpectCannotOpen("/proc/self/fd/" + std::to_string(pipeEnds[0]));
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
}

TEST_F(FileReading, RefusesAFileWithoutReadPermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file whatever its permissions";
  const std::string name = dir.Write("secret", "1 2 3");
  std::filesystem::permissions(name, std::filesystem::perms::none);
  ExpectCannotOpen(name);
}

// Another process that holds a file open for writing until it goes: in its only thread, in a
// thread that outlives the process's first one, or in a thread with a table of descriptors of
// its own, where a look at the process's descriptors does not see it.
class WritingProcess {
 public:
  enum class Holder { kProcess, kThreadAfterFirstEnded, kThreadWithOwnDescriptors };

  explicit WritingProcess(const std::string& name, Holder holder = Holder::kProcess)
      : name_(name), holder_(holder) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);  // so that the parent's closing its end is seen here
      ready_ = ready[1];
      release_ = release[0];
      RunChild();
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char opened = 'n';
    (void)!::read(ready[0], &opened, 1);
    ::close(ready[0]);
    if (opened != 'y') throw std::runtime_error("the other process cannot open " + name);
  }
  ~WritingProcess() {
    ::close(release_);  // the other process reads the end of the pipe and exits
    ::waitpid(pid_, nullptr, 0);
  }
  WritingProcess(const WritingProcess&) = delete;
  WritingProcess& operator=(const WritingProcess&) = delete;

  pid_t Id() const noexcept { return pid_; }

 private:
  [[noreturn]] void RunChild() {
    if (holder_ == Holder::kProcess) HoldOpen(this);
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, HoldOpen, this) != 0) ::_exit(1);
    // The first thread alone ends, without unwinding through the test that forked it.
    if (holder_ == Holder::kThreadAfterFirstEnded) ::syscall(SYS_exit, 0);
    ::pthread_join(thread, nullptr);
    ::_exit(0);
  }

  static void* HoldOpen(void* self) {
    const auto& holder = *static_cast<const WritingProcess*>(self);
    const bool own =
        holder.holder_ != Holder::kThreadWithOwnDescriptors || ::unshare(CLONE_FILES) == 0;
    const char opened = own && ::open(holder.name_.c_str(), O_WRONLY | O_APPEND) >= 0 ? 'y' : 'n';
    char ignored;
    if (::write(holder.ready_, &opened, 1) == 1) (void)!::read(holder.release_, &ignored, 1);
    ::_exit(0);
  }

  std::string name_;
  Holder holder_;
  pid_t pid_ = -1;
  int ready_ = -1;
  int release_ = -1;
};

// The name the system keeps for this process, which a child started by fork keeps too.
std::string ThisProcessName() {
  std::ifstream comm("/proc/self/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST_F(FileReading, RefusesAFileThatAnotherProcessIsWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    const WritingProcess writer(name);
    ExpectCannotOpen(name);
  }
  EXPECT_EQ(ReadWholeFile(name), "1 2 3");
}

// Names given on a command line: the very bytes, "-" for standard input, pipes and FIFOs read
// to their end; devices and directories still refused.

TEST_F(FileReading, OpensTheVeryBytesOfAGivenName) {
  dir.Write("caf\xE9.txt", "latin-1 name");
  dir.Write("caf\u00E9.txt", "utf-8 name");
  dir.Write("????", "question marks");
  dir.Write("\u0444\u0430\u0439\u043B", "cyrillic name");
  const std::vector<std::pair<std::string, std::string>> namesAndContents = {
      {"caf\xE9.txt", "latin-1 name"},
      {"caf\u00E9.txt", "utf-8 name"},
      {"????", "question marks"},
      {"\u0444\u0430\u0439\u043B", "cyrillic name"},
  };
  for (const auto& [name, content] : namesAndContents) {
    EXPECT_EQ(ReadWholeFile(Given((dir.Path() / name).string())), content) << name;
  }
}

// The message names the file in the code page, as every message is held.
TEST_F(FileReading, ShowsAGivenNameInTheCodePage) {
  const std::string at = dir.Path().string() + "/";
  ExpectCannotOpen(Given(at + "caf\u00E9"), at + "caf\xE9");
  ExpectCannotOpen(Given(at + "caf\xE9"), at + "caf\xE9");  // no UTF-8: byte for byte
  ExpectCannotOpen(Given(at + "\u0444"), at + "?");
  ExpectCannotOpen(Given(""), "");
}

TEST_F(FileReading, RefusesGivenNamesOfDevicesAndDirectories) {
  for (const std::string& name : {dir.Path().string(), std::string("/dev/zero"),
                                  std::string("/dev/null"), (dir.Path() / "missing").string()}) {
    ExpectCannotOpen(Given(name), name);
  }
}

TEST_F(FileReading, ReadsAFifoGivenOnACommandLineToItsEnd) {
  const std::string fifo = (dir.Path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string content(200000, '7');  // more than a pipe holds at once
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << content; });
  EXPECT_EQ(ReadWholeFile(Given(fifo)), content);
  writer.join();
}

TEST_F(FileReading, ReadsAPipeAndStandardInputGivenOnACommandLine) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::write(pipeEnds[1], "1 2 3", 5), 5);
  ::close(pipeEnds[1]);
  EXPECT_EQ(ReadWholeFile(Given("/proc/self/fd/" + std::to_string(pipeEnds[0]))), "1 2 3");

  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ASSERT_EQ(::write(pipeEnds[1], "4 5", 3), 3);
  ::close(pipeEnds[1]);
  ::dup2(pipeEnds[0], STDIN_FILENO);
  ::close(pipeEnds[0]);
  EXPECT_EQ(ReadWholeFile(Given("-")), "4 5");
  ::close(STDIN_FILENO);
  ExpectCannotOpen(Given("-"), "-");  // a closed standard input
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
  ExpectCannotOpen("-");  // a typed "-" is just a name
}

TEST_F(FileReading, RefusesAGivenFileThatIsOpenForWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    const WritingProcess writer(name);
    ExpectCannotOpen(Given(name), name);
  }
  EXPECT_EQ(ReadWholeFile(Given(name)), "1 2 3");
}

// Another process that opens the file for writing again and again, as a logger or an editor's
// autosave might, and counts the opens that failed.
class RestlessWriter {
 public:
  explicit RestlessWriter(const std::string& name) {
    int stop[2];
    if (::pipe(failures_) != 0 || ::pipe(stop) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(stop[1]);
      ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
      int failed = 0;
      char ignored;
      while (::read(stop[0], &ignored, 1) < 0 && errno == EAGAIN) {
        const int fd = ::open(name.c_str(), O_WRONLY);
        if (fd < 0) ++failed;
        if (fd >= 0) ::close(fd);
      }
      (void)!::write(failures_[1], &failed, sizeof failed);
      ::_exit(0);
    }
    ::close(stop[0]);
    ::close(failures_[1]);
    stop_ = stop[1];
  }
  ~RestlessWriter() {
    if (stop_ >= 0) Stop();
  }
  RestlessWriter(const RestlessWriter&) = delete;
  RestlessWriter& operator=(const RestlessWriter&) = delete;

  // Stops the other process; the number of its opens that failed.
  int Stop() {
    ::close(std::exchange(stop_, -1));
    int failed = -1;
    (void)!::read(failures_[0], &failed, sizeof failed);
    ::close(failures_[0]);
    ::waitpid(pid_, nullptr, 0);
    return failed;
  }

 private:
  pid_t pid_ = -1;
  int failures_[2] = {-1, -1};
  int stop_ = -1;
};

// Looking for writers must neither get this process killed by a signal nor make another
// program's open fail. Another program's open for writing that comes during the look waits
// the microseconds until the look is over, and the system tells this process of it with a
// signal, which must reach the reading thread alone: another thread of this process, which
// does not block it, stands by. While the other program holds the file open the read is
// refused, which is the rule; at any other moment it succeeds.
TEST_F(FileReading, DisturbsNoProgramThatOpensTheFileForWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  std::promise<void> done;
  std::thread standingBy([finished = done.get_future()] { finished.wait(); });
  RestlessWriter writer(name);
  const auto enough = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  int refused = 0;
  int read = 0;
  for (; read < 2000 && std::chrono::steady_clock::now() < enough; ++read) {
    for (const FileName& file : {FileName(name), Given(name)}) {
      try {
        EXPECT_EQ(ReadWholeFile(file), "1 2 3");
      } catch (const EFOpenError&) {
        ++refused;  // seen open for writing at that moment
      }
    }
  }
  EXPECT_EQ(writer.Stop(), 0) << "the other program's opens failed";
  EXPECT_LT(refused, 2 * read) << "no read was made between the other program's opens";
  done.set_value();
  standingBy.join();
}

// A writer the look at each process's own descriptors missed: a thread that outlived its
// process's first thread, or that made a table of descriptors of its own.
TEST_F(FileReading, RefusesAFileThatAThreadIsWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  for (const auto holder : {WritingProcess::Holder::kThreadAfterFirstEnded,
                            WritingProcess::Holder::kThreadWithOwnDescriptors}) {
    const WritingProcess writer(name, holder);
    EXPECT_EQ(CauseOfRefusal(Given(name)), "process " + std::to_string(writer.Id()) + " (" +
                                               ThisProcessName() + ") holds it open for writing");
  }
  EXPECT_EQ(ReadWholeFile(Given(name)), "1 2 3");
}

TEST_F(FileReading, SaysWhyAFileCannotBeOpened) {
  const std::string busy = dir.Write("busy", "1 2 3");
  std::ofstream writer(busy, std::ios::app);
  const std::vector<std::pair<FileName, std::string>> namesAndCauses = {
      {Given(""), "no file name was given"},
      {Given(std::string("a\0b", 3)), "the name holds a NUL character"},
      {FileName("caf?"), "the name holds a character that the code page lacks"},
      {Given((dir.Path() / "missing").string()), "No such file or directory"},
      {Given((dir.Path() / "busy" / "below").string()), "Not a directory"},
      {Given(dir.Path().string()), "it is a directory"},
      {Given("/dev/null"), "it is a device, not a file"},
      {FileName((dir.Path() / "fifo").string()), "it is a FIFO, not a file"},
      {Given("/proc/self/mem"), "Input/output error"},
      {Given(busy), "this program holds it open for writing"},
  };
  ASSERT_EQ(::mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);
  for (const auto& [file, cause] : namesAndCauses) {
    EXPECT_EQ(CauseOfRefusal(file), cause) << testing::PrintToString(file.Name());
  }
}

// Content that grows the file while it is read, as a program appending to it would.
class GrowingContent final : public FileContent {
 public:
  explicit GrowingContent(std::string name) : name_(std::move(name)) {}

  char* Resize(std::size_t size, std::size_t) override {
    std::ofstream(name_, std::ios::app) << " 4";
    text_.resize(size);
    return text_.data();
  }

 private:
  std::string name_;
  std::string text_;
};

TEST_F(FileReading, RefusesAFileThatChangesWhileItIsRead) {
  const std::string name = dir.Write("growing", "1 2 3");
  GrowingContent content(name);
  try {
    ReadFileInto(Given(name), content);
    ADD_FAILURE() << "read a file that changed";
  } catch (const EFOpenError& error) {
    EXPECT_EQ(error.Message(), "Cannot open file " + name);
    EXPECT_EQ(error.Cause(), "it changed while it was read");
  }
}

}  // namespace
