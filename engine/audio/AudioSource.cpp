#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace tt {
namespace {

constexpr float kMaxPitch = 8.f;

// The sources that may be sounding, in the order their voices started: the mixer scans these
// rather than every source, most of which are silent most of the time.
std::vector<Ref<AudioSource>>& Sounding() {
  static std::vector<Ref<AudioSource>> sounding = [] {
    std::vector<Ref<AudioSource>> r;
    r.reserve(256);
    return r;
  }();
  return sounding;
}

uint64_t g_NextSerial = 0;

}  // namespace

void AudioSource::MarkSounding() {
  if (m_Listed) return;
  m_Listed = true;
  auto& sounding = Sounding();
  if (sounding.size() == sounding.capacity()) {
    std::erase_if(sounding, [](const Ref<AudioSource>& inRef) { return !inRef.IsAlive(); });
  }
  sounding.emplace_back(this);
}

AudioSource::AudioSource() {
  m_Serial = g_NextSerial++;
}

void AudioSource::CollectPlaying(const Scene& inScene, std::vector<AudioSource*>& outSources) {
  auto& sounding = Sounding();
  const size_t first = outSources.size();
  size_t kept = 0;
  for (size_t i = 0; i < sounding.size(); ++i) {
    AudioSource* source = sounding[i].Get();
    if (source == nullptr) continue;
    if (!source->IsPlaying()) {
      source->m_Listed = false;
      continue;
    }
    if (kept != i) sounding[kept] = sounding[i];
    ++kept;
    if (!source->IsActiveAndEnabled() || &source->GetScene() != &inScene) continue;
    outSources.push_back(source);
  }
  sounding.erase(sounding.begin() + static_cast<std::ptrdiff_t>(kept), sounding.end());
  // The mix adds the sources up in creation order, so that the same game gives the same samples
  // whatever order their sounds started in.
  std::sort(outSources.begin() + static_cast<std::ptrdiff_t>(first), outSources.end(),
            [](const AudioSource* a, const AudioSource* b) { return a->m_Serial < b->m_Serial; });
}

void AudioSource::StartMain(double inDelaySeconds) {
  if (!IsActiveAndEnabled() || !clip) return;
  if (m_Main.active || m_Main.clip != clip) m_Main.position = 0.0;
  m_Main.clip = clip;
  m_Main.position = std::min(m_Main.position, static_cast<double>(clip->Samples() - 1));
  m_Main.delaySeconds = std::max(0.0, inDelaySeconds);
  m_Main.volumeScale = 1.f;
  m_Main.active = true;
  MarkSounding();
}

void AudioSource::Play() { StartMain(0.0); }

void AudioSource::PlayDelayed(float inDelay) { StartMain(inDelay); }

void AudioSource::PlayOneShot(const AudioClipPtr& inClip, float inVolumeScale) {
  if (!inClip || !IsActiveAndEnabled()) return;
  Voice* slot = &m_OneShots[0];
  for (Voice& v : m_OneShots) {
    if (!v.active) {
      slot = &v;
      break;
    }
    if (v.serial < slot->serial) slot = &v;
  }
  slot->clip = inClip;
  slot->position = 0.0;
  slot->delaySeconds = 0.0;
  slot->volumeScale = std::max(0.f, inVolumeScale);
  slot->serial = m_NextSerial++;
  slot->active = true;
  MarkSounding();
}

void AudioSource::Stop() {
  m_Main.active = false;
  m_Main.position = 0.0;
  m_Main.delaySeconds = 0.0;
  for (Voice& v : m_OneShots) {
    v.active = false;
    v.clip.reset();
  }
}

bool AudioSource::IsPlaying() const {
  if (m_Main.active) return true;
  return std::any_of(m_OneShots.begin(), m_OneShots.end(), [](const Voice& v) { return v.active; });
}

int AudioSource::TimeSamples() const { return static_cast<int>(m_Main.position); }

void AudioSource::SetTimeSamples(int inSamples) {
  const AudioClipPtr& target = m_Main.active ? m_Main.clip : clip;
  const int last = target ? target->Samples() - 1 : 0;
  m_Main.position = static_cast<double>(std::clamp(inSamples, 0, std::max(0, last)));
  if (!m_Main.active) m_Main.clip = clip;  // the next Play keeps this position for this clip
}

float AudioSource::PositionSeconds() const {
  const AudioClipPtr& c = m_Main.active ? m_Main.clip : clip;
  if (!c) return 0.f;
  return static_cast<float>(m_Main.position / c->Frequency());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::MixBlock(float* ioStereo, int inFrames, int inRate, float inListenerVolume) {
  // ioStereo null: nothing listens (the null device); positions, delays and ends advance exactly as
  // when mixing.
  const float base = std::clamp(volume, 0.f, 1.f) * (ignoreListenerVolume ? 1.f : inListenerVolume);
  const float speed = std::clamp(pitch, 0.f, kMaxPitch);
  if (m_Main.active) MixVoice(m_Main, loop, base, speed, ioStereo, inFrames, inRate);
  for (Voice& v : m_OneShots) {
    if (v.active) MixVoice(v, false, base * v.volumeScale, speed, ioStereo, inFrames, inRate);
  }
}

// Plays one voice into the block with linear interpolation between neighbouring samples. The block
// is cut into runs that end at the clip's end, so the inner loop needs no end test per frame.
void AudioSource::MixVoice(Voice& ioVoice, bool inLoop, float inGain, float inPitch, float* ioStereo, int inFrames,
                           int inRate) {
  if (!ioVoice.clip) {
    ioVoice.active = false;
    return;
  }
  int frame = 0;
  if (ioVoice.delaySeconds > 0.0) {
    const double delayFrames = ioVoice.delaySeconds * inRate;
    if (delayFrames >= inFrames) {
      ioVoice.delaySeconds = (delayFrames - inFrames) / inRate;
      return;
    }
    frame = static_cast<int>(delayFrames);
    ioVoice.delaySeconds = 0.0;
  }
  const AudioClip& c = *ioVoice.clip;
  const int n = c.Samples();
  const double step = static_cast<double>(inPitch) * c.Frequency() / inRate;
  if (step <= 0.0) return;  // pitch 0: the voice holds its place, silent
  const float* data = c.Data().data();
  const bool stereo = c.Channels() == 2;
  const double length = n;
  double pos = ioVoice.position;
  while (frame < inFrames) {
    if (pos >= length) {
      if (!inLoop) break;
      pos = std::fmod(pos, length);
    }
    const double toEnd = std::ceil((length - pos) / step);
    const int run = toEnd < inFrames - frame ? std::max(1, static_cast<int>(toEnd)) : inFrames - frame;
    if (ioStereo == nullptr) {
      // The same additions as the mixing loops make, so timing does not depend on whether
      // anything is mixed.
      for (int k = 0; k < run; ++k) pos += step;
      frame += run;
      continue;
    }
    float* out = ioStereo + 2 * frame;
    if (!stereo) {
      const float tail = inLoop ? data[0] : 0.f;
      for (int k = 0; k < run; ++k) {
        const int i = std::min(static_cast<int>(pos), n - 1);
        const float frac = static_cast<float>(pos - i);
        const float a = data[i];
        const float b = i + 1 < n ? data[i + 1] : tail;
        const float s = (a + (b - a) * frac) * inGain;
        out[2 * k] += s;
        out[2 * k + 1] += s;
        pos += step;
      }
    } else {
      const float tailL = inLoop ? data[0] : 0.f;
      const float tailR = inLoop ? data[1] : 0.f;
      for (int k = 0; k < run; ++k) {
        const int i = std::min(static_cast<int>(pos), n - 1);
        const float frac = static_cast<float>(pos - i);
        const float aL = data[2 * i];
        const float aR = data[2 * i + 1];
        const bool more = i + 1 < n;
        const float bL = more ? data[2 * i + 2] : tailL;
        const float bR = more ? data[2 * i + 3] : tailR;
        out[2 * k] += (aL + (bL - aL) * frac) * inGain;
        out[2 * k + 1] += (aR + (bR - aR) * frac) * inGain;
        pos += step;
      }
    }
    frame += run;
  }
  if (pos >= length) {
    if (inLoop) {
      pos = std::fmod(pos, length);
    } else {
      ioVoice.active = false;
      ioVoice.clip.reset();
      pos = 0.0;
    }
  }
  ioVoice.position = pos;
}

}  // namespace tt
