#pragma once

#include <string>
#include <string_view>

// A file of the fuzz target's own in the temporary directory, removed when it goes.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Replaces the content and closes the file again, so that no writer holds it when it is read.
  void Write(std::string_view content) const;

  const std::string& Path() const noexcept { return path_; }

 private:
  std::string path_;
};
