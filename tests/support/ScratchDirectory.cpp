/*
 * Makes and removes uniquely named scratch directories under the system temporary directory,
 * writes and reads whole files in binary, and switches the current directory for a scope,
 * restoring it on destruction.
 */
#include "ScratchDirectory.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() {
  // Making a directory fails when the name is taken, so a directory made is the test's own.
  std::random_device seed;
  std::mt19937_64 random(seed());
  // Up to 100 random names are tried before giving up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("maze-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a scratch directory in " +
                           std::filesystem::temp_directory_path().string());
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // Errors are swallowed so that the destructor cannot throw.
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(std::string_view name, std::string_view content) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // The stream's state is checked after the write, so a failure to open and a failure to write
  // both throw.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

CurrentDirectory::CurrentDirectory(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

CurrentDirectory::~CurrentDirectory() {
  std::error_code ignored;
  // Restoring is best effort: a failure leaves the current directory as it is and throws nothing.
  std::filesystem::current_path(previous_, ignored);
}
