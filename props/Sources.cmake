target_sources(tiltopia_game PRIVATE props/SpriteAnimation.cpp props/PacDude.cpp props/LightingManager.cpp
  props/Pickup.cpp props/PickupManager.cpp props/PrefabReplacer.cpp props/FruitPickup.cpp
  props/LightningBolts.cpp props/Cloud.cpp
  props/ParticleExpiration.cpp props/BillboardSprite.cpp props/KeepUpright.cpp props/WallResizer.cpp
  props/NumberBox.cpp props/BgSprites.cpp props/AnimationDelay.cpp props/SceneryTouch.cpp
  props/TouchSparkle.cpp props/WelcomeDrops.cpp)
