#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh directory of the test's own, removed with everything in it when the test ends.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const noexcept { return path_; }

  // Writes `content` byte for byte into the file `name` in the directory; gives its path.
  std::string Write(std::string_view name, std::string_view content) const;

 private:
  std::filesystem::path path_;
};

// A file's bytes, whole; empty when it cannot be read.
std::string Slurp(const std::filesystem::path& file);

// Makes a directory the current one for as long as it lives.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::filesystem::path& path);
  ~CurrentDirectory();
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};
