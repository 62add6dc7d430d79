#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <span>
#include <tuple>

namespace tt {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRate = SoundSynth::kRate;

// A clip's samples, all zero at first, written in place by the clip's fill.
using Buffer = std::span<float>;

double Seconds(size_t inIndex) { return static_cast<double>(inIndex) / kRate; }

/// Raised-cosine rise over inAttack seconds, then exponential decay with time constant inDecay.
double Envelope(double inT, double inAttack, double inDecay) {
  if (inT < 0.0) return 0.0;
  const double rise = inT < inAttack ? 0.5 - 0.5 * std::cos(std::numbers::pi * inT / inAttack) : 1.0;
  return rise * std::exp(-std::max(0.0, inT - inAttack) / inDecay);
}

/// A fixed noise pattern in -1..1 from an integer hash of the index.
float Noise(uint32_t inIndex) {
  uint32_t x = inIndex * 0x9E3779B1u + 0x7F4A7C15u;
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  return static_cast<float>(x) / 2147483648.f - 1.f;
}

/// Removes any DC offset (a one-pole high-pass at about 20 Hz), fades the last few milliseconds to
/// silence and scales the peak to inPeak, so no effect clicks or clips.
void FinishEffect(Buffer ioSamples, float inPeak) {
  const double r = std::exp(-kTwoPi * 20.0 / kRate);
  double prevIn = 0.0, prevOut = 0.0;
  for (float& s : ioSamples) {
    const double out = s - prevIn + r * prevOut;
    prevIn = s;
    prevOut = out;
    s = static_cast<float>(out);
  }
  const size_t fade = std::min(ioSamples.size(), static_cast<size_t>(0.006 * kRate));
  for (size_t i = 0; i < fade; ++i) {
    const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade));
    ioSamples[ioSamples.size() - 1 - i] *= static_cast<float>(g);
  }
  float peak = 0.f;
  for (float s : ioSamples) peak = std::max(peak, std::abs(s));
  if (peak > 0.f) {
    for (float& s : ioSamples) s *= inPeak / peak;
  }
}

/// A mono clip of inSeconds whose samples inFill makes in the background (engine/jobs): start-up
/// does not wait for sounds, and the first play of one waits only if it is not made yet.
AudioClipPtr Defer(const char* inName, double inSeconds, AudioClip::Fill inFill) {
  const auto frames = static_cast<size_t>(inSeconds * kRate);
  return AudioClip::Deferred(inName, static_cast<int>(frames), 1, SoundSynth::kRate, std::move(inFill));
}

/// Adds a note starting at inStart seconds into ioSamples; with inWrap the tail that runs past the
/// end continues at the start (for loops).
void AddNote(Buffer ioSamples, Timbre inTimbre, double inFrequency, double inStart, double inLength, float inGain,
             bool inWrap) {
  const size_t total = ioSamples.size();
  const size_t first = static_cast<size_t>(inStart * kRate);
  const size_t count = static_cast<size_t>(inLength * kRate);
  for (size_t k = 0; k < count; ++k) {
    size_t at = first + k;
    if (at >= total) {
      if (!inWrap) break;
      at %= total;
    }
    const double t = Seconds(k);
    double v = 0.0;
    switch (inTimbre) {
      case Timbre::Marimba:
        // A woody bar: the fundamental rings, the fourth partial dies fast.
        v = Envelope(t, 0.004, 0.32) * std::sin(kTwoPi * inFrequency * t) +
            0.25 * Envelope(t, 0.002, 0.05) * std::sin(kTwoPi * inFrequency * 4.0 * t);
        break;
      case Timbre::Bell:
        v = Envelope(t, 0.003, 0.6) * std::sin(kTwoPi * inFrequency * t) +
            0.35 * Envelope(t, 0.003, 0.25) * std::sin(kTwoPi * inFrequency * 2.0 * t) +
            0.12 * Envelope(t, 0.003, 0.12) * std::sin(kTwoPi * inFrequency * 3.01 * t);
        break;
      case Timbre::Pluck: {
        // Soft plucked string: a few harmonics whose upper ones fade first.
        for (int h = 1; h <= 4; ++h) {
          v += Envelope(t, 0.005, 0.45 / h) * std::sin(kTwoPi * inFrequency * h * t) / (h * h);
        }
        break;
      }
    }
    // A gentle release so long notes end smoothly at inLength.
    const double release = std::min(1.0, (inLength - t) / 0.05);
    ioSamples[at] += static_cast<float>(v * release * inGain);
  }
}

double Midi(int inNote) { return 440.0 * std::pow(2.0, (inNote - 69) / 12.0); }

/// Noise through a band around a centre frequency that may move from sample to sample: two
/// one-pole low-passes, the lower taken from the higher.
struct NoiseBand {
  double lowA = 0.0, lowB = 0.0;
  double Next(double inCentre, uint32_t inNoiseIndex) {
    const double a = 1.0 - std::exp(-kTwoPi * inCentre * 1.6 / kRate);
    const double c = 1.0 - std::exp(-kTwoPi * inCentre * 0.6 / kRate);
    const double n = Noise(inNoiseIndex);
    lowA += a * (n - lowA);
    lowB += c * (n - lowB);
    return lowA - lowB;
  }
};

}  // namespace

AudioClipPtr SoundSynth::Pop() {
  static const AudioClipPtr clip = Defer("Pop", 0.12, [](Buffer b) {
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      // The pitch glides up quickly, like a bubble's mouth opening, then settles.
      const double f = 1150.0 - 800.0 * std::exp(-t / 0.018);
      phase += kTwoPi * f / kRate;
      const double env = Envelope(t, 0.003, 0.028);
      b[i] = static_cast<float>(env * (std::sin(phase) + 0.15 * std::sin(2.0 * phase)));
    }
    FinishEffect(b, 0.8f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Knock() {
  static const AudioClipPtr clip = Defer("Knock", 0.2, [](Buffer b) {
    double p1 = 0.0, p2 = 0.0, noiseLow = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      const double bend = 1.0 + 0.08 * std::exp(-t / 0.01);  // a slight drop in pitch on impact
      p1 += kTwoPi * 185.0 * bend / kRate;
      p2 += kTwoPi * 415.0 * bend / kRate;
      noiseLow += 0.18 * (Noise(static_cast<uint32_t>(i)) - noiseLow);  // dull, low-passed tap
      const double body = Envelope(t, 0.0015, 0.045) * std::sin(p1) + 0.45 * Envelope(t, 0.0015, 0.022) * std::sin(p2);
      const double tap = 0.5 * Envelope(t, 0.0008, 0.004) * noiseLow;
      b[i] = static_cast<float>(body + tap);
    }
    FinishEffect(b, 0.7f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Click() {
  static const AudioClipPtr clip = Defer("Click", 0.05, [](Buffer b) {
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      b[i] = static_cast<float>(Envelope(t, 0.001, 0.007) *
                                (std::sin(kTwoPi * 1800.0 * t) + 0.4 * std::sin(kTwoPi * 2700.0 * t)));
    }
    FinishEffect(b, 0.5f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Ding() {
  static const AudioClipPtr clip = Defer("Ding", 1.2, [](Buffer b) {
    AddNote(b, Timbre::Bell, Midi(84), 0.0, 1.2, 1.f, false);  // C6
    FinishEffect(b, 0.6f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Chime() {
  static const AudioClipPtr clip = Defer("Chime", 1.1, [](Buffer b) {
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int n = 0; n < 4; ++n) AddNote(b, Timbre::Bell, Midi(notes[n]), 0.08 * n, 1.1 - 0.08 * n, 1.f, false);
    FinishEffect(b, 0.6f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Twinkle() {
  static const AudioClipPtr clip = Defer("Twinkle", 0.3, [](Buffer b) {
    AddNote(b, Timbre::Bell, Midi(91), 0.0, 0.3, 1.f, false);         // G6
    AddNote(b, Timbre::Bell, Midi(96), 0.045, 0.255, 0.6f, false);    // C7
    FinishEffect(b, 0.45f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Boing() {
  static const AudioClipPtr clip = Defer("Boing", 0.45, [](Buffer b) {
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      // A spring: the pitch rises and wobbles while the wobble slows down.
      const double f = 260.0 + 140.0 * (1.0 - std::exp(-t / 0.08)) + 45.0 * std::sin(kTwoPi * 13.0 * t) * std::exp(-t / 0.2);
      phase += kTwoPi * f / kRate;
      b[i] = static_cast<float>(Envelope(t, 0.006, 0.14) * (std::sin(phase) + 0.2 * std::sin(2.0 * phase)));
    }
    FinishEffect(b, 0.6f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Whoosh() {
  static const AudioClipPtr clip = Defer("Whoosh", 0.4, [](Buffer b) {
    // Band-passed noise whose centre sweeps upwards.
    NoiseBand band;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      const double noise = band.Next(400.0 + 2600.0 * (t / 0.4), static_cast<uint32_t>(i) + 77777u);
      const double env = std::sin(std::numbers::pi * std::min(1.0, t / 0.4));  // swells and fades
      b[i] = static_cast<float>(env * env * noise);
    }
    FinishEffect(b, 0.5f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Plip() {
  static const AudioClipPtr clip = Defer("Plip", 0.07, [](Buffer b) {
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      // A round drop: the pitch falls a little as it fades, with no hard edge at the start.
      const double f = 880.0 + 420.0 * std::exp(-t / 0.012);
      phase += kTwoPi * f / kRate;
      b[i] = static_cast<float>(Envelope(t, 0.002, 0.016) * std::sin(phase));
    }
    FinishEffect(b, 0.5f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Swish() {
  static const AudioClipPtr clip = Defer("Swish", 0.16, [](Buffer b) {
    // Band-passed noise sweeping down from high to middle, loud at once and gone quickly.
    NoiseBand band;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      const double noise = band.Next(3200.0 - 2200.0 * (t / 0.16), static_cast<uint32_t>(i) + 31337u);
      b[i] = static_cast<float>(Envelope(t, 0.002, 0.045) * noise);
    }
    FinishEffect(b, 0.45f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Whirr() {
  static const AudioClipPtr clip = Defer("Whirr", 0.6, [](Buffer b) {
    // Ticks of a wooden ratchet, each a short knock, coming further apart as the wheel slows.
    double at = 0.0, gap = 0.035;
    for (int tick = 0; at < 0.56; ++tick) {
      const size_t first = static_cast<size_t>(at * kRate);
      const double pitch = 1.0 - 0.015 * tick;
      for (size_t k = 0; first + k < b.size() && k < static_cast<size_t>(0.03 * kRate); ++k) {
        const double t = Seconds(k);
        const double gain = 1.0 - 0.06 * tick;
        b[first + k] += static_cast<float>(gain * Envelope(t, 0.0008, 0.006) *
                                           (std::sin(kTwoPi * 620.0 * pitch * t) + 0.5 * std::sin(kTwoPi * 1490.0 * pitch * t)));
      }
      at += gap;
      gap *= 1.12;
    }
    FinishEffect(b, 0.5f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Chirp() {
  static const AudioClipPtr clip = Defer("Chirp", 0.25, [](Buffer b) {
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      // Two quick upward glides, the second a little higher.
      const bool second = t >= 0.11;
      const double local = second ? t - 0.11 : t;
      const double f = (second ? 2600.0 : 2300.0) + 1400.0 * std::min(1.0, local / 0.07);
      phase += kTwoPi * f / kRate;
      const double env = local < 0.09 ? Envelope(local, 0.004, 0.03) : 0.0;
      b[i] = static_cast<float>(env * std::sin(phase));
    }
    FinishEffect(b, 0.4f);
  });
  return clip;
}

AudioClipPtr SoundSynth::Thunder() {
  static const AudioClipPtr clip = Defer("Thunder", 2.2, [](Buffer b) {
    double low1 = 0.0, low2 = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double t = Seconds(i);
      const double n = Noise(static_cast<uint32_t>(i) + 4242u);
      low1 += 0.012 * (n - low1);  // two low-pass stages: only a rounded rumble is left
      low2 += 0.02 * (low1 - low2);
      // A soft swell with a second roll half a second later.
      const double env = Envelope(t, 0.15, 0.5) + 0.7 * Envelope(t - 0.55, 0.2, 0.6);
      b[i] = static_cast<float>(env * low2);
    }
    FinishEffect(b, 0.55f);
  });
  return clip;
}

namespace {
constexpr double kTuneBeat = 60.0 / 96.0;
}  // namespace

AudioClipPtr SoundSynth::Tune() {
  static const AudioClipPtr clip = Defer("Tune", 8 * kTuneBeat, [](Buffer b) {
    constexpr double kBeat = kTuneBeat;
    constexpr double kEighth = kBeat / 2.0;
    // Melody on a C major pentatonic, eighth notes; 0 is a rest.
    const int melody[16] = {72, 76, 79, 76, 74, 0, 72, 69, 72, 74, 76, 79, 81, 79, 76, 0};
    for (int i = 0; i < 16; ++i) {
      if (melody[i] != 0) AddNote(b, Timbre::Marimba, Midi(melody[i]), i * kEighth, 1.2, 0.5f, true);
    }
    // A soft bass and a chord pluck on each half bar: C, A minor, F, G.
    const int bass[4] = {48, 45, 41, 43};
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    for (int h = 0; h < 4; ++h) {
      const double start = h * 2 * kBeat;
      AddNote(b, Timbre::Pluck, Midi(bass[h]), start, 2 * kBeat + 0.3, 0.5f, true);
      for (int n = 0; n < 3; ++n) {
        AddNote(b, Timbre::Pluck, Midi(chords[h][n]), start + kBeat, kBeat + 0.3, 0.14f, true);
      }
    }
    // A loop has no edges: remove the mean instead of filtering, then set the level.
    double mean = 0.0;
    for (float s : b) mean += s;
    mean /= static_cast<double>(b.size());
    float peak = 0.f;
    for (float& s : b) {
      s -= static_cast<float>(mean);
      peak = std::max(peak, std::abs(s));
    }
    if (peak > 0.f) {
      for (float& s : b) s *= 0.5f / peak;
    }
  });
  return clip;
}

AudioClipPtr SoundSynth::Note(Timbre inTimbre, float inFrequency, float inSeconds) {
  const double length = std::clamp(static_cast<double>(inSeconds), 0.05, 10.0);
  const double frequency = std::clamp(static_cast<double>(inFrequency), 20.0, 12000.0);
  // The same note asked for again (the music screen's beats share pitches) is the same clip.
  static std::mutex mutex;
  static std::map<std::tuple<Timbre, double, double>, AudioClipPtr> made;
  const std::lock_guard lock(mutex);
  AudioClipPtr& clip = made[{inTimbre, frequency, length}];
  if (!clip) {
    clip = Defer("Note", length, [inTimbre, frequency, length](Buffer b) {
      AddNote(b, inTimbre, frequency, 0.0, length, 1.f, false);
      FinishEffect(b, 0.6f);
    });
  }
  return clip;
}

}  // namespace tt
