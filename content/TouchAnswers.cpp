#include "content/TouchAnswers.h"

#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/widgets/SpriteWidget.h"
#include "props/SceneryTouch.h"
#include "props/TouchSparkle.h"

namespace tiltopia::content {
namespace {

constexpr int kSparkles = 6;  // more than can show at once at four answers a second
// Above the overlay, the bars and the panels: a sparkle is never hidden under what it answers.
constexpr int kSparkleSortOrder = 1 << 20;

}  // namespace

TouchSparkle* BuildTouchSparkle(tt::Scene& inScene) {
  tt::GameObject* root = inScene.CreateObject("TouchSparkle");
  auto* sparkle = root->AddComponent<TouchSparkle>();
  sparkle->_Clip = tt::SoundSynth::Twinkle();
  for (int i = 0; i < kSparkles; ++i) {
    tt::GameObject* o = inScene.CreateObject("TouchSparkle" + std::to_string(i));
    auto* w = o->AddComponent<tt::SpriteWidget>();
    w->spriteName = "Sparkle";
    w->color = tt::Color(1.f, 0.95f, 0.7f, 1.f);
    w->sortOrder = kSparkleSortOrder;
    w->SetEnabled(false);
    sparkle->_Sparkles.emplace_back(w);
  }
  return sparkle;
}

void AnswerTouches(tt::GameObject* inPicture, const tt::AudioClipPtr& inClip, float inVolume,
                   const std::array<float, 3>& inPitches) {
  if (inPicture == nullptr) return;
  auto* answer = inPicture->AddComponent<SceneryTouch>();
  answer->_Clip = inClip;
  answer->_Volume = inVolume;
  answer->_Pitches = inPitches;
}

}  // namespace tiltopia::content
