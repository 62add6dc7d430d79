/*
 * Builds scene objects step by step: each helper gets a placed object from MakeObject, directly or
 * through another helper, adds its own components and returns it for the caller to configure
 * further. Quads are only drawn, walls only collide and may lend a sound, and touch areas pass a
 * finger on to another object.
 */
#include "content/SceneKit.h"

#include <memory>

#include "content/Screens.h"
#include "content/SoundBank.h"
#include "core/TouchArea.h"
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
  // The size is carried by the object's scale, so whatever is parented to a quad is stretched with
  // it.
  o->GetTransform().SetLocalScale({inSize.x, inSize.y, 1.f});
  auto* mesh = o->AddComponent<tt::MeshRenderer>(tt::MeshKind::Quad);
  tt::Material m;
  m.SetColor(inTint);
  // With no picture name the material keeps just its tint, which gives the plain colour.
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
  // Here the size goes to the collider and the object's scale is left alone, so a child of a wall
  // is not stretched.
  box->SetSize(inSize);
  if (inKnocks) {
    // A ball that hits the wall plays this clip on its own source: the wall lends its knock.
    auto* source = o->AddComponent<tt::AudioSource>();
    source->clip = SoundBank::Get().knock;
  }
  return o;
}

tt::GameObject* MakeTouchArea(tt::Scene& inScene, tt::GameObject* inParent, tt::GameObject* inTarget,
                              const tt::Vec3& inLocalPosition) {
  tt::GameObject* o = MakeObject(inScene, "TouchArea", inParent, inLocalPosition);
  // The layer is set here, so a caller that adds its own shape needs to add only the collider.
  o->SetLayer(kTouchOnlyLayer);
  o->AddComponent<TouchArea>()->Target = inTarget;
  return o;
}

tt::GameObject* AddTouchArea(tt::Scene& inScene, tt::GameObject* inParent, tt::GameObject* inTarget,
                             const tt::Vec3& inLocalPosition) {
  tt::GameObject* o = MakeTouchArea(inScene, inParent, inTarget, inLocalPosition);
  auto* sphere = o->AddComponent<tt::SphereCollider>();
  // A radius is half the width: 8.8 units across gives 4.4.
  sphere->SetRadius(0.5f * kFingerWidth);
  sphere->SetTrigger(true);
  return o;
}

}  // namespace tiltopia::content
