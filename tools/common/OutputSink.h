#pragma once

#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

// Where a tool's standard output goes: written through a buffer of the sink's own, for a
// std::ostream to write into, and every failed write noticed. The first failure is kept for
// the one line that reports it, and nothing more is written after it, so that a tool that
// checks Failed() can stop at once.
class OutputSink final : public std::streambuf {
 public:
  OutputSink();
  ~OutputSink() override;
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  bool Failed() const noexcept { return failure_.has_value(); }

  // Writes out what is buffered and closes standard output, which is where some file systems
  // report a write that failed; true when everything written has been handed on.
  bool Finish();

  // "cannot write to standard output: <the system's reason>", for a sink that failed.
  std::string FailureLine() const;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize count) override;
  int sync() override;

 private:
  bool Drain();
  bool WriteOut(std::string_view data);

  std::optional<std::string> failure_;
  std::vector<char> buffer_;
  bool finished_ = false;
};
