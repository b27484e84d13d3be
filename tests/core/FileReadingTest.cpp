/*
 * Checks ReadWholeFile on names as typed: every byte of a regular file comes back, and anything
 * that is not an existing regular file is refused with EFOpenError. Each test gets a new fixture
 * object, so each has its own dir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "classlib/core/Exceptions.h"
#include "classlib/core/FileReading.h"
#include "tests/support/ScratchDirectory.h"

namespace {

class FileReading : public testing::Test {
 protected:
  // Passes only when the read throws EFOpenError whose message names the file exactly as given;
  // any other exception escapes and gtest fails the test.
  void ExpectCannotOpen(const std::string& name) {
    try {
      ReadWholeFile(name);
      ADD_FAILURE() << "opened " << name;
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Message(), "Cannot open file " + name);
    }
  }

  ScratchDirectory dir;
};

TEST_F(FileReading, ReadsEveryByte) {
  // The length 7 is given so that the string keeps the NUL and the bytes after it.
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

TEST_F(FileReading, RefusesAPipeWithoutWaitingForAWriter) {
  const std::string fifo = (dir.Path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A plain open of a FIFO for reading waits for a writer, so this test checks that the refusal
  // comes without one.
  ExpectCannotOpen(fifo);
}

TEST_F(FileReading, RefusesAFileThatIsOpenForWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    // The writer is open only inside this block; once it closes, the same file reads as usual.
    std::ofstream writer(name, std::ios::app);
    ExpectCannotOpen(name);
  }
  EXPECT_EQ(ReadWholeFile(name), "1 2 3");
}

}  // namespace
