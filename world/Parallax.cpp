/*
 * Moves its object sideways with the main camera, measuring from the x taken in Start so that no
 * drift builds up.
 */
#include "world/Parallax.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void Parallax::Start() {
  baseX = transform().position().x;
}

void Parallax::LateUpdate() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec3 p = transform().position();
  p.x = baseX + cam->transform().position().x * factor;
  transform().SetPosition(p);
}
