// A press of each button as the user sees it: from the click until the memos' widgets show
// what the command wrote. Runs on Qt's offscreen platform unless another one is asked for.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <fstream>
#include <string>

#include "BenchMazes.h"
#include "Unit1.h"

namespace {

// A text file of about 50 MB in lines of a few words, written once.
const std::string& LargeTextFile() {
  static const std::string path = [] {
    const std::string name = std::string(MAZE_BENCH_DATA_DIR) + "/text-50mb.txt";
    std::ofstream out(name, std::ios::binary);
    const std::string line = "the search steps in eight directions from the start cell\r\n";
    for (std::size_t written = 0; written < 50u << 20; written += line.size()) out << line;
    return name;
  }();
  return path;
}

// The main window as the program makes it, with errors counted as failures of the benchmark.
class Window {
 public:
  explicit Window(benchmark::State& state) {
    application_.SetErrorBoxPresenter(
        [&state](const ErrorBox& box) { state.SkipWithError(box.text.c_str()); });
    application_.CreateForm(Form1);
  }

 private:
  TApplication application_;
};

void Press(TButton& button, TMemo& resetMemo) {
  button.Click();
  QApplication::processEvents();  // the widgets catch up once the command is over
  resetMemo.SetText("reset");     // so that the next press changes every memo again
  QApplication::processEvents();
}

void BM_MazePress(benchmark::State& state) {
  const Window window(state);
  const std::string side = std::to_string(state.range(0));
  Form1->Edit1->SetText(MazeFile(MazeKind::RandomWalls, static_cast<std::int32_t>(state.range(0))));
  Form1->Edit2->SetText(side);
  Form1->Edit3->SetText(side);
  for (auto _ : state) Press(*Form1->Button2, *Form1->Memo4);
}
BENCHMARK(BM_MazePress)->Arg(1000)->Arg(2000)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ViewLargeFile(benchmark::State& state) {
  const Window window(state);
  Form1->Edit1->SetText(LargeTextFile());
  for (auto _ : state) Press(*Form1->Button1, *Form1->Memo1);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (50 << 20));
}
BENCHMARK(BM_ViewLargeFile)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
