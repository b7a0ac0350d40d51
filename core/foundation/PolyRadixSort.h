// PolyRadixSort.h - a stable radix sort of the integer event keys of the polygon engine's sweeps.
//
// The sweeps order tens of thousands of events by integer keys whose low bits are a creation
// index already in order; sorting by the higher bits alone, keeping the order of equal ones, then
// gives the order of the whole keys. A least-significant-digit radix sort does that in passes of
// eight bits and skips each pass in which all keys share the digit (coordinates of a drawing span
// far fewer than 32 bits), where a comparison sort spends n·log n unpredictable branches.
//
// Internal to the polygon engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

/// Sorts keys[0, n) stably by bits [lowBit, highBit) of each key, using scratch (room for n keys).
/// Key is an unsigned integer type (up to unsigned __int128).
template <class Key> void RadixSortBits(Key* keys, size_t n, Key* scratch, int lowBit, int highBit) {
  Key* from = keys;
  Key* to = scratch;
  size_t count[256];
  for (int shift = lowBit; shift < highBit; shift += 8) {
    const int bits = std::min(8, highBit - shift);
    const unsigned mask = (1u << bits) - 1u;
    std::fill(count, count + 256, size_t(0));
    for (size_t i = 0; i < n; ++i)
      ++count[unsigned(from[i] >> shift) & mask];
    if (std::find(count, count + 256, n) != count + 256)
      continue; // every key has the same digit here
    size_t at = 0;
    for (size_t& c : count)
      at += std::exchange(c, at);
    for (size_t i = 0; i < n; ++i)
      to[count[unsigned(from[i] >> shift) & mask]++] = from[i];
    std::swap(from, to);
  }
  if (from != keys)
    std::copy(from, from + n, keys);
}
