#pragma once
// A sound player on a scene object. It plays its clip (Play, PlayDelayed) and any number of
// overlapping one-shots (PlayOneShot) at its volume and pitch. The AudioSystem advances every
// active source by exactly the game time of each frame, with or without a sound device, so
// IsPlaying and TimeSamples depend on game time only.
//
// Meanings chosen here:
// - IsPlaying is true from the request (a pending delay and one-shots included) until the sound
//   ends or Stop is called; a looping clip plays until stopped.
// - TimeSamples is the position of the main clip in its own samples (not the device's). It reads 0
//   while a delayed start is pending and after the clip ended or was stopped. Setting it on a
//   stopped source makes the next Play start there; Play on a playing source restarts from 0.
// - The main clip is taken when Play is called: changing `clip` later affects the next Play.
// - volume and pitch are read every mix block, so changes act on sounds already playing (one-shots
//   included). pitch is a speed factor (2 = an octave up, twice as fast); it is clamped to 0..8.
// - A source whose object is deactivated, or that is disabled or destroyed, stops at once; Play on
//   such a source does nothing.
// - Up to kMaxOneShots one-shots overlap per source; one more replaces the oldest.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace tt {

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;

  AudioSource();

  /// The clip that Play and PlayDelayed start.
  AudioClipPtr clip;
  /// 0..1 (clamped when mixing).
  float volume = 1.f;
  /// Playback speed factor, 1 = normal (clamped to 0..8 when mixing).
  float pitch = 1.f;
  /// Play and PlayDelayed repeat the clip seamlessly until stopped.
  bool loop = false;
  /// Not scaled by AudioListener::volume.
  bool ignoreListenerVolume = false;
  /// A flag for the game (a source marked so lends no collision sound); the mixer ignores it.
  bool bypassEffects = false;
  /// Play `clip` each time the source becomes active and enabled (off by default).
  bool playOnAwake = false;

  /// Starts `clip` now (from TimeSamples when stopped, from 0 when already playing).
  void Play();
  /// Starts `clip` after inDelay seconds of game time (0 or less: now). Restarts a playing clip.
  void PlayDelayed(float inDelay);
  /// Plays inClip once, now, over whatever is playing, at volume × inVolumeScale. Null does nothing.
  void PlayOneShot(const AudioClipPtr& inClip, float inVolumeScale = 1.f);
  /// Stops the clip and every one-shot; the position returns to 0.
  void Stop();

  bool IsPlaying() const;
  /// Position of the main clip, in its samples.
  int TimeSamples() const;
  /// Moves the main clip's position (clamped into the clip); a pending delay stays pending.
  void SetTimeSamples(int inSamples);
  /// Position of the main clip, seconds.
  float PositionSeconds() const;

  /// Adds this source's next inFrames output frames (interleaved stereo, inRate Hz) to ioStereo and
  /// advances its voices by that much. inListenerVolume is the global volume (already clamped).
  /// Called by the mixer once per block.
  void MixBlock(float* ioStereo, int inFrames, int inRate, float inListenerVolume);

  /// Every playing source of inScene that is active and enabled, in creation order, appended to
  /// outSources (which is not cleared). The pointers are valid until game code runs again.
  static void CollectPlaying(const Scene& inScene, std::vector<AudioSource*>& outSources);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0.0;      // in clip samples
    double delaySeconds = 0.0;  // still to wait before the first sample
    float volumeScale = 1.f;
    uint32_t serial = 0;  // start order of one-shots, to replace the oldest
    bool active = false;
  };
  void StartMain(double inDelaySeconds);
  static void MixVoice(Voice& ioVoice, bool inLoop, float inGain, float inPitch, float* ioStereo, int inFrames,
                       int inRate);

  Voice m_Main;
  std::array<Voice, kMaxOneShots> m_OneShots;
  // Place in creation order, and whether the source is on the list of those that may be sounding
  // (put there when a voice starts, taken off by the mixer's scan once it is silent).
  uint64_t m_Serial = 0;
  bool m_Listed = false;
  void MarkSounding();
  uint32_t m_NextSerial = 1;
};

}  // namespace tt
