#include "ItemReader.h"

namespace {

// The first quote from `at` on that is not one of a pair, or `end` when there is none.
char* ClosingQuote(char* at, char* end) noexcept {
  while (at != end) {
    if (*at != '"') {
      ++at;
    } else if (at + 1 != end && at[1] == '"') {
      at += 2;
    } else {
      return at;
    }
  }
  return end;
}

}  // namespace

ItemReader::Taken ItemReader::TakeQuoted(char* quote, char* end) noexcept {
  char* const item = quote;  // written from where its opening quote stands
  char* read = quote + 1;
  char* const closing = ClosingQuote(read, end);
  const bool closed = closing != end;
  // Without a closing quote the item is the rest of the text less its last character.
  char* const stop = closed ? closing : end - 1;
  char* write = item;
  while (read < stop) {
    if (*read == '"') ++read;  // the first of a pair
    if (read < stop) *write++ = *read++;
  }
  return {{item, static_cast<std::size_t>(write - item)}, closed ? closing + 1 : end};
}
