#pragma once

#include <string_view>
#include <utility>

// POSIX file descriptors for the platform's own files: one owned, and writing all of a text.

// Owns an open file descriptor and closes it when it goes, however that comes about.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() { Reset(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const noexcept { return fd_; }
  bool IsOpen() const noexcept { return fd_ >= 0; }

  // Closes the descriptor now; the system's error when closing reported one, else 0.
  int Close() noexcept;

 private:
  void Reset() noexcept;

  int fd_;
};

// Writes the whole text, going on after an interruption or a short write, and waiting for
// room when someone made the descriptor non-blocking; the system's error when a write
// failed, else 0.
int WriteAll(int fd, std::string_view data) noexcept;
