#include "content/CubeBuilders.h"

#include <string_view>

#include "content/SceneKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/widgets/Label.h"
#include "props/BgSprites.h"
#include "props/NumberBox.h"
#include "ui/SpokenClips.h"

namespace tiltopia::content {

namespace {

constexpr float kFaceFill = 0.82f;  // a face picture covers this share of the cube's edge
constexpr float kFaceLift = 0.05f;  // faces sit this far outside the body, so they draw over it
constexpr float kPulseScale = 1.12f;
constexpr float kBackdropScale = 1.5f;  // the board's background tile, in cube edges
// Depth of the tile behind the cube's centre. Larger depths draw first: the tile must lie behind the
// cube and the play objects (the slab ends 5 units back) yet in front of the screen's own backdrop
// (6 units back), or the backdrop covers it and the step's colour never shows.
constexpr float kBoardTileDepth = 5.5f;

/// Where the six faces sit on a cube of edge inSize: front, back, then top, bottom, left, right.
tt::Vec3 FacePosition(size_t inIndex, float inSize) {
  const float h = inSize * 0.5f + kFaceLift;
  switch (inIndex) {
    case 0:
      return {0, 0, -h};
    case 1:
      return {0, 0, h};
    case 2:
      return {0, h, 0};
    case 3:
      return {0, -h, 0};
    case 4:
      return {-h, 0, 0};
    default:
      return {h, 0, 0};
  }
}

/// A burst of stars around the cube (not looping, not started by itself).
tt::ParticleSystem* AddStarBurst(tt::Scene& inScene, tt::GameObject* inParent, float inSize) {
  tt::GameObject* go = MakeObject(inScene, "StarBurst", inParent, {0, 0, -inSize * 0.5f - 1.f});
  auto* particles = go->AddComponent<tt::ParticleSystem>();
  particles->playOnAwake = false;
  particles->looping = false;
  particles->duration = 0.1f;
  particles->emissionRate = 200.f;
  particles->maxParticles = 40;
  particles->shape = tt::ParticleShape::Sphere;
  particles->shapeRadius = inSize * 0.4f;
  particles->startLifetime = {0.5f, 0.9f};
  particles->startSpeed = {10.f, 20.f};
  particles->startSize = {1.f, 2.2f};
  particles->endAlpha = 0.f;
  particles->endSize = 0.3f;
  particles->GetMaterial().SetMainTexture("Star");
  particles->startColor = {1.f, 0.9f, 0.35f, 1.f};
  return particles;
}

/// A pop that rises to the full factor and falls back, so a label ends at its resting size.
tt::AnimationCurve PopAndBack() {
  return tt::AnimationCurve({{0.f, 0.f, 0.f, 5.f}, {0.35f, 1.f, 0.f, 0.f}, {1.f, 0.f, 0.f, 0.f}});
}

/// The board: its labels in a grid over the screen's sky, and its coloured background as a tile
/// behind the cube (under the labels it would hide them, as they take the same colour).
BgSprites* AddLetterBoard(tt::Scene& inScene, tt::GameObject* inScreen, tt::GameObject* inCubeRoot,
                          const NumberCubeDef& inDef) {
  tt::GameObject* root = MakeObject(inScene, "LetterBoard", inScreen, inDef.boardPosition);
  const float width = inDef.boardCell * static_cast<float>(inDef.boardColumns);
  const float height = inDef.boardCell * static_cast<float>(inDef.boardRows);
  tt::GameObject* bg = MakeObject(inScene, "BoardTile", inCubeRoot, {0, 0, kBoardTileDepth - inDef.position.z});
  bg->GetTransform().SetLocalScale({inDef.size * kBackdropScale, inDef.size * kBackdropScale, 1.f});
  auto* bgMesh = bg->AddComponent<tt::MeshRenderer>(tt::MeshKind::Box);

  auto* board = root->AddComponent<BgSprites>();
  board->_BgMeshRenderer = bgMesh;
  board->_InitBgColor = {0.92f, 0.92f, 0.96f, 1.f};
  board->_InitLabelColor = {0.35f, 0.35f, 0.45f, 1.f};
  board->_PopInCurve = PopAndBack();
  for (const CubeStepDef& step : inDef.steps) {
    board->_Letters.push_back(step.text);
    board->_Colors.push_back(step.color);
  }
  for (int r = 0; r < inDef.boardRows; ++r) {
    for (int c = 0; c < inDef.boardColumns; ++c) {
      const float x = (static_cast<float>(c) + 0.5f) * inDef.boardCell - width * 0.5f;
      const float y = height * 0.5f - (static_cast<float>(r) + 0.5f) * inDef.boardCell;
      tt::GameObject* cell =
          MakeObject(inScene, "Label" + std::to_string(r * inDef.boardColumns + c), root, {x, y, 0});
      auto* label = cell->AddComponent<tt::Label>();
      label->worldSpace = true;
      label->size = {inDef.boardCell, inDef.boardCell};
      label->textHeight = inDef.boardCell * 0.9f;
      label->text = "?";
      board->_Labels.emplace_back(label);
    }
  }
  return board;
}

}  // namespace

NumberBox* AddNumberCube(tt::Scene& inScene, tt::GameObject* inScreen, const NumberCubeDef& inDef) {
  tt::BuildScope scope(inScene);
  tt::GameObject* root = MakeObject(inScene, "NumberCube", inScreen, inDef.position);
  // A solid box through the whole slab: balls bounce off it and touch rays find it. It never moves,
  // since only the body below turns.
  root->AddComponent<tt::BoxCollider>()->SetSize({inDef.size, inDef.size, 10.f});
  root->AddComponent<tt::AudioSource>();  // the turn's sound effect
  auto* cube = root->AddComponent<NumberBox>();
  cube->ShouldDestroyObject = inDef.shouldDestroyObject;
  cube->ScaleAmount = kPulseScale;
  cube->_TweenSpeed = 0.8f;
  cube->_SFXDelay = 0.45f;
  cube->_ParticleDelay = 0.5f;
  cube->_BgSpriteDelay = 0.5f;
  // The number is said the moment the cube is touched; the boing follows as it turns.
  cube->_VoiceDelay = 0.f;
  cube->_SFXVolume = 0.7f;
  cube->_SFXPitchMin = 0.9f;
  cube->_SFXPitchMax = 1.15f;
  cube->_SFXClip = tt::SoundSynth::Boing();

  tt::GameObject* voice = MakeObject(inScene, "Voice", root);
  cube->_VoiceAudioSource = voice->AddComponent<tt::AudioSource>();

  tt::GameObject* body = MakeObject(inScene, "Cube", root);
  cube->_Cube = body;
  tt::GameObject* shell = MakeObject(inScene, "Body", body);
  shell->GetTransform().SetLocalScale({inDef.size, inDef.size, inDef.size});
  auto* shellMesh = shell->AddComponent<tt::MeshRenderer>(tt::MeshKind::Box);
  shellMesh->GetMaterial().SetColor({1.f, 0.97f, 0.9f, 1.f});
  for (size_t i = 0; i < 6; ++i) {
    tt::GameObject* faceGO =
        MakeObject(inScene, "Face" + std::to_string(i), body, FacePosition(i, inDef.size));
    // The back face is turned over with it: the cube flips half a turn about x to bring it to the
    // front, and its picture must arrive the right way up.
    if (i == 1) faceGO->GetTransform().SetLocalRotation(tt::Quat::Euler(180.f, 0.f, 0.f));
    auto* face = faceGO->AddComponent<tt::SpriteRenderer>();
    face->size = {inDef.size * kFaceFill, inDef.size * kFaceFill};
    face->sortingOrder = 1;
    // Seen from the front the four side faces are edge-on: they keep their pictures but draw nothing.
    if (i >= 2) face->SetEnabled(false);
    cube->_Faces.emplace_back(face);
  }
  std::vector<std::string> words;
  for (const CubeStepDef& step : inDef.steps) {
    cube->_Sprites.push_back(step.picture);
    words.push_back(step.voice);
  }
  AddSpokenClips(*root, std::move(words), [cubeRef = tt::Ref<NumberBox>(cube)](std::span<const tt::AudioClipPtr> inClips) {
    if (NumberBox* c = cubeRef.Get()) c->_Clips.assign(inClips.begin(), inClips.end());
  });
  // The front face shows a picture before the first touch: the one of the last step, so the first
  // turn brings the first.
  if (!inDef.steps.empty()) cube->_Faces[0]->SetSprite(inDef.steps.back().picture);
  cube->_Particle = AddStarBurst(inScene, root, inDef.size);
  if (inDef.hasLetterBoard) cube->_BgSprites = AddLetterBoard(inScene, inScreen, root, inDef);
  return cube;
}

}  // namespace tiltopia::content
