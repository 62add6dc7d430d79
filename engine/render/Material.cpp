/*
 * Keeps the process-wide table of shared materials and looks up a material's named colours. The
 * main colour has its own field and is tested for first, so it never enters the list; other names
 * are searched in turn and appended when first set.
 */
#include "engine/render/Material.h"

#include <map>

namespace tt {
namespace {

constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kEmission = "_EmissionColor";

// The transparent comparison std::less<> lets find() take a string_view without building a string.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Library() {
  static std::map<std::string, std::shared_ptr<Material>, std::less<>> library;
  return library;
}

}  // namespace

std::shared_ptr<Material> Material::Shared(std::string_view inName) {
  auto& library = Library();
  auto it = library.find(inName);
  if (it == library.end()) it = library.emplace(std::string(inName), std::make_shared<Material>(inName)).first;
  return it->second;
}

// Drops only the table's references: a material still held elsewhere lives on, but the next
// Shared() with its name makes a different object.
void Material::ClearShared() { Library().clear(); }

Color Material::GetColor(std::string_view inName) const {
  if (inName == kMainColor) return m_Color;
  for (const auto& [name, color] : m_Colors) {
    if (name == inName) return color;
  }
  return Color::Clear();
}

void Material::SetColor(std::string_view inName, const Color& inColor) {
  if (inName == kMainColor) {
    m_Color = inColor;
    return;
  }
  for (auto& [name, color] : m_Colors) {
    if (name == inName) {
      color = inColor;
      return;
    }
  }
  m_Colors.emplace_back(std::string(inName), inColor);
}

bool Material::HasColor(std::string_view inName) const {
  if (inName == kMainColor) return true;
  for (const auto& entry : m_Colors) {
    if (entry.first == inName) return true;
  }
  return false;
}

Color Material::Emission() const { return HasColor(kEmission) ? GetColor(kEmission) : Color::Black(); }

}  // namespace tt
