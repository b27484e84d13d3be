// A thousand presses of the maze button on one set of boxes, successes and failures mixed:
// after every press each box shows what that press left in it, whatever came before.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "classlib/core/MemoText.h"
#include "maze/MazeCommand.h"
#include "tests/robustness/ShownError.h"
#include "tests/support/ScratchDirectory.h"

namespace {

struct Press {
  const char* file;  // a name in the scratch directory
  const char* rows;
  const char* cols;
  std::string error;  // as the error box would be titled and show it, or empty
  std::string mazeEcho;
  std::string markEcho;
  std::optional<std::string> report;  // none: the report box keeps what it showed
};

const std::string kWorkedReport = "top=1\r\n0:1,1,3\r\n\r\n1:1,2,4\r\n\r\n\r\n";

const std::vector<Press> kPresses = {
    {"worked.txt", "3", "4", "", "1111\r\n1001\r\n1100\r\n", "0000\r\n0000\r\n0000\r\n",
     kWorkedReport},
    {"open.txt", "2", "2", "", "00\r\n00\r\n", "00\r\n00\r\n", "top=-1\r\n\r\n"},
    {"walled.txt", "3", "3", "", "111\r\n101\r\n111\r\n", "000\r\n000\r\n000\r\n", std::nullopt},
    {"short.txt", "2", "3", "EStringListError: List index out of bounds (5)", "111\r\n10", "",
     std::nullopt},
    {"missing.txt", "3", "4", "EFOpenError: Cannot open file missing.txt.", "", "", std::nullopt},
    {"worked.txt", "x", "4", "EConvertError: 'x' is not a valid integer value.", "", "",
     std::nullopt},
    {"worked.txt", "65536", "65536", "EExternalException: External exception EEFFACE.", "", "",
     std::nullopt},
    {"worked.txt", "-3", "4", "ERangeError: The number of rows and columns must not be negative.",
     "", "", std::nullopt},
};

TEST(RepeatedPresses, LeaveEveryBoxAsTheLastPressLeftIt) {
  ScratchDirectory dir;
  dir.Write("worked.txt", "1 1 1 1\n1 0 0 1\n1 1 0 0\n");
  dir.Write("open.txt", "0 0 0 0");
  dir.Write("walled.txt", "1 1 1\n1 0 1\n1 1 1\n");
  dir.Write("short.txt", "1 1 1 1 0");
  const CurrentDirectory inScratch(dir.Path());

  MemoText mazeBox("Memo2\r\n"), markBox("Memo3\r\n"), reportBox("Memo4\r\n");
  std::string reportShown = reportBox.View();
  std::minstd_rand order(5);  // the same mixed order on every run of the test
  for (int press = 0; press < 1000; ++press) {
    const Press& p = kPresses[order() % kPresses.size()];
    std::string error;
    try {
      RunMazeCommand(p.file, p.rows, p.cols, mazeBox, markBox, reportBox);
    } catch (...) {
      error = ShownError(std::current_exception());
    }
    if (p.report) reportShown = *p.report;
    ASSERT_EQ(error, p.error) << "press " << press;
    ASSERT_EQ(mazeBox.View(), p.mazeEcho) << "press " << press;
    ASSERT_EQ(markBox.View(), p.markEcho) << "press " << press;
    ASSERT_EQ(reportBox.View(), reportShown) << "press " << press;
  }
}

}  // namespace
