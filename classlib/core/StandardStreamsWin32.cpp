#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

#include "StandardStreams.h"

// The C library's text mode would write each line feed as CR LF and stop reading at a
// Ctrl+Z; the tools' output is to be the same bytes as everywhere else.
void UseBinaryStandardStreams() noexcept {
  for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
}
