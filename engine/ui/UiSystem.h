#pragma once
// Runs the user interface: lays out every enabled canvas, routes the frame's
// pointer, wheel, key and text events to widgets, and paints the widgets.
//
// Each frame, as soon as the InputSystem has applied the frame's events (in
// its BeginFrame): layout, then every event in arrival order. A press goes to the
// topmost raycast target under the pointer (canvas sortingOrder first, then
// hierarchy order: later siblings and children on top), and from there to the
// first object up the hierarchy that handles it (PointerEvents.h). The object
// that took the press gets that pointer's release; a click needs the release
// over it. Widget handlers run here, before Update.
//
// Modal panels (ModalPanel.h) are collected after every canvas, in the order
// they opened, so the last one opened draws on top; while one is open only the
// topmost takes the pointer, and Escape runs its onCancel.
//
// Keys and gamepads move a focus between the widgets of the top panel (the
// topmost open modal panel, else every canvas that allows it) and press them
// (FocusNavigator.h); East on the pad is back, like Escape. Inputs taken so
// are not the game's: it asks NavigationTaken() before acting on them.
//
// The play field asks IsPointerOverUi(pointerId) before treating a press as
// its own: true while a pointer that went down on a widget is held (and in
// the frame it is released), else whether the pointer is over a widget now.
//
// One UiSystem belongs to each Engine; Instance() creates it (after the
// InputSystem) on first use. The front end registers Paint with the renderer.
#include <map>
#include <string>
#include <vector>

#include "engine/base/JsonUtil.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Object.h"
#include "engine/scene/System.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class GameObject;
class ModalPanel;
class Selectable;
class UiBehaviour;

class UiSystem : public System {
 public:
  static UiSystem& Instance();
  static UiSystem* Find();

  UiSystem();
  ~UiSystem() override;

  /// Pointer travel (reference pixels) before a press becomes a drag of a scroll list.
  float dragThreshold = 10;

  void BeginFrame() override;
  void ScreenLoaded() override;

  // ---- canvases (called by Canvas) ----
  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  /// Enabled root canvases in drawing order (bottom first).
  std::vector<Canvas*> RootCanvases() const;

  // ---- layout and hit tests ----
  /// Lays out every canvas now (it also happens each frame and before painting).
  void RefreshLayout();
  /// The object of the topmost raycast target at a point (reference pixels), or nullptr.
  GameObject* Raycast(Vec2 viewPoint);
  bool IsPointerOverUi(int pointerId = kMousePointer);
  bool IsPointOverUi(Vec2 viewPoint) { return Raycast(viewPoint) != nullptr; }

  // ---- modal panels (called by ModalPanel) ----
  void OpenModal(ModalPanel* panel);
  void CloseModal(ModalPanel* panel);
  /// The topmost open modal panel (shown under an enabled canvas), or nullptr.
  ModalPanel* TopModal();
  /// True while some modal panel is open in the current engine.
  static bool ModalOpen();
  /// True in the frame in which Escape went to a modal panel (the game leaves it alone).
  static bool EscapeTaken();

  // ---- keyboard focus ----
  GameObject* selected() const;
  /// Moves the focus (the old object gets OnDeselect, the new one OnSelect).
  void SetSelected(GameObject* object);

  // ---- focus navigation (keys and gamepads) ----
  /// The widgets the focus can move to now, in layout order.
  const std::vector<FocusTarget>& focusTargets();
  /// The widget with the navigation focus (nullptr when there is nothing to focus).
  /// Asking (as drawing the focus does) never moves it: only input does.
  GameObject* navigationFocus();
  /// Whether the focus is drawn (after key or pad use, until the pointer is used).
  bool navigationFocusShown() const { return navigator_.visible(); }
  /// True in the frame in which a key or pad input went to the focus (the game leaves it alone).
  static bool NavigationTaken();
  /// Colour and width (reference pixels) of the focus frame.
  Color focusColor{1.0f, 0.86f, 0.25f, 1};
  float focusThickness = 4;

  // ---- drawing ----
  /// Every enabled canvas back to front (clipped where asked), then the labels.
  void Paint(DrawList& list);
  void SetSpriteResolver(SpriteResolver resolver) { sprites_ = std::move(resolver); }

  // ---- immediate-mode labels (Gui.h) ----
  void AddLabel(GuiLabel label) { labels_.push_back(std::move(label)); }
  const std::vector<GuiLabel>& labels() const { return labels_; }

  // ---- layout checks ----
  struct DrawnRect {
    GameObject* object;
    UiRect rect;  // reference-view pixels, inside the clip it is drawn in
  };
  /// Every graphic that paints now, with the part of its rectangle that can
  /// show; a graphic clipped away entirely (a list entry scrolled out) is left out.
  std::vector<DrawnRect> DrawnRects();

  // ---- --dump-ui ----
  /// The live UI tree: every object below each enabled canvas with its path,
  /// active flag, rectangle (reference pixels) and its widgets' state.
  Json DumpTree();
  std::string DumpJson();

 private:
  struct Item {
    enum class Kind : unsigned char { Behaviour, PushClip, PopClip, Dim } kind = Kind::Behaviour;
    Ref<UiBehaviour> behaviour;
    float scale = 1;
    UiRect clip;            // PushClip: the clip; Behaviour: the clip it lies in
    Color dim;              // Dim: the colour over the whole view
    bool clipped = false;   // Behaviour: inside a clip
    bool raycast = true;    // Behaviour: its canvas takes the pointer
    int modal = -1;         // Behaviour: position of its modal panel in collectedModals_, -1 for none
    bool navigable = true;  // Behaviour: its canvas lets the focus reach it
  };
  struct PointerState {
    bool down = false;
    bool overUi = false;  // the press hit a widget
    bool dragging = false;
    bool eligibleForClick = false;
    uint64_t releasedSerial = ~uint64_t{0};  // input frame of the release
    Vec2 pressPosition, lastPosition;
    Ref<GameObject> press, drag;
  };

  void RouteFrameEvents();
  void RefreshIfDirty();
  void LayoutTree(GameObject* object, bool late);
  void CollectItems(GameObject* object, float scale, bool raycast, bool navigable,
                    std::vector<UiRect>& clips);
  void CollectFocusTargets();
  /// The focus targets for an input to act on, with the navigator told which panel they are on.
  const std::vector<FocusTarget>& NavigationTargets();
  bool Reachable(const Item& item, const Selectable& widget, const UiRect& rect);
  bool Navigate(const InputEvent& e);
  void ApplyNavigation(const FocusNavigator::Outcome& outcome);
  void PressFocused(GameObject* object);
  bool EditingText() const;
  void Route(const InputEvent& e);
  void PointerDown(const InputEvent& e);
  void PointerMove(const InputEvent& e);
  void PointerUp(const InputEvent& e);
  void Scroll(const InputEvent& e);
  void CancelAll();
  void DumpObject(GameObject* object, Json& out) const;

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<ModalPanel>> modals_;           // in the order they opened
  std::vector<Ref<ModalPanel>> collectedModals_;  // open and shown at the last layout, bottom first
  struct DeferredModal {
    ModalPanel* panel;
    float scale;
    bool raycast;
    bool navigable;
  };
  std::vector<DeferredModal> deferred_;  // found while collecting the canvases
  const GameObject* collectingModal_ = nullptr;
  int collectingIndex_ = -1;
  uint64_t escapeSerial_ = ~uint64_t{0};
  uint64_t navigationSerial_ = ~uint64_t{0};
  FocusNavigator navigator_;
  std::vector<FocusTarget> focusTargets_;
  Ref<ModalPanel> focusPanel_;  // the panel the focus targets are on (empty: the screen)
  bool focusTargetsDirty_ = true;
  std::vector<Item> items_;
  std::vector<Handle> clipObjects_;  // viewports found while collecting
  bool dirty_ = true;
  uint64_t lastInputSerial_ = 0;
  uint64_t inputSubscription_ = 0;
  std::map<int, PointerState> pointers_;
  Ref<GameObject> selected_;
  std::vector<GuiLabel> labels_;
  SpriteResolver sprites_;
};

}  // namespace engine
