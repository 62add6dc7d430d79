#pragma once
// A named picture in the world. Its height is size.y world units times the object's world scale y;
// its width follows the picture's own aspect ratio (size.x times scale x times width over height), so
// a square picture at size (1, 1) and scale 1 covers one world unit. A negative scale mirrors it like
// flipX / flipY. The colour (alpha included) multiplies the picture.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextureCache.h"

namespace tt {

class SpriteRenderer : public Drawable {
 public:
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Size in world units before the object's scale (x is multiplied by the picture's aspect).
  Vec2 size{1, 1};

  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string_view inSprite) : m_Sprite(inSprite) {}

  const std::string& Sprite() const { return m_Sprite; }
  /// Shows another picture (empty: nothing). Reuses the name's storage, so frame switches of an
  /// animation do not allocate once the longest name has been seen.
  void SetSprite(std::string_view inSprite) { m_Sprite.assign(inSprite); }

  void Draw(const DrawContext& inContext) override;

 private:
  std::string m_Sprite;
  PictureMemo m_Picture;
};

}  // namespace tt
