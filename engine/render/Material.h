#pragma once
// A surface's look: a colour, further named colours ("_EmissionColor" and any the game invents), and
// a main texture (a sprite name, empty for none). "_Color" is the main colour itself.
//
// Materials are shared by name (Material::Shared("Walls") is the same object for every caller), or
// owned by one renderer: a renderer's GetMaterial() makes a private copy of a shared material the
// first time it is asked for, so changing one ball's colour never repaints the others. Drawing
// multiplies the main colour (alpha included) with the texture and adds the emission colour.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/memory/BlockPool.h"

namespace tt {

class Material {
 public:
  Material() = default;
  explicit Material(std::string_view inName, const Color& inColor = Color::White()) : m_Name(inName), m_Color(inColor) {}

  /// The material registered under inName, created white on first use. Lives until ClearShared().
  static std::shared_ptr<Material> Shared(std::string_view inName);
  /// Forgets every shared material (a new scene; tests). Renderers keep the ones they hold.
  static void ClearShared();

  const std::string& Name() const { return m_Name; }
  void SetName(std::string_view inName) { m_Name = inName; }

  const Color& GetColor() const { return m_Color; }
  void SetColor(const Color& inColor) { m_Color = inColor; }
  /// A named colour; "_Color" is the main colour. Unknown names read as black with no alpha.
  Color GetColor(std::string_view inName) const;
  void SetColor(std::string_view inName, const Color& inColor);
  bool HasColor(std::string_view inName) const;
  /// "_EmissionColor", black when unset.
  Color Emission() const;

  /// The main texture's sprite name (empty: the renderer's own shape or picture).
  const std::string& MainTexture() const { return m_MainTexture; }
  void SetMainTexture(std::string_view inSprite) { m_MainTexture = inSprite; }

 private:
  std::string m_Name;
  Color m_Color = Color::White();
  std::string m_MainTexture;
  std::vector<std::pair<std::string, Color>, PoolAllocator<std::pair<std::string, Color>>> m_Colors;
};

}  // namespace tt
