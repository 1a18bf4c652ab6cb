#pragma once
// Lays out the night street of every playing field and menu: camera, sky,
// moon, two skylines drifting at their own depths, lamps with their glow,
// fog, the sidewalk and road, and the eight lanes (Ground).
#include <memory>

namespace engine {
class GameObject;
struct Material;
}  // namespace engine

struct StreetScene {
  struct Built {
    engine::GameObject* camera = nullptr;
    engine::GameObject* ground = nullptr;  // null when built without lanes
    engine::GameObject* sky = nullptr;
    engine::GameObject* fogs[3] = {nullptr, nullptr, nullptr};
    /// Shared by the skylines, lamp posts, props and road: one colour tints the whole street.
    std::shared_ptr<engine::Material> material;
  };
  /// Builds the street from x = fromX to toX. `lanes`: also build the Ground lanes.
  static Built Build(float fromX, float toX, bool lanes);
  /// Registers the ground strip template "World/GroundStrip".
  static void RegisterTemplates();
  static constexpr float kGroundY = -0.9f;  // the Ground object; lanes lie below it
  static constexpr float kCameraY = -0.4f;
};
