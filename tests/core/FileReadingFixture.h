#pragma once

#include <gtest/gtest.h>

#include <string>

#include "classlib/core/Exceptions.h"
#include "classlib/core/FileReading.h"
#include "tests/support/ScratchDirectory.h"

// Reads files in a scratch directory of the test's own.
class FileReading : public testing::Test {
 protected:
  void ExpectCannotOpen(const std::string& name) {
    try {
      ReadWholeFile(name);
      ADD_FAILURE() << "opened " << name;
    } catch (const EFOpenError& error) {
      EXPECT_EQ(error.Message(), "Cannot open file " + name);
    }
  }

  ScratchDirectory dir;
};
