// The Windows programs carry the project's version and the application icon.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A text of the program's version resource, as the system reads it; empty when missing.
std::string VersionText(const std::string& program, const std::string& name) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
  if (size == 0) return "";
  std::vector<char> info(size);
  if (!::GetFileVersionInfoA(program.c_str(), 0, size, info.data())) return "";
  char* value = nullptr;
  UINT length = 0;
  const std::string path = "\\StringFileInfo\\040904B0\\" + name;
  if (!::VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      length == 0) {
    return "";
  }
  return std::string(value, length - 1);  // the length counts the closing NUL
}

bool HasMainIcon(const std::string& program) {
  const HMODULE module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return false;
  const bool found = ::FindResourceA(module, "MAINICON", RT_GROUP_ICON) != nullptr;
  ::FreeLibrary(module);
  return found;
}

TEST(ProgramResources, EveryProgramHasTheVersionAndTheIcon) {
  for (const auto& [program, fileName] : {std::pair{MAZE_SOLVE_PROGRAM, "maze-solve.exe"},
                                          std::pair{MAZE_GEN_PROGRAM, "maze-gen.exe"}}) {
    EXPECT_EQ(VersionText(program, "FileVersion"), MAZE_VERSION) << program;
    EXPECT_EQ(VersionText(program, "ProductVersion"), MAZE_VERSION) << program;
    EXPECT_EQ(VersionText(program, "OriginalFilename"), fileName) << program;
    EXPECT_TRUE(HasMainIcon(program)) << program;
  }
}

}  // namespace
