/*
 * Buffers a tool's standard output in a buffer of its own and hands it on through
 * WriteToStandardOutput, keeping the first failure reported by that call or by closing.
 */
#include "OutputSink.h"

#include <cstring>

#include "classlib/core/StandardStreams.h"

namespace {

constexpr std::size_t kBufferSize = std::size_t{1} << 16;

}  // namespace

OutputSink::OutputSink() {
  buffer_.resize(kBufferSize);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputSink::~OutputSink() {
  // An unfinished sink still hands on what it buffered, but nothing reports a failure here.
  if (!finished_) Drain();
}

bool OutputSink::WriteOut(std::string_view data) {
  // Once a failure is kept, nothing more is written and the first reason stays.
  if (!failure_) failure_ = WriteToStandardOutput(data);
  return !failure_;
}

bool OutputSink::Drain() {
  const bool written = WriteOut({pbase(), static_cast<std::size_t>(pptr() - pbase())});
  // The put area is reset even when the write failed, so buffered bytes are dropped rather than
  // retried.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

OutputSink::int_type OutputSink::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // An EOF only drains; not_eof tells the stream that this succeeded.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputSink::xsputn(const char* data, std::streamsize count) {
  if (Failed()) return 0;
  const auto size = static_cast<std::size_t>(count);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), data, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // A piece larger than the room left goes straight through after what is buffered.
  return Drain() && WriteOut({data, size}) ? count : 0;
}

int OutputSink::sync() { return Drain() ? 0 : -1; }

bool OutputSink::Finish() {
  Drain();
  finished_ = true;
  auto closing = CloseStandardOutput();
  // A failure on closing counts only when no write failed before it.
  if (!failure_) failure_ = std::move(closing);
  return !Failed();
}

std::string OutputSink::FailureLine() const {
  return "cannot write to standard output: " + failure_.value_or("");
}
