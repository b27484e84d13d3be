/*
 * Runs a program to its end with CreateProcessW, giving it NUL as standard input and two files of
 * a scratch directory as standard output and error, then reads them back into a ProgramRun. UTF-8
 * arguments are widened and quoted into one command line, and an optional list of entries becomes
 * a Unicode environment block. The three stream handles are inheritable and are closed at the end
 * of an inner block, before the captured files are read.
 */
#include <windows.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ProgramRun.h"
#include "ScratchDirectory.h"
#include "classlib/core/CodePage.h"

namespace {

std::wstring Wide(const std::string& utf8) {
  const auto text = Utf8ToUtf16(utf8);
  // Text that is not valid UTF-8 throws instead of reaching the program in altered form.
  if (!text) throw std::invalid_argument("not UTF-8: " + utf8);
  return std::wstring(text->begin(), text->end());
}

// One argument as the C runtime of the program started splits its command line again:
// quoted, with each run of backslashes before a quote (or the closing quote) doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are counted until the next other character: before a quote each is doubled and
    // one more escapes the quote, elsewhere they stay as they are, so a, backslash, quote, b comes
    // out as a, three backslashes, quote, b.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Trailing backslashes are doubled so that the closing quote stays a quote: an argument ending
  // in one backslash ends in two.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// "NAME=value" entries, each ended by a NUL, and one NUL more after the last.
std::wstring EnvironmentBlock(const std::vector<std::string>& environment) {
  std::wstring block;
  for (const std::string& entry : environment) block += Wide(entry) + L'\0';
  return block + L'\0';
}

// A file the program started inherits as one of its standard streams.
class InheritedFile {
 public:
  InheritedFile(const std::wstring& name, DWORD access, DWORD disposition) {
    // The handle is made inheritable so that the child can receive it through
    // STARTF_USESTDHANDLES.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    handle_ = ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open a standard stream");
  }
  ~InheritedFile() { ::CloseHandle(handle_); }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;

  HANDLE Get() const noexcept { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>* environment) {
  const ScratchDirectory capture;
  const std::filesystem::path outFile = capture.Path() / "out";
  const std::filesystem::path errFile = capture.Path() / "err";
  ProgramRun run;
  {
    const InheritedFile in(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const InheritedFile out(outFile.wstring(), GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedFile err(errFile.wstring(), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.Get();
    startup.hStdOutput = out.Get();
    startup.hStdError = err.Get();

    std::wstring commandLine = Quoted(Wide(program));
    for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
    std::wstring block = environment ? EnvironmentBlock(*environment) : std::wstring();
    PROCESS_INFORMATION process{};
    // Handle inheritance must be on for the standard streams to reach the child; the block is wide
    // text, hence CREATE_UNICODE_ENVIRONMENT, and a null block passes this process's environment.
    if (!::CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT, environment ? block.data() : nullptr, nullptr,
                          &startup, &process)) {
      throw std::runtime_error("cannot start " + program);
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    // Every ending yields an exit code here, so -1 is not produced; a code at or above 2^31 comes
    // out negative.
    run.exitStatus = static_cast<int>(exitCode);
  }
  run.out = Slurp(outFile);
  run.err = Slurp(errFile);
  return run;
}
