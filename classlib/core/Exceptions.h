#pragma once

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <utility>

// The base of every error the class library raises. A command reports failure only by raising
// one of these; the application object shows its message in the error box.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

  // The class's own name, as tools that report errors by class print it.
  virtual std::string_view ClassName() const noexcept { return "Exception"; }

 private:
  std::string message_;
};

// Every library error class is an Exception with its own name and nothing more.
#define DECLARE_LIBRARY_EXCEPTION(Name)                                    \
  class Name : public Exception {                                          \
   public:                                                                 \
    using Exception::Exception;                                            \
    std::string_view ClassName() const noexcept override { return #Name; } \
  }

DECLARE_LIBRARY_EXCEPTION(EConvertError);
DECLARE_LIBRARY_EXCEPTION(EStringListError);
DECLARE_LIBRARY_EXCEPTION(EInvalidOperation);
DECLARE_LIBRARY_EXCEPTION(EOutOfMemory);
DECLARE_LIBRARY_EXCEPTION(EExternalException);
DECLARE_LIBRARY_EXCEPTION(ERangeError);
// The silent exception: it ends a command without an error box.
DECLARE_LIBRARY_EXCEPTION(EAbort);

#undef DECLARE_LIBRARY_EXCEPTION

// A file that cannot be opened for reading. The message is what the error box shows; the
// cause says why, in the code page like the message, for tools that tell more than the box.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(std::string message, std::string cause = {})
      : Exception(std::move(message)), cause_(std::move(cause)) {}

  std::string_view ClassName() const noexcept override { return "EFOpenError"; }
  const std::string& Cause() const noexcept { return cause_; }

 private:
  std::string cause_;
};

// Runs `work`, reporting running out of memory as the library's own error, not the allocator's.
template <typename Work>
decltype(auto) ReportingOutOfMemory(Work&& work) {
  try {
    return std::forward<Work>(work)();
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Out of memory");
  }
}
