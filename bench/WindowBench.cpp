// The window as the user meets it: from a click until the shown window has painted what the
// command wrote, and from a keystroke or click in a memo until the memo has painted the result. Runs
// on Qt's offscreen platform unless another one is asked for; bench/run also runs it on a
// virtual X display with the real xcb platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Places from the start to the end of the memo's text, the same for every run.
std::size_t SomePlace(const MemoWidget& widget, std::uint64_t& seed) {
  seed = seed * 6364136223846793005u + 1442695040888963407u;
  return static_cast<std::size_t>((seed >> 33) % (widget.View().Text().size() + 1));
}

// A keystroke at a place anywhere in a memo, until the memo has painted it: in a memo of 20 MB
// in lines (arg 0), and in a memo of one 10 MB line (arg 1).
void BM_TypeAnywhere(benchmark::State& state) {
  const Window window(state);
  MemoWidget& widget = ViewInMemo1(state.range(0) == 0 ? TypingFile() : OneLineFile());
  const std::size_t before = widget.View().Text().size();
  widget.setFocus();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t place = SomePlace(widget, seed);
    widget.View().Select({place, place});
    widget.View().ShowPosition(place);
    ShowChange(widget);
    state.ResumeTiming();
    QTest::keyClick(&widget, Qt::Key_X);
    ShowChange(widget);
  }
  if (widget.View().Text().size() != before + static_cast<std::size_t>(state.iterations())) {
    state.SkipWithError("the memo lost a keystroke");
  }
}
BENCHMARK(BM_TypeAnywhere)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keys that move the cursor through a 10 MB line, each until the memo has painted: Right,
// Down, PageDown, and Ctrl+End the first time after the line is shown, when the line's rows are
// not known yet.
void BM_MoveInOneLine(benchmark::State& state) {
  const Window window(state);
  MemoWidget& widget = ViewInMemo1(OneLineFile());
  widget.setFocus();
  const bool toTheEnd = state.range(0) == 3;
  const Qt::Key key = std::array{Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}[state.range(0)];
  for (auto _ : state) {
    if (toTheEnd) {
      state.PauseTiming();
      // The line shown afresh, its rows forgotten.
      const std::string line(widget.View().Text());
      Form1->Memo1->SetText("");
      Form1->Memo1->SetText(line);
      ShowChange(widget);
      state.ResumeTiming();
    }
    QTest::keyClick(&widget, key, toTheEnd ? Qt::ControlModifier : Qt::NoModifier);
    ShowChange(widget);
  }
  state.SetLabel(std::array{"Right", "Down", "PageDown", "Ctrl+End"}[state.range(0)]);
}
BENCHMARK(BM_MoveInOneLine)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pasting a 10 MB line, from the clipboard as another program would have put it there, into an
// empty memo (arg 0) and into the middle of a memo that holds a 10 MB line (arg 1).
void BM_PasteOneLine(benchmark::State& state) {
  const Window window(state);
  const std::string line = [] {
    std::ifstream in(OneLineFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  QGuiApplication::clipboard()->setText(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  MemoWidget& widget = Form1->Memo1->Widget();
  widget.setFocus();
  for (auto _ : state) {
    state.PauseTiming();
    Form1->Memo1->SetText(state.range(0) == 0 ? std::string() : line);
    widget.View().Select({line.size() / 2, line.size() / 2});
    ShowChange(widget);
    state.ResumeTiming();
    QTest::keyClick(&widget, Qt::Key_V, Qt::ControlModifier);
    ShowChange(widget);
  }
  const std::size_t expected = state.range(0) == 0 ? line.size() : 2 * line.size();
  if (widget.View().Text().size() != expected) state.SkipWithError("the paste went wrong");
}
BENCHMARK(BM_PasteOneLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
