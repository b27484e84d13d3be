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

  // The cause the file error gives, which says why; "opened" when the file was read.
  static std::string CauseOfRefusal(const FileName& file) {
    try {
      ReadWholeFile(file);
      return "opened";
    } catch (const EFOpenError& error) {
      return error.Cause();
    }
  }

  ScratchDirectory dir;
};
