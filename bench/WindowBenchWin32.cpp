// The Windows window as the user meets it: from a click until the window has painted what the
// command wrote, and from a keystroke in a memo until the memo has painted it. Each case runs a
// few times; the median is printed beside its target. bench/run-windows runs it under Wine on a
// virtual display.
//
//   window_bench_win32 [RUNS]    (RUNS: runs of each press, default 5; keystrokes: 10 times as many)

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchFiles.h"
#include "Unit1.h"
#include "classlib/forms/win32/Widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

// The messages waiting are handled as the program's loop handles them, and then every window
// paints what it has to.
void ShowResults() {
  HWND const window = Form1->Window().Handle();
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (::IsDialogMessageW(window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  ::GdiFlush();
}

struct Case {
  const char* name;
  double targetSeconds;
  int runs;
  std::function<void()> prepare;  // once, untimed
  std::function<void()> act;      // timed, up to the painted result
  std::function<void()> reset;    // after each run, untimed
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Presses a button with the boxes the command reads set, and gives the memo it fills back a
// text of its own after each press, so that the next press changes it again.
Case Press(const char* name, double target, int runs, std::function<void()> setBoxes,
           TButton& button, TMemo& resetMemo) {
  return {name, target, runs, std::move(setBoxes),
          [&button] {
            button.Click();
            ShowResults();
          },
          [&resetMemo] {
            resetMemo.SetText("reset");
            ShowResults();
          }};
}

void SetBoxes(const std::string& file, const std::string& rows, const std::string& cols) {
  Form1->Edit1->SetText(file);
  Form1->Edit2->SetText(rows);
  Form1->Edit3->SetText(cols);
}

// A key pressed and let go in a memo, through the program's own message loop.
void Keystroke(HWND memo, WORD key) {
  const UINT scan = ::MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  ::PostMessageW(memo, WM_KEYDOWN, key, 1 | (scan << 16));
  ::PostMessageW(memo, WM_KEYUP, key, 1 | (scan << 16) | 0xC0000000);
  ShowResults();
}

// Shows a file in Memo1 and gives it the focus with the cursor at `cursor`.
void ViewInMemo1(const std::string& file, std::size_t cursor) {
  Form1->Edit1->SetText(file);
  Form1->Button1->Click();
  MemoWidget& memo = Form1->Memo1->Widget();
  ::SetFocus(memo.Handle());
  memo.View().Select({cursor, cursor});
  ShowResults();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const int runs = std::max(std::atoi(commandLine), 0) > 0 ? std::atoi(commandLine) : 5;
  TApplication application(SW_SHOWNORMAL);
  bool failed = false;
  application.SetErrorBoxPresenter([&failed](const ErrorBox& box) {
    std::printf("error box: %s\n", box.text.c_str());
    failed = true;
  });
  application.CreateForm(Form1);
  Form1->Show(SW_SHOWNORMAL);
  ::SetForegroundWindow(Form1->Window().Handle());
  ShowResults();
  TMemo& memo1 = *Form1->Memo1;
  HWND const memo1Window = memo1.Widget().Handle();
  std::size_t typed = 0;

  const std::vector<Case> cases = {
      Press("maze press, 1000 x 1000", 1, runs,
            [] { SetBoxes(MazeFile(MazeKind::RandomWalls, 1000), "1000", "1000"); },
            *Form1->Button2, *Form1->Memo4),
      Press("maze press, 2000 x 2000", 1, runs,
            [] { SetBoxes(MazeFile(MazeKind::RandomWalls, 2000), "2000", "2000"); },
            *Form1->Button2, *Form1->Memo4),
      Press("maze press, 2 x 500000", 1, runs,
            [] { SetBoxes(OpenMazeFile(1'000'000), "2", "500000"); }, *Form1->Button2,
            *Form1->Memo4),
      Press("Button1, 50 MB in lines", 2, runs, [] { Form1->Edit1->SetText(LargeTextFile()); },
            *Form1->Button1, memo1),
      Press("Button1, 10 MB in one line", 2, runs, [] { Form1->Edit1->SetText(OneLineFile()); },
            *Form1->Button1, memo1),
      {"keystroke at the start of 50 MB", 0.010, 10 * runs,
       [] { ViewInMemo1(LargeTextFile(), 0); },
       [&] {
         Keystroke(memo1Window, 'X');
         ++typed;
       },
       [] {}},
      {"keystroke in the middle of a 10 MB line", 0.010, 10 * runs,
       [] { ViewInMemo1(OneLineFile(), 5u << 20); },
       [&] {
         Keystroke(memo1Window, 'X');
         ++typed;
       },
       [] {}},
      {"Page Down in a 10 MB line", 0.010, 10 * runs, [] { ViewInMemo1(OneLineFile(), 5u << 20); },
       [&] { Keystroke(memo1Window, VK_NEXT); }, [] {}},
  };

  std::printf("| case | median s | target s | runs |\n|---|---:|---:|---:|\n");
  std::fflush(stdout);
  bool missed = false;
  for (const Case& c : cases) {
    c.prepare();
    const std::size_t before = memo1.Text().size();
    typed = 0;
    std::vector<double> seconds;
    for (int run = 0; run < c.runs; ++run) {
      const auto start = Clock::now();
      c.act();
      seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      c.reset();
    }
    if (typed > 0 && memo1.Text().size() != before + typed) {
      std::printf("%s: the memo lost a keystroke\n", c.name);
      failed = true;
    }
    const double median = Median(seconds);
    missed = missed || median > c.targetSeconds;
    std::printf("| %s | %.4f | %.3f | %d |\n", c.name, median, c.targetSeconds, c.runs);
    std::fflush(stdout);
  }
  std::printf("\n%s\n", failed ? "A run failed." : missed ? "A target was missed." : "Every target held.");
  return failed || missed ? 1 : 0;
}
