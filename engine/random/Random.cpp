#include "engine/random/Random.h"

#include <cassert>
#include <thread>
#include <utility>

namespace tt {
namespace {

struct Pcg32 {
  uint64_t state = 0;
  uint64_t inc = 1442695040888963407ULL;
  uint64_t seed = 0;
  // The thread that first drew (the main thread): the only one that may draw. The worker threads
  // make sounds and pictures that must come out the same however they are timed, so a draw there
  // would make a run depend on the timing; a debug build stops at it.
  std::thread::id owner = std::this_thread::get_id();
  uint32_t Next() {
    assert(std::this_thread::get_id() == owner && "the random source is drawn from off the main thread");
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((~rot + 1u) & 31u));
  }
  void Seed(uint64_t inSeed) {
    seed = inSeed;
    state = 0;
    Next();
    state += inSeed;
    Next();
  }
};

Pcg32& Generator() {
  static Pcg32 g = [] {
    Pcg32 p;
    p.Seed(1);
    return p;
  }();
  return g;
}

}  // namespace

void Random::Seed(uint64_t inSeed) { Generator().Seed(inSeed); }
uint64_t Random::CurrentSeed() { return Generator().seed; }
uint32_t Random::NextBits() { return Generator().Next(); }

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextBits() >> 8) / 16777215.f;
}

float Random::Range(float inMin, float inMax) {
  const float v = inMin + (inMax - inMin) * Value();
  // Rounding must never step outside the range.
  const float lo = inMin < inMax ? inMin : inMax;
  const float hi = inMin < inMax ? inMax : inMin;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int inMin, int inMax) {
  if (inMin > inMax) std::swap(inMin, inMax);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(inMax) - inMin) + 1;
  if (span > 0xFFFFFFFFULL) return static_cast<int>(static_cast<int64_t>(inMin) + NextBits());
  // Rejection sampling: no bias towards low values.
  const uint32_t s = static_cast<uint32_t>(span);
  const uint32_t limit = static_cast<uint32_t>((0x100000000ULL / s) * s - 1);
  uint32_t r = NextBits();
  while (r > limit) r = NextBits();
  return static_cast<int>(static_cast<int64_t>(inMin) + r % s);
}

}  // namespace tt
