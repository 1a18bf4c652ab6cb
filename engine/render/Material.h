#pragma once
// How a renderer's pixels are combined: a colour that multiplies everything
// drawn with the material, a blend mode, and whether lights reach it. One
// material is usually shared by many renderers (renderers hold a shared
// pointer), so setting its colour recolours all of them at once: the
// campaign's night light tints the whole street through one material.
// A renderer without a material draws as with Material{} (white, alpha, lit).
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct Material {
  std::string name;                    // for the debug overlay and log lines
  Color color = Color::White;          // multiplies the renderer's own colour; default white
  BlendMode blend = BlendMode::Alpha;  // Additive for glows and flames
  bool lit = true;                     // false: Light2D lights leave it unchanged (flames, UI-like art)

  static std::shared_ptr<Material> Create(std::string name, Color color = Color::White,
                                          BlendMode blend = BlendMode::Alpha) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->blend = blend;
    return m;
  }
};

}  // namespace engine
