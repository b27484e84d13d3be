#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>

#include "FileDescriptor.h"
#include "MemoryToBeHad.h"

namespace {

// A small file of the system's, whole; empty when it cannot be read.
std::string SystemFile(const std::string& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  std::string text(4096, '\0');
  const ssize_t count = file.IsOpen() ? ::read(file.Get(), text.data(), text.size()) : -1;
  text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  return text;
}

std::optional<std::size_t> NumberAt(std::string_view text) {
  const std::size_t digits = text.find_first_of("0123456789");
  if (digits == std::string_view::npos) return std::nullopt;
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data() + digits, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  return value;
}

// Hands `each` the text's lines, until it answers true.
template <typename Each>
void EachLine(std::string_view text, Each each) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (each(text.substr(0, end))) return;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// The value of "Name:   123 kB" in /proc/meminfo, in bytes.
std::optional<std::size_t> MeminfoField(std::string_view meminfo, std::string_view name) {
  std::optional<std::size_t> value;
  EachLine(meminfo, [&](std::string_view line) {
    if (!line.starts_with(name) || line.substr(name.size(), 1) != ":") return false;
    if (const auto kilobytes = NumberAt(line.substr(name.size()))) value = *kilobytes * 1024;
    return true;
  });
  return value;
}

// The control groups of memory that the process is in, each with its ancestors: the least that
// any of their limits leaves. Version 2 keeps memory.max and memory.current in the group's own
// directory; version 1 memory.limit_in_bytes and memory.usage_in_bytes under its memory tree.
std::optional<std::size_t> LeftInControlGroups() {
  std::optional<std::size_t> least;
  EachLine(SystemFile("/proc/self/cgroup"), [&](std::string_view line) {
    // "0::/path" for version 2, "7:memory:/path" for version 1's memory tree.
    const std::size_t colon = line.find(':');
    const std::size_t secondColon = line.find(':', colon + 1);
    if (secondColon == std::string_view::npos) return false;
    const std::string_view controllers = line.substr(colon + 1, secondColon - colon - 1);
    const bool second = controllers.empty();
    if (!second && controllers != "memory") return false;
    const std::string root = second ? "/sys/fs/cgroup" : "/sys/fs/cgroup/memory";
    const std::string limitFile = second ? "/memory.max" : "/memory.limit_in_bytes";
    const std::string usageFile = second ? "/memory.current" : "/memory.usage_in_bytes";
    for (std::string path(line.substr(secondColon + 1));; path.erase(path.rfind('/'))) {
      const std::string directory = root + (path == "/" ? "" : path);
      if (const auto left = MemoryLeftUnderLimit(SystemFile(directory + limitFile),
                                                 SystemFile(directory + usageFile))) {
        least = std::min(least.value_or(*left), *left);
      }
      if (path.empty() || path == "/") break;
    }
    return false;
  });
  return least;
}

}  // namespace

std::optional<std::size_t> MemoryInMeminfo(std::string_view meminfo) {
  const auto available = MeminfoField(meminfo, "MemAvailable");
  if (!available) return std::nullopt;
  return *available + MeminfoField(meminfo, "SwapFree").value_or(0);
}

std::optional<std::size_t> MemoryLeftUnderLimit(std::string_view limit, std::string_view usage) {
  const auto most = NumberAt(limit);
  const auto used = NumberAt(usage);
  if (limit.starts_with("max") || !most || !used) return std::nullopt;
  return *most > *used ? *most - *used : 0;
}

std::optional<std::size_t> MemoryToBeHad() {
  const auto inMeminfo = MemoryInMeminfo(SystemFile("/proc/meminfo"));
  const auto inGroups = LeftInControlGroups();
  if (inMeminfo && inGroups) return std::min(*inMeminfo, *inGroups);
  return inMeminfo ? inMeminfo : inGroups;
}
