#pragma once

// Lets the bytes a program writes to standard output and standard error, and reads from
// standard input, pass unchanged, whatever the system would otherwise do to line breaks.
void UseBinaryStandardStreams() noexcept;
