#pragma once
// An int that is never stored as one plain word, so a memory scanner cannot
// find the score by its value. The value is split into random parts that sum
// to it (mod 2^32), one per slot, each XORed with a per-instance random key;
// every write draws new parts. Arithmetic wraps like a 32-bit two's
// complement int, without undefined behaviour.

#include <cstdint>
#include <vector>

namespace zintara {

class Wrapped_Int {
 public:
  static constexpr int kMaxSlots = 1024;

  // `slotCount` below 1 is taken as 1 and above kMaxSlots as kMaxSlots, with
  // a log line. The value starts at 0.
  explicit Wrapped_Int(int slotCount);

  void Reset() { set_Value(0); }
  void Add(int addValue);
  int Value() const;
  void set_Value(int value);

  int slot_count() const { return static_cast<int>(slots_.size()); }

 private:
  void store(std::uint32_t value);

  std::vector<std::uint32_t> slots_;
  std::vector<std::uint32_t> keys_;
};

}  // namespace zintara
