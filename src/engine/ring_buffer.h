#pragma once
// A first-in, first-out queue over one buffer that only grows: once it has
// held its most, pushing and popping allocate nothing (a deque allocates
// and frees a block each time its ends cross one).

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace zintara::engine {

template <class T>
class RingBuffer {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  void clear() { first_ = size_ = 0; }

  // The capacity is a power of two, so wrapping is a mask, not a division.
  T& operator[](std::size_t i) { return items_[(first_ + i) & mask_]; }
  const T& operator[](std::size_t i) const { return items_[(first_ + i) & mask_]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void push_back(const T& value) {
    if (size_ == items_.size()) grow();
    items_[(first_ + size_) & mask_] = value;
    ++size_;
  }
  void pop_front() {
    first_ = (first_ + 1) & mask_;
    if (--size_ == 0) first_ = 0;
  }

  // Visits every item, oldest first, as the buffer's (at most two) runs.
  template <class F>
  void for_each(F&& visit) {
    const std::size_t tail = std::min(size_, items_.size() - first_);
    T* data = items_.data();
    for (std::size_t i = first_; i < first_ + tail; ++i) visit(data[i]);
    for (std::size_t i = 0; i < size_ - tail; ++i) visit(data[i]);
  }

  // Oldest first.
  template <class Self>
  class Iterator {
   public:
    Iterator(Self* ring, std::size_t i) : ring_(ring), i_(i) {}
    decltype(auto) operator*() const { return (*ring_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return i_ != other.i_; }

   private:
    Self* ring_;
    std::size_t i_;
  };
  Iterator<RingBuffer> begin() { return {this, 0}; }
  Iterator<RingBuffer> end() { return {this, size_}; }
  Iterator<const RingBuffer> begin() const { return {this, 0}; }
  Iterator<const RingBuffer> end() const { return {this, size_}; }

 private:
  void grow() {
    std::vector<T> bigger(items_.empty() ? 16 : 2 * items_.size());
    for (std::size_t i = 0; i < size_; ++i) bigger[i] = (*this)[i];
    items_ = std::move(bigger);
    mask_ = items_.size() - 1;
    first_ = 0;
  }

  std::vector<T> items_;
  std::size_t mask_ = 0;
  std::size_t first_ = 0, size_ = 0;
};

}  // namespace zintara::engine
