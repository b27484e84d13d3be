#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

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

// Another process that holds a file open for writing until it goes.
class WritingProcess {
 public:
  explicit WritingProcess(const std::string& name) {
    int ready[2];
    int release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);  // so that the parent's closing its end is seen here
      const char opened = ::open(name.c_str(), O_WRONLY | O_APPEND) >= 0 ? 'y' : 'n';
      char ignored;
      if (::write(ready[1], &opened, 1) == 1) (void)!::read(release[0], &ignored, 1);
      ::_exit(0);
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

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

TEST_F(FileReading, RefusesAFileThatAnotherProcessIsWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    const WritingProcess writer(name);
    ExpectCannotOpen(name);
  }
  EXPECT_EQ(ReadWholeFile(name), "1 2 3");
}

}  // namespace
