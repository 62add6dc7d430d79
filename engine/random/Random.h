#pragma once
// The one random source of the engine and the game. Seeded once per run (the --seed option), so the
// same seed, script and frame rate replay the same run bit for bit. The generator is PCG32 and the
// draws are our own (not std:: distributions, whose results differ between standard libraries).
#include <cstdint>

namespace tt {

class Random {
 public:
  /// Restarts the sequence from a seed.
  static void Seed(uint64_t inSeed);
  static uint64_t CurrentSeed();
  /// A float drawn uniformly from [inMin, inMax], both ends included (inMin when they are equal).
  static float Range(float inMin, float inMax);
  /// A whole number drawn uniformly from inMin to inMax, both ends included (order is fixed up).
  static int Range(int inMin, int inMax);
  /// A float in [0, 1], both ends included.
  static float Value();
  /// 32 raw bits.
  static uint32_t NextBits();
};

}  // namespace tt
