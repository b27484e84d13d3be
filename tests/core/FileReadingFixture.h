#pragma once

#include <gtest/gtest.h>

#include <string>

#include "classlib/core/Exceptions.h"
#include "classlib/core/FileReading.h"
#include "tests/support/ScratchDirectory.h"

// Reads files in a scratch directory of the test's own.
inline FileName Given(const std::string& name) { return FileName::FromCommandLine(name); }

class FileReading : public testing::Test {
 protected:
  // Expects the file error, with `shown` as the message's name.
  void ExpectCannotOpen(const FileName& file, const std::string& shown) {
    try {
      ReadWholeFile(file);
      ADD_FAILURE() << "opened " << file.Name();
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Message(), "Cannot open file " + shown);
    }
  }
  void ExpectCannotOpen(const std::string& name) { ExpectCannotOpen(name, name); }

  ScratchDirectory dir;
};
