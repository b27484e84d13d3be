#pragma once

#include <string>
#include <vector>

// The arguments a program was started with, its own name left out, as UTF-8 text where the
// system keeps them as Unicode (Windows, whose 8-bit arguments lose every character that the
// system's code page lacks), and as the bytes given elsewhere.
std::vector<std::string> CommandLineArguments(int argc, char* argv[]);
