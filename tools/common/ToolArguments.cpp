/*
 * Keeps each argument's text, and a pointer to it for View.
 */
#include "ToolArguments.h"

#include "classlib/core/CommandLine.h"

ToolArguments::ToolArguments(int argc, char* argv[]) : texts_(CommandLineArguments(argc, argv)) {
  for (const std::string& text : texts_) pointers_.push_back(text.c_str());
}
