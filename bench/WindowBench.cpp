// The window as the user meets it: from a click until the shown window has painted what the
// command wrote, and from a keystroke or click in a memo until the memo has painted the result. Runs
// on Qt's offscreen platform unless another one is asked for; bench/run also runs it on a
// virtual X display with the real xcb platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "BenchMazes.h"
#include "Unit1.h"
#include "classlib/forms/qt/Widgets.h"

namespace {

// 20 MB in lines, for typing into.
const std::string& TypingFile() {
  return TextFile("text-20mb.txt", "a line of a text that a user types into\r\n", 20u << 20);
}

// The main window as the program makes and shows it, with errors counted as failures of the
// benchmark.
class Window {
 public:
  explicit Window(benchmark::State& state) {
    application_.SetErrorBoxPresenter(
        [&state](const ErrorBox& box) { state.SkipWithError(box.text.c_str()); });
    application_.CreateForm(Form1);
    Form1->Show(SW_SHOWNORMAL);
    QApplication::setActiveWindow(&Form1->Window());
    if (!QTest::qWaitForWindowExposed(&Form1->Window())) state.SkipWithError("no window");
  }

 private:
  TApplication application_;
};

// The memos take the texts the command wrote, the window paints itself at once, and the
// display has taken the picture.
void ShowResults() {
  QApplication::processEvents();
  Form1->Window().repaint();
  QGuiApplication::sync();
}

// The memo's widget takes a keystroke or click and paints itself at once, and the display has
// taken the picture.
void ShowChange(MemoWidget& widget) {
  QApplication::processEvents();
  widget.repaint();
  QGuiApplication::sync();
}

void Press(benchmark::State& state, TButton& button, TMemo& resetMemo) {
  button.Click();
  ShowResults();
  state.PauseTiming();
  resetMemo.SetText("reset");  // so that the next press changes every memo again
  ShowResults();
  state.ResumeTiming();
}

void BM_MazePress(benchmark::State& state) {
  const Window window(state);
  const std::string side = std::to_string(state.range(0));
  Form1->Edit1->SetText(MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0))));
  Form1->Edit2->SetText(side);
  Form1->Edit3->SetText(side);
  for (auto _ : state) Press(state, *Form1->Button2, *Form1->Memo4);
}
BENCHMARK(BM_MazePress)->Arg(1000)->Arg(2000)->Unit(benchmark::kSecond)->UseRealTime();

// A million open cells in two long rows, or in two long columns: the time of a press must not
// depend on the length of the lines.
void BM_MazeShapePress(benchmark::State& state) {
  const Window window(state);
  const std::int64_t rows = state.range(0);
  const std::int64_t cols = state.range(1);
  Form1->Edit1->SetText(OpenMazeFile(rows * cols));
  Form1->Edit2->SetText(std::to_string(rows));
  Form1->Edit3->SetText(std::to_string(cols));
  for (auto _ : state) Press(state, *Form1->Button2, *Form1->Memo4);
}
BENCHMARK(BM_MazeShapePress)
    ->Args({2, 500'000})
    ->Args({500'000, 2})
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_ViewLargeFile(benchmark::State& state) {
  const Window window(state);
  Form1->Edit1->SetText(LargeTextFile());
  for (auto _ : state) Press(state, *Form1->Button1, *Form1->Memo1);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (50 << 20));
}
BENCHMARK(BM_ViewLargeFile)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ViewOneLineFile(benchmark::State& state) {
  const Window window(state);
  Form1->Edit1->SetText(OneLineFile());
  for (auto _ : state) Press(state, *Form1->Button1, *Form1->Memo1);
}
BENCHMARK(BM_ViewOneLineFile)->Unit(benchmark::kSecond)->UseRealTime();

// Shows the file in Memo1 and gives its widget.
MemoWidget& ViewInMemo1(const std::string& file) {
  Form1->Edit1->SetText(file);
  Form1->Button1->Click();
  ShowResults();
  return Form1->Memo1->Widget();
}

// Clicking into a memo that shows a 10 MB line, then scrolling a page down in it.
void BM_ClickAndScrollInOneLine(benchmark::State& state) {
  const Window window(state);
  MemoWidget& widget = ViewInMemo1(OneLineFile());
  for (auto _ : state) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
    QTest::keyClick(&widget, Qt::Key_PageDown);
    ShowChange(widget);
  }
}
BENCHMARK(BM_ClickAndScrollInOneLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// A keystroke at the start of a memo holding 20 MB, where the most of its text moves.
void BM_TypeIntoLargeMemo(benchmark::State& state) {
  const Window window(state);
  MemoWidget& widget = ViewInMemo1(TypingFile());
  widget.setFocus();
  widget.View().Select({0, 0});
  for (auto _ : state) {
    QTest::keyClick(&widget, Qt::Key_X);
    ShowChange(widget);
  }
  // The held text must have taken every keystroke.
  const auto typed = static_cast<std::uintmax_t>(state.iterations());
  if (Form1->Memo1->Text().size() != std::filesystem::file_size(TypingFile()) + typed) {
    state.SkipWithError("the memo lost a keystroke");
  }
}
BENCHMARK(BM_TypeIntoLargeMemo)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
