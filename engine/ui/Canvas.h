#pragma once
// A screen-space surface for widgets. Everything below a Canvas object (with
// RectTransforms) is laid out on it, drawn over the game and takes pointer
// events. Canvases are drawn in order of sortingOrder (higher on top; equal
// orders in the order they were enabled); inside a canvas, later siblings
// draw over earlier ones and children over their parents.
//
// Scaling: the canvas is laid out in canvas units on a surface of
// referenceWidth × referenceHeight units when the view has that size. For
// other view sizes it scales by
//   scaleFactor = (viewW / refW)^(1 - match) × (viewH / refH)^match
// and its size in canvas units is the view size divided by that factor. With
// match 1 (the default) the canvas is always referenceHeight units high and
// gets wider or narrower with the view; anchors keep widgets at their edges.
// The player's UI scale setting (RenderSystem::uiScale, when there is a render
// system) multiplies the factor, unless followUiScale is off. A canvas never
// gets smaller than minimumSize canvas units, whatever the UI scale and the
// view: the factor is lowered until that size fits, so a layout drawn for the
// reference canvas stays whole at the largest interface size and on a small
// view (the scale is capped, never raised).
//
// A canvas inside another canvas belongs to the outer one (its sortingOrder
// and scaling are unused); disabling it hides its subtree.
// Lifecycle: OnEnable registers the canvas with the UiSystem, OnDisable
// unregisters it (a disabled canvas is neither drawn nor hit).
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas final : public ComponentT<Canvas, UiBehaviour> {
 public:
  int sortingOrder = 0;         // draw order between root canvases; higher on top
  float referenceWidth = 1280;  // canvas units across at the reference view size
  float referenceHeight = 720;
  float matchWidthOrHeight = 1;  // 0: scale with the view width, 1: with its height
  bool raycastTarget = true;     // false: the canvas's widgets never take the pointer
  bool followUiScale = true;     // false: ignore the player's UI scale setting
  /// The canvas units its layout needs (see the file comment); the reference
  /// canvas by default. {0, 0}: no limit (a HUD anchored to the corners).
  Vec2 minimumSize{1280, 720};
  /// false: the keys and the gamepad never move a focus onto this canvas's
  /// widgets (a game's HUD, whose buttons the pad reaches in its own way);
  /// its modal panels are still navigated while they are open. A canvas
  /// inside another one decides for its own subtree.
  bool focusNavigation = true;

  /// True for a canvas with no canvas above it.
  bool isRootCanvas() const;
  /// Canvas units to reference pixels, for the current view size.
  float scaleFactor() const;
  /// Size of the canvas in canvas units.
  Vec2 size() const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;
};

}  // namespace engine
