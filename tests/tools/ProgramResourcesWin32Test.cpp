// The Windows programs carry the project's version and the application icon.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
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

// The subsystem the program's header names: the system gives a console to a console program
// only. 0 when the file cannot be read as a program.
std::uint16_t Subsystem(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  const auto read = [&file](std::streamoff offset, auto& value) {
    file.seekg(offset);
    file.read(reinterpret_cast<char*>(&value), sizeof value);
  };
  std::uint32_t header = 0;
  read(0x3C, header);
  std::uint16_t subsystem = 0;
  // After the signature (4 bytes) and the file header (20), at 68 in the optional header.
  read(static_cast<std::streamoff>(header) + 4 + 20 + 68, subsystem);
  return file ? subsystem : 0;
}

struct Program {
  const char* path;
  const char* fileName;
  std::uint16_t subsystem;
};

const Program kPrograms[] = {
    {MAZE_SOLVE_PROGRAM, "maze-solve.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI},
    {MAZE_GEN_PROGRAM, "maze-gen.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI},
#ifdef MAZE_PROGRAM
    {MAZE_PROGRAM, "maze.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI},
#endif
};

TEST(ProgramResources, EveryProgramIsOfItsSubsystem) {
  for (const Program& program : kPrograms) {
    EXPECT_EQ(Subsystem(program.path), program.subsystem) << program.path;
  }
}

TEST(ProgramResources, EveryProgramHasTheVersionAndTheIcon) {
  for (const auto& [program, fileName, subsystem] : kPrograms) {
    EXPECT_EQ(VersionText(program, "FileVersion"), MAZE_VERSION) << program;
    EXPECT_EQ(VersionText(program, "ProductVersion"), MAZE_VERSION) << program;
    EXPECT_EQ(VersionText(program, "OriginalFilename"), fileName) << program;
    EXPECT_TRUE(HasMainIcon(program)) << program;
  }
}

}  // namespace
