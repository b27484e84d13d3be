// The Windows programs as users get them: of the right kind, large-address-aware, stripped in a
// Release build, with the whole version resource and an icon that every Windows shows. Checks
// this build's programs and, where MAZE_X86_BUILD names a Release build of the 32-bit ones,
// those too.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tools/ProgramFileWin32.h"

namespace {

struct Program {
  std::string path;
  std::string name;  // without ".exe"
  WORD machine;
  WORD subsystem;
  bool stripped;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.path; }

std::vector<Program> ProgramsToCheck() {
#ifdef _WIN64
  constexpr WORD kThisMachine = IMAGE_FILE_MACHINE_AMD64;
#else
  constexpr WORD kThisMachine = IMAGE_FILE_MACHINE_I386;
#endif
  constexpr WORD kConsole = IMAGE_SUBSYSTEM_WINDOWS_CUI;
  constexpr WORD kWindow = IMAGE_SUBSYSTEM_WINDOWS_GUI;
  std::vector<Program> programs = {
      {MAZE_SOLVE_PROGRAM, "maze-solve", kThisMachine, kConsole, MAZE_STRIPPED},
      {MAZE_GEN_PROGRAM, "maze-gen", kThisMachine, kConsole, MAZE_STRIPPED},
#ifdef MAZE_PROGRAM
      {MAZE_PROGRAM, "maze", kThisMachine, kWindow, MAZE_STRIPPED},
#endif
  };
#ifdef MAZE_X86_BUILD
  const auto addX86 = [&programs](const std::string& folder, const std::string& name,
                                  WORD subsystem) {
    const std::string path = std::string(MAZE_X86_BUILD) + "/" + folder + "/" + name + ".exe";
    programs.push_back({path, name, IMAGE_FILE_MACHINE_I386, subsystem, true});
  };
  addX86("tools/maze-solve", "maze-solve", kConsole);
  addX86("tools/maze-gen", "maze-gen", kConsole);
  addX86("app", "maze", kWindow);
#endif
  return programs;
}

std::string TestName(const testing::TestParamInfo<Program>& info) {
  std::string name =
      info.param.name + (info.param.machine == IMAGE_FILE_MACHINE_I386 ? "_x86" : "_x64");
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

// The licence's line that names the year and the holder.
std::string CopyrightLine() {
  std::ifstream licence(MAZE_LICENSE_FILE);
  std::string line;
  while (std::getline(licence, line)) {
    if (line.rfind("Copyright ", 0) == 0) return line;
  }
  return "";
}

// "1.0" as the version resource's four numbers: "1.0.0.0".
std::string FourPartVersion(std::string version) {
  for (auto dots = std::count(version.begin(), version.end(), '.'); dots < 3; ++dots) {
    version += ".0";
  }
  return version;
}

class ProgramFile : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    if (GetParam().machine == IMAGE_FILE_MACHINE_I386 &&
        ::GetFileAttributesA(GetParam().path.c_str()) == INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << GetParam().path << " is not built";
    }
  }
};

TEST_P(ProgramFile, IsForItsMachineAndSubsystem) {
  const auto headers = ReadProgramHeaders(GetParam().path);
  ASSERT_TRUE(headers.has_value());
  EXPECT_EQ(headers->machine, GetParam().machine);
  // The system gives a console to a console program only.
  EXPECT_EQ(headers->subsystem, GetParam().subsystem);
}

// A 32-bit program gets 4 GB of address space on 64-bit Windows only when its header says so.
TEST_P(ProgramFile, IsLargeAddressAware) {
  const auto headers = ReadProgramHeaders(GetParam().path);
  ASSERT_TRUE(headers.has_value());
  EXPECT_TRUE(headers->characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE);
}

TEST_P(ProgramFile, CarriesSymbolsAndDebugSectionsOnlyOutsideARelease) {
  const auto headers = ReadProgramHeaders(GetParam().path);
  ASSERT_TRUE(headers.has_value());
  std::vector<std::string> debugSections;
  for (const std::string& name : headers->sectionNames) {
    // Long names such as .debug_info stand as "/" and a place in the symbol table's strings.
    if (name.rfind(".debug", 0) == 0 || name.rfind("/", 0) == 0) debugSections.push_back(name);
  }
  if (GetParam().stripped) {
    EXPECT_EQ(headers->symbolCount, 0u);
    EXPECT_EQ(headers->symbolTableOffset, 0u);
    EXPECT_EQ(debugSections, std::vector<std::string>{});
  } else {
    EXPECT_GT(headers->symbolCount, 0u);
  }
}

TEST_P(ProgramFile, HasTheWholeVersionResource) {
  const std::string& name = GetParam().name;
  const std::string copyright = CopyrightLine();
  ASSERT_NE(copyright, "") << "no copyright line in " << MAZE_LICENSE_FILE;
  const std::tuple<std::string, std::string> expected[] = {
      {"CompanyName", "The Maze authors"},
      {"LegalCopyright", copyright},
      {"ProductName", "Maze"},
      {"FileVersion", MAZE_VERSION},
      {"ProductVersion", MAZE_VERSION},
      {"InternalName", name},
      {"OriginalFilename", name + ".exe"},
  };
  for (const auto& [field, value] : expected) {
    EXPECT_EQ(VersionText(GetParam().path, field), value) << field;
  }
  // What Explorer and Task Manager show for the program: its name, then what it does.
  const std::string description = VersionText(GetParam().path, "FileDescription");
  EXPECT_EQ(description.rfind(name + ": ", 0), 0u) << description;
  EXPECT_GT(description.size(), name.size() + 2) << description;
  EXPECT_EQ(FixedFileVersion(GetParam().path), FourPartVersion(MAZE_VERSION));
}

// Bitmaps up to 64 pixels, which every Windows draws; a PNG only at 256, which Windows draws
// from Vista on and which would otherwise take a quarter of a megabyte.
TEST_P(ProgramFile, HasAnIconOfBitmapsOfEverySizeAndAPngOfTheLargest) {
  struct Expected {
    int size;
    bool isPng;
  };
  const Expected expected[] = {{16, false}, {20, false}, {24, false}, {32, false},
                               {40, false}, {48, false}, {64, false}, {256, true}};
  const std::vector<IconFrame> frames = MainIconFrames(GetParam().path);
  std::ostringstream sizes;
  for (const IconFrame& frame : frames) sizes << ' ' << frame.width << (frame.isPng ? " PNG" : "");
  ASSERT_EQ(frames.size(), std::size(expected)) << "the frames:" << sizes.str();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const IconFrame& frame = frames[i];
    const int size = expected[i].size;
    SCOPED_TRACE(size);
    EXPECT_EQ(frame.width, size);
    EXPECT_EQ(frame.height, size);
    EXPECT_EQ(frame.bitCount, 32);  // with an alpha channel
    EXPECT_EQ(frame.isPng, expected[i].isPng);
    EXPECT_EQ(frame.dataWidth, size);
    // A bitmap's height counts its colours and its mask.
    EXPECT_EQ(frame.dataHeight, frame.isPng ? size : 2 * size);
    EXPECT_EQ(frame.dataBitCount, 32);
    EXPECT_TRUE(frame.systemDrawsIt);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramFile, testing::ValuesIn(ProgramsToCheck()), TestName);

}  // namespace
