/*
 * Writes one JSON object from live engine state: clock, display, camera, gravity and widgets, then
 * the scene's objects with their component classes. The hooks in DumpHooks run in the middle of
 * this, while an object is still open in the writer, so they have to leave the nesting as they
 * found it. Members come out in the order of the calls.
 */
#include "app/StateDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "engine/widgets/WidgetSystem.h"

namespace tiltopia::app {

// The pointer must be the address of a std::type_info, not of the object itself. The demangled
// name is cut after its last "::", so tt::SphereCollider gives SphereCollider; when demangling
// fails, the raw name is used.
std::string ClassName(const void* inObjectTypeInfo) {
  const auto& info = *static_cast<const std::type_info*>(inObjectTypeInfo);
  int status = 0;
  // __cxa_demangle returns a malloc buffer, so it is released with free rather than delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(info.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : info.name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

// Objects worth describing: active ones that carry game logic or take part in physics.
bool IsDumped(const tt::GameObject& inObject) {
  if (!inObject.ActiveInHierarchy()) return false;
  for (const auto& c : inObject.Components()) {
    // A destroyed component can still be in the list, so it must not qualify its object.
    if (c->IsDestroyed()) continue;
    if (dynamic_cast<const tt::Behaviour*>(c.get()) != nullptr) return true;
    if (dynamic_cast<const tt::Collider*>(c.get()) != nullptr) return true;
  }
  return false;
}

}  // namespace

std::string DumpState(tt::Scene& inScene, const DumpHooks& inHooks) {
  tt::JsonWriter w;
  w.BeginObject();
  w.Key("time").Number(tt::Time::NowPrecise());
  w.Key("frame").Int(static_cast<long long>(tt::Time::FrameCount()));
  w.Key("display").BeginArray();
  w.Int(tt::Display::Width());
  w.Int(tt::Display::Height());
  w.EndArray();
  w.Key("camera").BeginObject();
  // Both keys are written even without a main camera, so readers can count on them being there.
  if (const tt::Camera* cam = tt::Camera::Main()) {
    w.Key("position").Vec(cam->GetTransform().Position());
    w.Key("size").Number(cam->orthographicSize);
  } else {
    w.Key("position").Null();
    w.Key("size").Null();
  }
  w.EndObject();
  w.Key("gravity").Vec(tt::Physics::gravity);

  w.Key("widgets").BeginArray();
  if (tt::WidgetSystem* widgets = tt::WidgetSystem::Current()) {
    widgets->ForEachActive([&w](const tt::WidgetInfo& inInfo) {
      w.BeginObject();
      w.Key("name").String(inInfo.name);
      w.Key("kind").String(inInfo.kind);
      w.Key("rect").BeginArray();
      w.Number(inInfo.rect.x);
      w.Number(inInfo.rect.y);
      w.Number(inInfo.rect.w);
      w.Number(inInfo.rect.h);
      w.EndArray();
      // These keys appear only when the widget has such a value, so a missing key differs from 0
      // or false.
      if (inInfo.hasValue) w.Key("value").Number(inInfo.value);
      if (inInfo.hasChecked) w.Key("checked").Bool(inInfo.checked);
      if (!inInfo.text.empty()) w.Key("text").String(inInfo.text);
      w.EndObject();
    });
  }
  w.EndArray();

  if (inHooks.topLevel) inHooks.topLevel(w, inScene);

  w.Key("objects").BeginArray();
  for (const auto& object : inScene.Objects()) {
    if (object->IsDestroyed() || !IsDumped(*object)) continue;
    const tt::Transform& tf = object->GetTransform();
    w.BeginObject();
    w.Key("name").String(object->Name());
    w.Key("tag").String(object->Tag());
    w.Key("layer").Int(object->Layer());
    w.Key("position").Vec(tf.Position());
    w.Key("scale").Vec(tf.LocalScale());
    w.Key("components").BeginArray();
    for (const auto& c : object->Components()) {
      if (c->IsDestroyed()) continue;
      // typeid of a reference to a polymorphic type gives the run-time class, not tt::Component.
      const tt::Component& component = *c;
      w.String(ClassName(&typeid(component)));
    }
    w.EndArray();
    if (inHooks.perObject) inHooks.perObject(w, *object);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  std::string text = w.Text();
  text += '\n';
  return text;
}

}  // namespace tiltopia::app
