// What a Windows program file tells about itself: its headers as the file holds them, and its
// version and icon as the system reads them. Reads 32-bit and 64-bit programs alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ProgramHeaders {
  std::uint16_t machine = 0;          // IMAGE_FILE_MACHINE_...
  std::uint16_t characteristics = 0;  // IMAGE_FILE_...
  std::uint32_t symbolTableOffset = 0;
  std::uint32_t symbolCount = 0;
  std::uint16_t subsystem = 0;  // IMAGE_SUBSYSTEM_...
  // Section names as the file spells them: a name longer than eight characters, as the
  // debug sections have, stands as "/" and its place in the symbol table's strings.
  std::vector<std::string> sectionNames;
};

// Empty when the file cannot be read or is no Windows program.
std::optional<ProgramHeaders> ReadProgramHeaders(const std::string& program);

// A text of the version resource's US English strings; empty when missing.
std::string VersionText(const std::string& program, const std::string& name);

// The fixed version numbers (FILEVERSION) as "1.2.3.4"; empty when missing.
std::string FixedFileVersion(const std::string& program);

struct IconFrame {
  int width = 0;  // as the icon's directory lists it, 256 for its 0
  int height = 0;
  int bitCount = 0;
  bool isPng = false;
  // What the frame's own data says: a bitmap's width and doubled height (its colours and then
  // its mask) and bit count, or a PNG's width and height.
  int dataWidth = 0;
  int dataHeight = 0;
  int dataBitCount = 0;
  bool systemDrawsIt = false;  // CreateIconFromResourceEx makes an icon of it
};

// The frames of the icon named MAINICON, in the directory's order; empty when missing.
std::vector<IconFrame> MainIconFrames(const std::string& program);
