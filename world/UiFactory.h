#pragma once
// Builds the widgets of a screen in code: the layouts designers would draw.
// Every helper returns the new object; sizes and positions are canvas units
// of the 1280×720 reference canvas, y down.
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Text;
class Button;
class Slider;
class Toggle;
}  // namespace engine

struct UiFactory {
  // The game's palette.
  static constexpr engine::Color kPanel{0.05f, 0.06f, 0.09f, 0.86f};
  // A modal panel's own box: opaque, so nothing of what it covers reads through its words.
  static constexpr engine::Color kSolidPanel{0.05f, 0.06f, 0.09f, 1.0f};
  static constexpr engine::Color kButton{0.16f, 0.18f, 0.22f, 0.95f};
  static constexpr engine::Color kAccent{1.0f, 0.698f, 0.0f, 1.0f};  // #FFB200
  static constexpr engine::Color kDanger{0.72f, 0.12f, 0.1f, 0.95f};

  static engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
  /// A filled rectangle placed at `where` of its parent.
  static engine::GameObject* Panel(engine::GameObject* parent, const std::string& name,
                                   engine::TextAnchor where, engine::Vec2 offset, engine::Vec2 size,
                                   engine::Color color);
  /// A panel over the whole parent.
  static engine::GameObject* Cover(engine::GameObject* parent, const std::string& name, engine::Color color);
  /// A text; `term` non-empty makes it localised (and `text` is ignored).
  static engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text,
                             float size, engine::Color color, engine::TextAnchor align,
                             engine::TextAnchor where, engine::Vec2 offset, engine::Vec2 boxSize,
                             const std::string& term = "");
  /// A button with a centred label (a localisation term) calling `onClick`.
  static engine::Button* MakeButton(engine::GameObject* parent, const std::string& name,
                                    const std::string& term, engine::TextAnchor where, engine::Vec2 offset,
                                    engine::Vec2 size, std::function<void()> onClick,
                                    engine::Color color = kButton);
  /// A 300 × 40 track with a fill and a handle at `at` (upper left) of `parent`, from `min` to `max`.
  static engine::Slider* MakeSlider(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                                    float min, float max, bool wholeNumbers);
  /// A tick box with its label (a localisation term) at `at` (upper left) of `parent`.
  static engine::Toggle* MakeToggle(engine::GameObject* parent, const std::string& name,
                                    const std::string& term, engine::Vec2 at, engine::Vec2 size);
  /// Masks `viewport` and gives it a scrolling "Content" that starts at the
  /// bottom edge and grows with its children, laid out by a `Layout`.
  template <class Layout>
  static Layout* ScrollContent(engine::GameObject* viewport) {
    engine::GameObject* content = ScrollView(viewport);
    Layout* layout = content->AddComponent<Layout>();
    FitContent(content);
    return layout;
  }
  /// A scrolling grid of `columns` cells of `cell`; returns the content (the entries' parent).
  static engine::GameObject* ScrollGrid(engine::GameObject* parent, const std::string& name,
                                        engine::TextAnchor where, engine::Vec2 offset, engine::Vec2 size,
                                        engine::Vec2 cell, int columns);
  /// A hidden holder of the templates a screen copies its entries from.
  static engine::GameObject* TemplateHolder(engine::GameObject* parent);

 private:
  static engine::GameObject* ScrollView(engine::GameObject* viewport);
  static void FitContent(engine::GameObject* content);
};
