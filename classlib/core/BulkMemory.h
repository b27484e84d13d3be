#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

// Memory for a run's big arrays: a file's text, the grids, the trail. A large block is taken
// from the system by itself, given back whole, and asked for huge pages where the system has
// them, so that it costs a few faults instead of one for every 4 KiB the run touches. A small
// block, or one on a system without huge pages, is ordinary memory.

// Raises std::bad_alloc when the memory cannot be had. The contents are undefined.
void* AllocateBulk(std::size_t bytes);

// Gives back a block from AllocateBulk with the same size.
void ReleaseBulk(void* block, std::size_t bytes) noexcept;

// A large block from the heap, such as a long string's, that is about to be filled: where the
// system has huge pages, they are asked for the part of it that whole ones cover.
void AdviseHugePages(void* block, std::size_t bytes) noexcept;

// Makes room in `text` for `size` characters, asking for huge pages for a large one.
template <typename Text>
void ReserveInBulk(Text& text, std::size_t size) {
  if (size <= text.capacity()) return;
  text.reserve(size);
  AdviseHugePages(text.data(), text.capacity());
}

// Below this a block comes from the heap: taking it from the system by itself would gain nothing.
inline constexpr std::size_t kSmallestBlockOfItsOwn = std::size_t{1} << 20;

// The platform's side of AllocateBulk and ReleaseBulk, for blocks of kSmallestBlockOfItsOwn bytes
// or more: whether the system has that much memory to give now, which is asked first, and a
// block taken from the system by itself, nullptr when it cannot be had.
bool SystemCanGive(std::size_t bytes);
void* MapBulk(std::size_t bytes) noexcept;
void UnmapBulk(void* block, std::size_t bytes) noexcept;

// A hint that the element `offset` places from `block` is about to be read, so that memory
// can start fetching it. Worked out as a number, not a pointer: it may lie outside the block,
// where the hint does nothing.
template <typename T>
inline void PrefetchForReading(const T* block, std::ptrdiff_t offset) noexcept {
  const std::uintptr_t address =
      reinterpret_cast<std::uintptr_t>(block) + static_cast<std::uintptr_t>(offset) * sizeof(T);
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(reinterpret_cast<const void*>(address));
#else
  static_cast<void>(address);  // compilers without the hint go without it
#endif
}

// An array of `count` elements in bulk memory, the elements left undefined: whoever builds one
// fills it. For plain data only, which needs no constructor or destructor.
template <typename T>
class BulkArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  BulkArray() noexcept = default;

  // Raises std::bad_alloc when the memory cannot be had, also when the byte count would
  // overflow.
  explicit BulkArray(std::size_t count)
      : data_(static_cast<T*>(AllocateBulk(BytesFor(count)))), count_(count) {}

  BulkArray(BulkArray&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  BulkArray& operator=(BulkArray&& other) noexcept {
    BulkArray(std::move(other)).Swap(*this);
    return *this;
  }
  ~BulkArray() {
    if (data_ != nullptr) ReleaseBulk(data_, count_ * sizeof(T));
  }

  T* Data() noexcept { return data_; }
  const T* Data() const noexcept { return data_; }
  std::size_t Count() const noexcept { return count_; }

  T& operator[](std::size_t index) noexcept { return data_[index]; }
  const T& operator[](std::size_t index) const noexcept { return data_[index]; }

  void Swap(BulkArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(count_, other.count_);
  }

 private:
  static std::size_t BytesFor(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return count * sizeof(T);
  }

  T* data_ = nullptr;
  std::size_t count_ = 0;
};
