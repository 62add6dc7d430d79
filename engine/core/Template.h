#pragma once
// A template is a recipe that builds an object tree in a scene. Copying it (Scene::Instantiate)
// builds the tree active and then runs the creation step (Awake, OnEnable) of every component in
// it, after the whole tree exists, so fields the builder sets are in place when Awake runs. The
// caller then places, parents and (de)activates the copy.
#include <functional>
#include <string>
#include <string_view>

namespace tt {

class GameObject;
class Scene;

class Template {
 public:
  /// Builds the tree's objects and components in inScene and returns its root.
  using Builder = std::function<GameObject*(Scene& inScene)>;

  Template() = default;
  Template(std::string_view inName, Builder inBuilder) : m_Name(inName), m_Builder(std::move(inBuilder)) {}

  const std::string& Name() const { return m_Name; }
  bool IsSet() const { return static_cast<bool>(m_Builder); }
  explicit operator bool() const { return IsSet(); }

 private:
  friend class Scene;
  std::string m_Name;
  Builder m_Builder;
};

}  // namespace tt
