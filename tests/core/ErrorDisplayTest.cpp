/*
 * Checks how errors are shown. ErrorBoxText adds a full stop after a message whose last character
 * sorts above '.'. PresentException passes library exceptions on unchanged, shows any other thrown
 * object as one EExternalException, and shows nothing for EAbort.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "classlib/core/ErrorDisplay.h"
#include "classlib/core/Exceptions.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersAboveIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Cannot open file Edit1", "Cannot open file Edit1."},
      {"List index out of bounds (8)", "List index out of bounds (8)"},  // ')' is below '.'
      {"Cannot open file ", "Cannot open file "},
      {"Already a sentence.", "Already a sentence."},
      {"", ""},
      {"path/", "path/."},      // '/' is the first character above '.'
      {"caf\xE9", "caf\xE9."},  // code-page letters are above it too
      {"External exception EEFFACE", "External exception EEFFACE."},
  };
  // Each message must come out exactly as listed, so the text is never changed in any other way.
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown);
}

// What PresentException hands on for an escaped error: its class and message, or nothing.
std::vector<std::string> Presented(std::exception_ptr error) {
  // Every call of the handler is collected, so an empty result means nothing was shown and two
  // entries would mean a double report.
  std::vector<std::string> shown;
  PresentException(error, [&](const Exception& e) {
    shown.push_back(std::string(e.ClassName()) + ": " + e.Message());
  });
  return shown;
}

TEST(PresentException, ShowsLibraryErrorsAsTheyAre) {
  EXPECT_EQ(Presented(std::make_exception_ptr(EFOpenError("Cannot open file x"))),
            std::vector<std::string>{"EFOpenError: Cannot open file x"});
}

TEST(PresentException, ShowsForeignErrorsAsExternalExceptions) {
  const std::vector<std::string> external = {"EExternalException: External exception EEFFACE"};
  EXPECT_EQ(Presented(std::make_exception_ptr(std::bad_alloc())), external);
  EXPECT_EQ(Presented(std::make_exception_ptr(std::runtime_error("boom"))), external);
  // Even a thrown int, which is no std::exception, becomes the same external exception.
  EXPECT_EQ(Presented(std::make_exception_ptr(42)), external);
}

TEST(PresentException, ShowsNothingForTheSilentException) {
  // The handler must not be called at all for EAbort.
  EXPECT_TRUE(Presented(std::make_exception_ptr(EAbort(""))).empty());
}

}  // namespace
