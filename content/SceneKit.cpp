/*
 * Builds scene objects in layers: one helper creates and places a bare object, and the quad and
 * wall builders start from it. Quads get a mesh but no collider, and walls a collider but no mesh,
 * so a touchable picture or a visible wall needs the other part added by the caller.
 */
#include "content/SceneKit.h"

#include <memory>

#include "content/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace tiltopia::content {

tt::GameObject* MakeObject(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                           const tt::Vec3& inLocalPosition) {
  tt::GameObject* o = inScene.CreateObject(inName, inParent);
  o->GetTransform().SetLocalPosition(inLocalPosition);
  return o;
}

tt::GameObject* MakeQuad(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                         const tt::Vec3& inLocalPosition, const tt::Vec2& inSize, std::string_view inSprite,
                         const tt::Color& inTint, int inSortingOrder) {
  tt::GameObject* o = MakeObject(inScene, inName, inParent, inLocalPosition);
  // The scale carries the size, so children are stretched too: under a 16 x 9 quad, local x 0.5
  // lies 8 units out.
  o->GetTransform().SetLocalScale({inSize.x, inSize.y, 1.f});
  auto* mesh = o->AddComponent<tt::MeshRenderer>(tt::MeshKind::Quad);
  tt::Material m;
  m.SetColor(inTint);
  if (!inSprite.empty()) m.SetMainTexture(inSprite);
  mesh->SetMaterial(m);
  mesh->sortingOrder = inSortingOrder;
  return o;
}

tt::GameObject* MakeWall(tt::Scene& inScene, std::string_view inName, tt::GameObject* inParent,
                         const tt::Vec3& inLocalPosition, const tt::Vec3& inSize, bool inKnocks) {
  tt::GameObject* o = MakeObject(inScene, inName, inParent, inLocalPosition);
  o->SetTag("Wall");
  o->SetStatic(true);  // scenery: the physics reads its pose once
  auto* box = o->AddComponent<tt::BoxCollider>();
  // The size goes to the box, not the scale, and reaches half to each side: 4 units high at y
  // -1.5, its top face is at 0.5.
  box->SetSize(inSize);
  if (inKnocks) {
    // A ball that hits the wall plays this clip on its own source: the wall lends its knock.
    auto* source = o->AddComponent<tt::AudioSource>();
    source->clip = SoundBank::Get().knock;
  }
  return o;
}

}  // namespace tiltopia::content
