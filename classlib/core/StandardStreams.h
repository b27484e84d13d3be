#pragma once

#include <optional>
#include <string>
#include <string_view>

// A command-line program's standard streams, as the system has them.

// Lets the bytes a program writes to standard output and standard error, and reads from
// standard input, pass unchanged, whatever the system would otherwise do to line breaks.
void UseBinaryStandardStreams() noexcept;

// Puts the null device in place of each of the three standard streams that is closed, the
// wrong way round (standard output for reading, standard input for writing), so that a file
// the program opens never takes a standard stream's place, and writing to a closed standard
// output still fails as it should.
void ReserveStandardStreams() noexcept;

// Writes the whole text to standard output, straight to the system, going on after an
// interruption or a short write; gives the system's reason in UTF-8 when a write failed.
std::optional<std::string> WriteToStandardOutput(std::string_view data);

// Closes standard output, which is where some file systems report a write that failed; gives
// the system's reason when they do.
std::optional<std::string> CloseStandardOutput();
