#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "classlib/core/CodePage.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/FileReading.h"
#include "tests/core/FileReadingFixture.h"

namespace {

// Names in the scratch directory, as code-page text, which is how names reach the library.
std::string At(const ScratchDirectory& dir, std::string_view name) {
  return dir.Path().string() + "\\" + std::string(name);
}

// Holds a file open through the system with the given sharing until it goes.
class OpenFile {
 public:
  OpenFile(const std::filesystem::path& name, DWORD access, DWORD sharing)
      : handle_(::CreateFileW(name.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OpenFile() {
    if (IsOpen()) ::CloseHandle(handle_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  bool IsOpen() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST_F(FileReading, ReadsEveryByte) {
  const std::string content("a\r\nb\0c\x1A\xFF", 8);  // Ctrl+Z ends nothing: no text mode here
  EXPECT_EQ(ReadWholeFile(dir.Write("bytes", content)), content);
  EXPECT_EQ(ReadWholeFile(dir.Write("empty", "")), "");
}

// The bytes stand for the code page's characters whatever the system's own code page is:
// 0x80 is the euro sign, which no Latin-1 or UTF-8 reading of the byte would give.
TEST_F(FileReading, TakesTheNameAsCodePageText) {
  std::ofstream(dir.Path() / L"caf\u00E9 \u20AC.txt", std::ios::binary) << "latte";
  EXPECT_EQ(ReadWholeFile(At(dir, "caf\xE9 \x80.txt")), "latte");
  EXPECT_EQ(ReadWholeFile(At(dir, "CAF\xC9 \x80.TXT")),
            "latte");  // as the file system compares names
}

TEST_F(FileReading, RefusesWhatIsNotAFileOnADisk) {
  ExpectCannotOpen("");
  ExpectCannotOpen(At(dir, "missing"));
  ExpectCannotOpen(dir.Path().string());
  ExpectCannotOpen("NUL");
  ExpectCannotOpen("CON");
  ExpectCannotOpen(At(dir, "NUL"));  // a device's name stands for the device in every folder
  ExpectCannotOpen(At(dir, std::string(300, 'a')));  // longer than the system takes
}

// A pipe's other end may never write: reading it could wait for ever.
TEST_F(FileReading, RefusesAPipeWithoutWaitingForItsServer) {
  const std::string name = "\\\\.\\pipe\\maze-test-" + std::to_string(::GetCurrentProcessId());
  const std::u16string wideName = Cp1252ToUtf16(name);
  const HANDLE server =
      ::CreateNamedPipeW(std::wstring(wideName.begin(), wideName.end()).c_str(),
                         PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ExpectCannotOpen(name);
  ::CloseHandle(server);
}

TEST_F(FileReading, RefusesANameHoldingAQuestionMark) {
  const auto typed = Utf8ToCp1252(dir.Path().string() + "\\\u0444\u0430\u0439\u043B");
  ASSERT_TRUE(typed);
  ExpectCannotOpen(*typed);
  ExpectCannotOpen(At(dir, "*.txt"));  // a pattern is no name either
}

// Readers share the file; a writer, however generously it shares, keeps it from being read.
TEST_F(FileReading, RefusesAFileThatIsOpenForWriting) {
  const std::string name = dir.Write("busy", "1 2 3");
  {
    const OpenFile reader(name, GENERIC_READ, FILE_SHARE_READ);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(ReadWholeFile(name), "1 2 3");
  }
  {
    const OpenFile writer(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.IsOpen());
    ExpectCannotOpen(name);
  }
  {
    std::ofstream writer(name, std::ios::app);
    ExpectCannotOpen(name);
  }
  EXPECT_EQ(ReadWholeFile(name), "1 2 3");
}

// Names given on a command line, which the tools take from the Unicode command line in UTF-8:
// the very name given, "-" for standard input, and pipes read to their end.

std::string GivenAt(const ScratchDirectory& dir, std::string_view utf8Name) {
  const std::u8string folder = dir.Path().u8string();
  return std::string(folder.begin(), folder.end()) + "\\" + std::string(utf8Name);
}

TEST_F(FileReading, OpensTheVeryNameGiven) {
  std::ofstream(dir.Path() / L"\u0101.txt", std::ios::binary) << "a with a macron";
  std::ofstream(dir.Path() / L"caf\u00E9.txt", std::ios::binary) << "latte";
  EXPECT_EQ(ReadWholeFile(Given(GivenAt(dir, "\u0101.txt"))), "a with a macron");
  EXPECT_EQ(ReadWholeFile(Given(GivenAt(dir, "caf\u00E9.txt"))), "latte");
  ExpectCannotOpen(Given(GivenAt(dir, "\u0444.txt")), *Utf8ToCp1252(GivenAt(dir, "\u0444.txt")));
  ExpectCannotOpen(Given("NUL"), "NUL");
  ExpectCannotOpen(Given("CON"), "CON");
}

// A pipe whose server writes its text and hangs up.
class PipeServer {
 public:
  PipeServer(const std::wstring& name, std::string text)
      : pipe_(::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 0, 0, 0, nullptr)),
        text_(std::move(text)),
        server_([this] { Serve(); }) {}
  ~PipeServer() {
    server_.join();
    ::CloseHandle(pipe_);
  }
  PipeServer(const PipeServer&) = delete;
  PipeServer& operator=(const PipeServer&) = delete;

 private:
  void Serve() {
    if (!::ConnectNamedPipe(pipe_, nullptr) && ::GetLastError() != ERROR_PIPE_CONNECTED) return;
    DWORD written = 0;
    ::WriteFile(pipe_, text_.data(), static_cast<DWORD>(text_.size()), &written, nullptr);
    ::FlushFileBuffers(pipe_);
    ::DisconnectNamedPipe(pipe_);
  }

  HANDLE pipe_;
  std::string text_;
  std::thread server_;
};

TEST_F(FileReading, ReadsAPipeAndStandardInputGiven) {
  const std::string name = "\\\\.\\pipe\\maze-given-" + std::to_string(::GetCurrentProcessId());
  {
    const PipeServer server(std::wstring(name.begin(), name.end()), "1 2 3");
    EXPECT_EQ(ReadWholeFile(Given(name)), "1 2 3");
  }

  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
  DWORD written = 0;
  ASSERT_TRUE(::WriteFile(writeEnd, "4 5", 3, &written, nullptr));
  ::CloseHandle(writeEnd);
  const HANDLE savedInput = ::GetStdHandle(STD_INPUT_HANDLE);
  ::SetStdHandle(STD_INPUT_HANDLE, readEnd);
  EXPECT_EQ(ReadWholeFile(Given("-")), "4 5");
  ::SetStdHandle(STD_INPUT_HANDLE, savedInput);
  ::CloseHandle(readEnd);
  ExpectCannotOpen("-");  // a typed "-" is just a name
}

}  // namespace
