#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "StandardStreams.h"
#include "SystemMessage.h"

// The C library's text mode would write each line feed as CR LF and stop reading at a
// Ctrl+Z; the tools' output is to be the same bytes as everywhere else.
void UseBinaryStandardStreams() noexcept {
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}

// A closed standard stream has no handle here, and writing to it fails all the same.
void ReserveStandardStreams() noexcept {}

std::optional<std::string> WriteToStandardOutput(std::string_view data) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  while (!data.empty()) {
    const auto request =
        static_cast<DWORD>(std::min<std::size_t>(data.size(), std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (!::WriteFile(output, data.data(), request, &written, nullptr)) {
      return SystemMessage(::GetLastError());
    }
    if (written == 0) return SystemMessage(ERROR_WRITE_FAULT);
    data.remove_prefix(written);
  }
  return std::nullopt;
}

// Each write has said already whether it reached the file; flushing would make a pipe wait
// for its reader.
std::optional<std::string> CloseStandardOutput() { return std::nullopt; }
