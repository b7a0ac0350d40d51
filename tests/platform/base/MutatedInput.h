// MutatedInput.h - deterministic byte mutations of good files, for fuzz-style reader tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>

// Mutates `seed` with one to four random edits: flipped, replaced, inserted or removed bytes, a cut,
// or a copied chunk. The same generator state gives the same result.
inline std::string Mutate(const std::string& seed, std::mt19937& rng) {
  std::string s = seed;
  const int edits = 1 + static_cast<int>(rng() % 4);
  static const unsigned char special[] = {0x00, 0xFF, 0x7F, 0x80, 0xFE, 0x0D, 0x0A, '<', '>', '&', '"', '[', ']', '='};
  for (int e = 0; e < edits; ++e) {
    const size_t at = s.empty() ? 0 : rng() % s.size();
    switch (rng() % 6) {
    case 0:
      if (!s.empty())
        s[at] = static_cast<char>(s[at] ^ (1u << (rng() % 8)));
      break;
    case 1:
      if (!s.empty())
        s[at] = static_cast<char>(special[rng() % sizeof special]);
      break;
    case 2:
      s.insert(at, 1, static_cast<char>(rng() % 256));
      break;
    case 3:
      s.erase(at, 1 + rng() % 8);
      break;
    case 4:
      s.resize(at);
      break;
    default:
      if (!s.empty()) {
        const size_t from = rng() % s.size();
        s.insert(at, s.substr(from, 1 + rng() % 16));
      }
    }
  }
  return s;
}
