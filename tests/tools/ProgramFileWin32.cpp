/*
 * Reads a Windows program file in two ways: its headers and section table straight from the bytes
 * through ReadAt, and its version resource and MAINICON icon group through the system's version
 * and resource calls. ReadProgramHeaders follows e_lfanew to the signature and file header, then
 * finds the subsystem and section table by offsets from the optional header. VersionText and
 * FixedFileVersion each fetch the whole version block again through VersionInfo. MainIconFrames
 * loads the program as a data module, reads its icon directory and then each frame's own bytes,
 * and asks the system to build an icon from each frame.
 */
#include "tests/tools/ProgramFileWin32.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <type_traits>
#include <utility>

namespace {

// Reads a value of `T` at `offset` in the file; false when the file ends before it.
template <typename T>
bool ReadAt(std::ifstream& file, std::streamoff offset, T& value) {
  file.seekg(offset);
  file.read(reinterpret_cast<char*>(&value), sizeof value);
  // A short read sets failbit, and the later seekg and read calls in this function do not clear
  // it, so every later ReadAt on the same stream also fails.
  return static_cast<bool>(file);
}

// The version resource of a program as one block; empty when it has none.
std::vector<char> VersionInfo(const std::string& program) {
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(program.c_str(), &ignored);
  // Zero when the file cannot be read or has no version resource, so callers get an empty block
  // rather than an error.
  if (size == 0) return {};
  std::vector<char> info(size);
  if (!::GetFileVersionInfoA(program.c_str(), 0, size, info.data())) return {};
  return info;
}

// Frees the data module on scope exit; ResourceBytes hands out pointers into that module, so they
// must not be used after it is released.
struct ModuleRelease {
  void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleRelease>;

struct IconRelease {
  void operator()(HICON icon) const { ::DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconRelease>;

// A resource's bytes, which stay as long as the module is loaded; empty when missing.
std::pair<const BYTE*, DWORD> ResourceBytes(HMODULE module, LPCSTR name, LPCSTR type) {
  const HRSRC found = ::FindResourceA(module, name, type);
  if (found == nullptr) return {nullptr, 0};
  const HGLOBAL loaded = ::LoadResource(module, found);
  if (loaded == nullptr) return {nullptr, 0};
  return {static_cast<const BYTE*>(::LockResource(loaded)), ::SizeofResource(module, found)};
}

// An icon directory as a program's resources hold it: the file's, with a resource number in
// place of each image's offset.
#pragma pack(push, 2)
struct GroupIconHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
// Packed to 2 so each entry takes 14 bytes (4 one-byte fields, 2+2, 4, 2), as the resource stores
// them; natural alignment would pad it to 16 and misread every entry after the first.
struct GroupIconEntry {
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD size;
  WORD id;
};
#pragma pack(pop)

constexpr std::array<BYTE, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t BigEndian32(const BYTE* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Fills in what the frame's own data says about it.
void ReadFrameData(const BYTE* data, DWORD size, IconFrame& frame) {
  // 33 bytes cover the 8-byte signature, the IHDR length and type (8) and its 13 data bytes plus
  // CRC (4), so offsets 16, 20, 24 and 25 are inside the data; e.g. colour type 6 at depth 8 gives
  // 8 × 4 = 32 bits.
  frame.isPng = size >= 33 && std::memcmp(data, kPngSignature.data(), kPngSignature.size()) == 0;
  if (frame.isPng) {  // the IHDR chunk comes first: width, height, bit depth, colour type
    frame.dataWidth = static_cast<int>(BigEndian32(data + 16));
    frame.dataHeight = static_cast<int>(BigEndian32(data + 20));
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    const BYTE colourType = data[25];
    frame.dataBitCount = colourType < 7 ? data[24] * channels[colourType] : 0;
    return;
  }
  BITMAPINFOHEADER header{};
  if (size < sizeof header) return;
  std::memcpy(&header, data, sizeof header);
  // Only the 40-byte BITMAPINFOHEADER is accepted; any other header size leaves the data fields at
  // 0.
  if (header.biSize != sizeof header) return;
  frame.dataWidth = header.biWidth;
  frame.dataHeight = header.biHeight;
  frame.dataBitCount = header.biBitCount;
}

}  // namespace

std::optional<ProgramHeaders> ReadProgramHeaders(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  DWORD signature = 0;
  IMAGE_FILE_HEADER header{};
  // The checks run in order and stop at the first failure, since each later read uses e_lfanew
  // from the DOS header.
  if (!ReadAt(file, 0, dos) || dos.e_magic != IMAGE_DOS_SIGNATURE ||
      !ReadAt(file, dos.e_lfanew, signature) || signature != IMAGE_NT_SIGNATURE ||
      !ReadAt(file, dos.e_lfanew + sizeof signature, header)) {
    return std::nullopt;
  }
  const std::streamoff optionalHeader = dos.e_lfanew + sizeof signature + sizeof header;
  ProgramHeaders headers;
  headers.machine = header.Machine;
  headers.characteristics = header.Characteristics;
  headers.symbolTableOffset = header.PointerToSymbolTable;
  headers.symbolCount = header.NumberOfSymbols;
  // At the same place in the 32-bit and the 64-bit optional header.
  if (!ReadAt(file, optionalHeader + 68, headers.subsystem)) return std::nullopt;
  for (WORD i = 0; i < header.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section{};
    // Section headers follow the optional header, whose size is taken from the file header rather
    // than assumed, at 40 bytes each.
    if (!ReadAt(file, optionalHeader + header.SizeOfOptionalHeader + i * sizeof section, section)) {
      return std::nullopt;
    }
    const char* name = reinterpret_cast<const char*>(section.Name);
    // An eight-character name fills the field with no closing NUL, so strnlen bounds it.
    headers.sectionNames.emplace_back(name, strnlen(name, sizeof section.Name));
  }
  return headers;
}

std::string VersionText(const std::string& program, const std::string& name) {
  std::vector<char> info = VersionInfo(program);
  if (info.empty()) return "";
  char* value = nullptr;
  UINT length = 0;
  const std::string path = "\\StringFileInfo\\040904B0\\" + name;
  if (!::VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
      length == 0) {
    return "";
  }
  return std::string(value, length - 1);  // the length counts the closing NUL
}

std::string FixedFileVersion(const std::string& program) {
  std::vector<char> info = VersionInfo(program);
  if (info.empty()) return "";
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (!::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) ||
      length < sizeof *fixed || fixed->dwSignature != VS_FFI_SIGNATURE) {
    return "";
  }
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
         std::to_string(LOWORD(fixed->dwFileVersionLS));
}

std::vector<IconFrame> MainIconFrames(const std::string& program) {
  const DataModule module(::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!module) return {};
  const auto [group, groupSize] = ResourceBytes(module.get(), "MAINICON", RT_GROUP_ICON);
  GroupIconHeader header{};
  if (group == nullptr || groupSize < sizeof header) return {};
  std::memcpy(&header, group, sizeof header);
  // Checks that all count entries fit in the resource before the loop copies them; e.g. 8 entries
  // need 6 + 8 × 14 = 118 bytes.
  if (groupSize < sizeof header + header.count * sizeof(GroupIconEntry)) return {};

  std::vector<IconFrame> frames;
  for (WORD i = 0; i < header.count; ++i) {
    GroupIconEntry entry{};
    std::memcpy(&entry, group + sizeof header + i * sizeof entry, sizeof entry);
    IconFrame frame;
    // The directory stores sizes in one byte, so 0 stands for 256.
    frame.width = entry.width == 0 ? 256 : entry.width;
    frame.height = entry.height == 0 ? 256 : entry.height;
    frame.bitCount = entry.bitCount;
    const auto [data, size] = ResourceBytes(module.get(), MAKEINTRESOURCEA(entry.id), RT_ICON);
    if (data != nullptr) {
      ReadFrameData(data, size, frame);
      // The icon is destroyed as soon as it leaves scope; only whether the system could make one
      // is kept.
      const Icon icon(::CreateIconFromResourceEx(const_cast<BYTE*>(data), size, TRUE, 0x00030000,
                                                 frame.width, frame.height, LR_DEFAULTCOLOR));
      frame.systemDrawsIt = icon != nullptr;
    }
    frames.push_back(frame);
  }
  return frames;
}
