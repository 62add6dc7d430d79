#pragma once
// The listener: one global volume that scales every audio source except those that ignore it (the
// background music, which follows its own volume setting). Values outside 0..1 are clamped when
// mixing. Main thread only.
namespace tt {

class AudioListener {
 public:
  /// Global effects volume, 0 (silent) to 1 (full).
  static inline float volume = 1.f;
};

}  // namespace tt
