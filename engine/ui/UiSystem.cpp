/*
 * Turns the root canvases into one flat, back-to-front list of items, and uses that list for
 * painting, hit tests and focus navigation, so the three agree on what lies on top. Input comes in
 * through a subscription to the InputSystem: each event is routed to an object hit by Raycast, or
 * to the selected one, and from there to handler interfaces on it or its ancestors. Handlers may
 * change the tree, so routing marks the list dirty and the next query rebuilds it. Open modal
 * panels are collected after the canvases, in stack order, and the topmost one takes the pointer
 * and the focus. Flags such as "escape was taken" are stored frame serials, which lapse when the
 * next frame's events are routed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLookup.h"

namespace engine {

namespace {

// The first object from `from` upwards with an active, enabled component implementing T.
template <class T>
GameObject* HandlerObject(GameObject* from) {
  // Climbs from the hit object, so a press on a label inside a button ends at the button. An
  // object whose handler is disabled is passed over in favour of an ancestor; a null start gives
  // null.
  for (GameObject* o = from; o; o = o->parent()) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
  }
  return nullptr;
}

// Calls `fn` on every active, enabled component of `object` implementing T.
template <class T, class F>
bool Execute(GameObject* object, F&& fn) {
  if (!object) return false;
  // The targets are gathered as Refs before the first call, because a handler may add, remove or
  // destroy components and so change the list being walked. Each one is checked again just before
  // its own call.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->components()) {
    if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& r : targets) {
    Component* c = r.get();
    if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<T*>(c));
  }
  // Tells whether a handler was there when the call began, even if an earlier handler disabled the
  // rest before their turn.
  return !targets.empty();
}

std::string PathOf(const GameObject* o) {
  std::string path = o->name();
  // Each parent's name goes in front, so the root comes first: "Root/Panel/Button".
  for (const GameObject* p = o->parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Json RectJson(const UiRect& r) {
  return Json::array({JsonFloat(r.x), JsonFloat(r.y), JsonFloat(r.width), JsonFloat(r.height)});
}

}  // namespace

UiSystem::UiSystem() {
  // The closure holds `this`, so the subscription must not outlive this object; the destructor
  // removes it by the kept handle.
  inputSubscription_ = InputSystem::Instance().onEventsApplied.Add([this] { RouteFrameEvents(); });
}

UiSystem::~UiSystem() {
  // Find with a null check, because the input system may already be gone when this one is
  // destroyed.
  if (InputSystem* input = InputSystem::Find()) input->onEventsApplied.Remove(inputSubscription_);
}

UiSystem& UiSystem::Instance() {
  Engine& engine = Engine::Current();
  // Made on first use and then owned by the engine, so each engine has its own.
  if (UiSystem* found = engine.FindSystem<UiSystem>()) return *found;
  return *engine.AddOwnedSystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() {
  // Unlike Instance this creates nothing: the result is null without a current engine or before
  // the first Instance call. The static queries below rely on that and answer false.
  return Engine::HasCurrent() ? Engine::Current().FindSystem<UiSystem>() : nullptr;
}

// ---------------------------------------------------------------- canvases

void UiSystem::AddCanvas(Canvas* canvas) {
  // Adding a known canvas again makes no second entry, but the reordering of the panels below
  // still takes place.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end())
    canvases_.emplace_back(canvas);
  // A panel shown by enabling its canvas (its object stayed active, so it never
  // left the stack) goes on top, as one opened anew: Settings opened a second
  // time over the pause lies over the pause.
  auto within = [canvas](const Ref<ModalPanel>& r) {
    // A Ref whose panel is gone starts the walk at null and counts as not within.
    for (const GameObject* o = r ? r->gameObject() : nullptr; o; o = o->parent())
      if (o == canvas->gameObject()) return true;
    return false;
  };
  // Panels under this canvas move to the end of the stack, and both halves keep their own order:
  // with Settings on the added canvas, [Settings, Pause] becomes [Pause, Settings].
  std::stable_partition(modals_.begin(), modals_.end(), [&](const Ref<ModalPanel>& r) { return !within(r); });
  dirty_ = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
  // Entries whose canvas has been destroyed are swept out on the same pass.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r == canvas; });
  dirty_ = true;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& r : canvases_) {
    Canvas* c = r.get();
    // A canvas nested in another one is left out, since the walk over its root reaches it; listing
    // it here would lay it out and paint it twice.
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  }
  // The sort is stable, so canvases with an equal sortingOrder stay in the order they were added,
  // the later one on top.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// ---------------------------------------------------------------- layout

void UiSystem::LayoutTree(GameObject* object, bool late) {
  if (!object->activeInHierarchy()) return;
  // FindExact also returns a disabled component, which is what lets a switched-off canvas stop the
  // walk for its whole subtree, nested canvases included.
  if (auto* c = FindExact<Canvas>(object); c && !c->enabled()) return;
  // Held as Refs because a layout hook may destroy a component that comes later in this list.
  std::vector<Ref<UiBehaviour>> behaviours;
  for (const auto& comp : object->components()) {
    if (auto* b = dynamic_cast<UiBehaviour*>(comp.get()); b && b->isActiveAndEnabled())
      behaviours.emplace_back(b);
  }
  if (late) {
    for (const auto& r : behaviours)
      if (UiBehaviour* b = r.get()) b->OnLateLayout();
  } else {
    // Two passes over the same object: the first calls components with a LayoutOrder of 0 or less,
    // the second all others. Orders 1 and 5 therefore run together, in component order.
    for (int order = 0; order <= 1; ++order) {
      for (const auto& r : behaviours) {
        UiBehaviour* b = r.get();
        if (b && b->isActiveAndEnabled() && (b->LayoutOrder() <= 0) == (order == 0)) b->OnLayout();
      }
    }
  }
  // Works on a copy of the child list, so a hook that adds or removes children does not disturb
  // the loop.
  const std::vector<GameObject*> children = object->children();
  for (GameObject* child : children) LayoutTree(child, late);
}

void UiSystem::CollectItems(GameObject* object, float scale, bool raycast, bool navigable,
                            std::vector<UiRect>& clips) {
  // Depth first, and an object's own behaviours are listed before its children, so children paint
  // over their parent. The clip is pushed between the two: a mask cuts its children, not the
  // graphics on its own object.
  if (!object->activeInHierarchy()) return;
  if (auto* c = FindExact<Canvas>(object)) {
    if (!c->enabled()) return;
    navigable = c->focusNavigation;  // a canvas inside another one decides for its own widgets
  }
  // The panel being collected at the moment must not be deferred again, or its content would never
  // reach the list.
  if (object != collectingModal_)
    if (auto* m = FindExact<ModalPanel>(object); m && m->enabled()) {
      // Scale and flags are kept from the place where the panel was found. The clips around it are
      // not, so a panel inside a scrolled list is not cut by that list.
      deferred_.push_back({m, scale, raycast, navigable});  // drawn over everything, after the canvases
      return;
    }
  for (const auto& comp : object->components()) {
    auto* b = dynamic_cast<UiBehaviour*>(comp.get());
    if (!b || !b->isActiveAndEnabled()) continue;
    Item item;
    item.behaviour = b;
    item.scale = scale;
    item.clipped = !clips.empty();
    // The last entry is already the intersection of all the clips around it, so one rectangle per
    // item is enough for hit tests.
    if (item.clipped) item.clip = clips.back();
    item.raycast = raycast;
    // Index into collectedModals_, or -1 for what lies directly on the canvases.
    item.modal = collectingIndex_;
    item.navigable = navigable;
    items_.push_back(std::move(item));
    if (auto* scroll = dynamic_cast<ScrollRect*>(b)) {
      // Only noted here, and clipped once the walk gets to that object. A viewport on the scroll's
      // own object works too, as the check comes after this loop.
      if (RectTransform* view = scroll->viewRect()) clipObjects_.push_back(view->gameObject()->handle());
    }
  }
  bool clip = false;
  if (auto* mask = FindExact<RectMask2D>(object); mask && mask->enabled()) clip = true;
  if (std::find(clipObjects_.begin(), clipObjects_.end(), object->handle()) != clipObjects_.end())
    clip = true;
  auto* rt = FindExact<RectTransform>(object);
  if (clip && rt) {
    UiRect r = rt->screenRect();
    // Nested clips only shrink: 0 to 100 outside and 50 to 150 inside leave 50 to 100.
    if (!clips.empty()) r = r.Intersect(clips.back());
    clips.push_back(r);
    Item push;
    push.kind = Item::Kind::PushClip;
    push.clip = r;
    items_.push_back(push);
  } else {
    // An object without a RectTransform has no rectangle to clip to. Resetting the flag keeps the
    // pop below paired with a push.
    clip = false;
  }
  for (GameObject* child : object->children()) CollectItems(child, scale, raycast, navigable, clips);
  // Closes the clip after the last descendant. Every PushClip item needs its PopClip, because
  // Paint replays both on the draw list as they come.
  if (clip) {
    clips.pop_back();
    Item pop;
    pop.kind = Item::Kind::PopClip;
    items_.push_back(pop);
  }
}

void UiSystem::RefreshLayout() {
  const std::vector<Canvas*> roots = RootCanvases();
  // The late pass starts only when every root has had its first one, so late hooks see the final
  // sizes of all canvases.
  for (Canvas* c : roots) LayoutTree(c->gameObject(), false);
  for (Canvas* c : roots) LayoutTree(c->gameObject(), true);
  items_.clear();
  clipObjects_.clear();
  deferred_.clear();
  collectedModals_.clear();
  collectingModal_ = nullptr;
  collectingIndex_ = -1;
  // Lower sorting orders come first, so the list runs back to front across canvases as well.
  for (Canvas* c : roots) {
    std::vector<UiRect> clips;
    CollectItems(c->gameObject(), c->scaleFactor(), c->raycastTarget, c->focusNavigation, clips);
  }
  // The open panels, in the order they opened; one found inside another is
  // deferred while its parent is collected, and comes later in the stack.
  std::erase_if(modals_, [](const Ref<ModalPanel>& r) { return !r; });
  for (const Ref<ModalPanel>& r : modals_) {
    // A panel the walk did not reach, for example on a disabled canvas, has no deferred entry. It
    // is skipped but keeps its place in the stack.
    auto found = std::find_if(deferred_.begin(), deferred_.end(),
                              [&](const DeferredModal& d) { return d.panel == r.get(); });
    if (found == deferred_.end()) continue;
    // A copy, because collecting this panel can append nested panels to deferred_ and move its
    // elements.
    const DeferredModal d = *found;
    collectingModal_ = d.panel->gameObject();
    // Taken before the panel is appended, so the index on its items equals its position in
    // collectedModals_.
    collectingIndex_ = static_cast<int>(collectedModals_.size());
    collectedModals_.emplace_back(d.panel);
    // Listed ahead of the panel's items, so it darkens everything collected so far and nothing of
    // the panel itself.
    if (d.panel->dim.a > 0) {
      Item dim;
      dim.kind = Item::Kind::Dim;
      dim.dim = d.panel->dim;
      items_.push_back(dim);
    }
    std::vector<UiRect> clips;
    CollectItems(d.panel->gameObject(), d.scale, d.raycast, d.navigable, clips);
  }
  collectingModal_ = nullptr;
  collectingIndex_ = -1;
  // The targets are worked out only when asked for, as each candidate costs a hit test.
  focusTargetsDirty_ = true;
  // Cleared last, so marks set by layout hooks during this rebuild do not cause another one.
  dirty_ = false;
}

void UiSystem::CollectFocusTargets() {
  // Must run with a fresh list: Reachable calls Raycast, which would rebuild items_ under the loop
  // below if dirty_ were set. focusTargets refreshes first for this reason.
  focusTargetsDirty_ = false;
  focusTargets_.clear();
  int top = -1;
  for (int i = static_cast<int>(collectedModals_.size()) - 1; i >= 0 && top < 0; --i)
    if (ModalPanel* m = collectedModals_[size_t(i)].get(); m && m->isActiveAndEnabled()) top = i;
  // Kept along with the targets, so that the navigator is told about the same panel they were
  // chosen for.
  focusPanel_ = Ref<ModalPanel>(top >= 0 ? collectedModals_[size_t(top)].get() : nullptr);
  for (const Item& item : items_) {
    if (item.kind != Item::Kind::Behaviour || !item.raycast) continue;
    // Inside the top panel while one is open, else on the canvases that let the focus in.
    if (top >= 0 ? item.modal != top : (item.modal >= 0 || !item.navigable)) continue;
    auto* s = dynamic_cast<Selectable*>(item.behaviour.get());
    if (!s || !s->IsInteractable()) continue;
    const UiRect r = s->screenRect();
    if (r.width <= 0 || r.height <= 0) continue;
    // Two Selectables on one object make one target. Looking at the last entry is enough, since an
    // object's components stand next to each other in items_.
    if (!focusTargets_.empty() && focusTargets_.back().widget->gameObject() == s->gameObject()) continue;
    if (!Reachable(item, *s, r)) continue;
    focusTargets_.push_back({Ref<Selectable>(s), r});
  }
}

bool UiSystem::Reachable(const Item& item, const Selectable& widget, const UiRect& r) {
  // What a finger could press: the widget is the topmost thing at its centre
  // (nothing covers it). One scrolled out of its list counts when the list
  // itself can be reached there; the focus scrolls it into view.
  Vec2 p = r.center();
  GameObject* self = widget.gameObject();
  // The object the hit test has to arrive at: the widget itself, or the list around it when its
  // centre is scrolled out of view.
  GameObject* within = self;
  if (item.clipped && !item.clip.Contains(p)) {
    // Moves the point to the nearest spot inside the clip. Contains excludes the right and bottom
    // edges, hence the minus one: with a clip from 0 to 100, a centre at 150 becomes 99.
    p = {std::clamp(p.x, item.clip.x, item.clip.xMax() - 1),
         std::clamp(p.y, item.clip.y, item.clip.yMax() - 1)};
    for (GameObject* o = self->parent(); o; o = o->parent())
      if (o->GetComponent<ScrollRect>()) {
        within = o;
        break;
      }
    // Clipped by something other than a scroll view: moving the focus there could not bring the
    // widget into sight.
    if (within == self) return false;
  }
  // The hit may be a child of the widget, such as a button's label, so its ancestors count as
  // well.
  for (GameObject* o = Raycast(p); o; o = o->parent())
    if (o == within) return true;
  return false;
}

const std::vector<FocusTarget>& UiSystem::focusTargets() {
  // This comes first because a rebuild sets focusTargetsDirty_.
  RefreshIfDirty();
  if (focusTargetsDirty_) CollectFocusTargets();
  return focusTargets_;
}

GameObject* UiSystem::navigationFocus() {
  // Has to precede the use of focusPanel_, which is set while the targets are collected.
  // NavigationTargets depends on the same order.
  const std::vector<FocusTarget>& targets = focusTargets();
  return navigator_.Resolve(targets, focusPanel_.get());
}

const std::vector<FocusTarget>& UiSystem::NavigationTargets() {
  const std::vector<FocusTarget>& targets = focusTargets();
  navigator_.SetPanel(focusPanel_.get(), collectedModals_);
  return targets;
}

bool UiSystem::NavigationTaken() {
  UiSystem* ui = Find();
  // True from the moment navigation uses an input until the next frame's events are routed;
  // nothing has to reset it.
  return ui && ui->navigationSerial_ == ui->lastInputSerial_;
}

bool UiSystem::EditingText() const {
  auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
  return field && field->isFocused();
}

bool UiSystem::Navigate(const InputEvent& e) {
  InputSystem* input = InputSystem::Find();
  const bool shift = input && input->GetKey(Key::Shift);
  const FocusNavigator::Outcome outcome =
      navigator_.Handle(e, NavigationTargets(), Time::unscaledTime(), shift);
  ApplyNavigation(outcome);
  // Route reads this to decide whether a key still goes on to the selected object.
  return outcome.used;
}

void UiSystem::ApplyNavigation(const FocusNavigator::Outcome& outcome) {
  // An input the navigator did not use leaves the selection, the serial and the layout as they
  // were.
  if (!outcome.used) return;
  navigationSerial_ = lastInputSerial_;
  dirty_ = true;
  if (GameObject* moved = outcome.moved) {
    // A text field with the focus takes the typing at once; leaving it ends its edit.
    if (moved->GetComponent<InputField>()) {
      SetSelected(moved);
    } else if (selected_ && selected_->GetComponent<InputField>()) {
      SetSelected(nullptr);
    }
    // A list scrolls the focused widget into its view.
    for (GameObject* o = moved->parent(); o; o = o->parent()) {
      auto* scroll = o->GetComponent<ScrollRect>();
      // A disabled scroll view is passed over, and the nearest active one is the only one moved.
      if (!scroll || !scroll->isActiveAndEnabled()) continue;
      RectTransform* view = scroll->viewRect();
      auto* rt = moved->GetComponent<RectTransform>();
      if (!view || !rt) break;
      const UiRect v = view->screenRect(), r = rt->screenRect();
      // The rectangles are in view pixels but the offset is in canvas units, so distances are
      // divided by the canvas scale. At scale 2, a widget ending at 460 in a view ending at 400
      // adds 30 to the offset. A scale of 0 counts as 1.
      const float s = view->scaleFactor() > 0 ? view->scaleFactor() : 1.0f;
      Vec2 offset = scroll->scrollOffset();
      if (scroll->vertical) {
        if (r.y < v.y) offset.y -= (v.y - r.y) / s;
        if (r.yMax() > v.yMax()) offset.y += (r.yMax() - v.yMax()) / s;
      }
      if (scroll->horizontal) {
        if (r.x < v.x) offset.x -= (v.x - r.x) / s;
        if (r.xMax() > v.xMax()) offset.x += (r.xMax() - v.xMax()) / s;
      }
      scroll->SetScrollOffset(offset);
      break;
    }
  }
  if (GameObject* press = outcome.press) PressFocused(press);
}

void UiSystem::PressFocused(GameObject* object) {
  // A text field starts its edit instead of receiving a click.
  if (auto* field = object->GetComponent<InputField>()) {
    field->ActivateInputField();
    return;
  }
  PointerEventData data;
  // Stands in for a mouse click at the widget's centre, so handlers that look at the position find
  // it on the widget. Only click handlers run; there is no pointer down or up.
  data.pointerId = kMousePointer;
  if (auto* rt = object->GetComponent<RectTransform>())
    data.position = data.pressPosition = rt->screenRect().center();
  Execute<IPointerClickHandler>(object, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UiSystem::OpenModal(ModalPanel* panel) {
  // Removing the panel first means that opening one already in the stack moves it to the top
  // instead of listing it twice.
  std::erase_if(modals_, [&](const Ref<ModalPanel>& r) { return !r || r == panel; });
  modals_.emplace_back(panel);
  dirty_ = true;
}

void UiSystem::CloseModal(ModalPanel* panel) {
  std::erase_if(modals_, [&](const Ref<ModalPanel>& r) { return !r || r == panel; });
  dirty_ = true;
}

ModalPanel* UiSystem::TopModal() {
  // With no panel open the answer needs no layout (asked every frame by the built-in player).
  if (std::none_of(modals_.begin(), modals_.end(),
                   [](const Ref<ModalPanel>& r) { return r && r->isActiveAndEnabled(); }))
    return nullptr;
  RefreshIfDirty();
  // Searches the collected panels and not modals_, because a panel that is active itself may sit
  // on a canvas that is switched off. The state is checked again, since a panel may have closed
  // after it was collected.
  for (auto it = collectedModals_.rbegin(); it != collectedModals_.rend(); ++it)
    if (ModalPanel* m = it->get(); m && m->isActiveAndEnabled()) return m;
  return nullptr;
}

bool UiSystem::ModalOpen() {
  UiSystem* ui = Find();
  return ui && ui->TopModal() != nullptr;
}

bool UiSystem::EscapeTaken() {
  UiSystem* ui = Find();
  // Works like NavigationTaken; the gamepad's back button sets this serial too.
  return ui && ui->escapeSerial_ == ui->lastInputSerial_;
}

void UiSystem::RefreshIfDirty() {
  if (dirty_) RefreshLayout();
}

GameObject* UiSystem::Raycast(Vec2 p) {
  RefreshIfDirty();
  // While a panel is open only the topmost one answers, and a press beside it stops on it.
  ModalPanel* top = nullptr;
  int topIndex = -1;
  for (int i = static_cast<int>(collectedModals_.size()) - 1; i >= 0 && !top; --i) {
    ModalPanel* m = collectedModals_[size_t(i)].get();
    if (m && m->isActiveAndEnabled()) top = m, topIndex = i;
  }
  // Runs against the paint order, so the first graphic hit is the topmost one.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (it->kind != Item::Kind::Behaviour || !it->raycast) continue;
    // Items of the canvases (-1) and of the other panels are ignored while a panel is open.
    if (top && it->modal != topIndex) continue;
    auto* g = dynamic_cast<Graphic*>(it->behaviour.get());
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (g->HitTest(p)) return g->gameObject();
  }
  // A miss with a panel open returns the panel's object: the pointer still counts as over the UI,
  // and nothing behind the panel is pressed.
  return top ? top->gameObject() : nullptr;
}

bool UiSystem::IsPointerOverUi(int pointerId) {
  auto it = pointers_.find(pointerId);
  // While the pointer is down, and in the frame of its release, the answer is the one from the
  // press: a drag that began on a widget stays with the UI after leaving it, and one that began in
  // the game stays with the game.
  if (it != pointers_.end() && (it->second.down || it->second.releasedSerial == lastInputSerial_)) {
    return it->second.overUi;
  }
  if (pointerId >= 0) return false;  // a finger that is not down is nowhere
  InputSystem* input = InputSystem::Find();
  return input && Raycast(input->mousePosition()) != nullptr;
}

// ---------------------------------------------------------------- events

void UiSystem::BeginFrame() {
  // Labels last until the next call, so whoever shows one has to add it again each frame.
  labels_.clear();
  dirty_ = true;
}

void UiSystem::RouteFrameEvents() {
  InputSystem* input = InputSystem::Find();
  // A second notification with the same serial is ignored, so no event is routed twice.
  if (!input || input->frameSerial() == lastInputSerial_) return;
  // Set before routing, because the code below stamps escapeSerial_, navigationSerial_ and
  // releasedSerial with it.
  lastInputSerial_ = input->frameSerial();
  dirty_ = true;
  // A panel closed since the last frame forgets its focus (looked at every frame, drawn or not).
  navigator_.ForgetPanels([](const ModalPanel& panel) {
    if (!panel.isActiveAndEnabled()) return false;
    // Disabling a canvas leaves the objects under it active, so the panel's own state is not
    // enough and the canvases above it are checked as well.
    for (const GameObject* o = panel.gameObject(); o; o = o->parent())
      if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->isActiveAndEnabled()) return false;
    return true;
  });
  for (const InputEvent& e : input->frameEvents()) Route(e);
  // Comes after the frame's events, so a key let go in this frame is seen before a repeat is made.
  if (navigator_.repeating()) ApplyNavigation(navigator_.Repeat(NavigationTargets(), Time::unscaledTime()));
}

void UiSystem::ScreenLoaded() {
  // Presses, selection and focus are dropped without calling any handler: no pointer up, end of
  // drag or deselect is sent.
  pointers_.clear();
  selected_.Reset();
  navigator_.Reset();
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  dirty_ = true;
}

GameObject* UiSystem::selected() const {
  return selected_.get();
}

void UiSystem::SetSelected(GameObject* object) {
  if (selected_ == object) return;
  GameObject* old = selected_.get();
  // Stored before the callbacks, so a handler that asks for the selection sees the new one.
  selected_ = object;
  Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  // OnDeselect may itself select something else; the later choice then stands and this object gets
  // no OnSelect.
  if (object && selected_ == object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
  dirty_ = true;
}

void UiSystem::Route(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
      // Widgets answer the left mouse button and fingers; the other buttons are the game's.
      if (e.isMouse() && e.pointerId != kMousePointer) return;
      if (e.type == T::PointerDown) navigator_.Hide();
      if (e.type == T::PointerDown) PointerDown(e);
      if (e.type == T::PointerMove) PointerMove(e);
      if (e.type == T::PointerUp) PointerUp(e);
      return;
    case T::Wheel:
      navigator_.Hide();
      Scroll(e);
      return;
    case T::KeyDown:
      // Repeats are left out, so holding the key down does not close one panel after another.
      if (e.key == Key::Escape && !e.repeat) {
        if (ModalPanel* top = TopModal()) {
          // Stamped before the handler runs. A panel without onCancel also uses the key up, so
          // Escape does not pass it.
          escapeSerial_ = lastInputSerial_;
          if (top->onCancel) {
            auto cancel = top->onCancel;  // the handler may close and destroy the panel
            cancel();
          }
          dirty_ = true;
          return;
        }
      }
      // A text field being edited has the keys to itself, but for the ways out of it: up, down and Tab.
      if (const bool editing = EditingText(),
          leaves = e.key == Key::Up || e.key == Key::Down || e.key == Key::Tab;
          !editing || leaves) {
        // Puts the navigator on the field being edited, so that up, down or Tab moves on from
        // there.
        if (editing) navigator_.Focus(selected_.get());
        if (Navigate(e)) return;
      }
      // A key that navigation did not use goes to the selected object, just as typed text does.
      [[fallthrough]];
    case T::Text:
      if (GameObject* s = selected_.get()) {
        Execute<ISelectHandler>(s, [&](ISelectHandler& h) { h.OnKeyboard(e); });
        dirty_ = true;
      }
      return;
    case T::GamepadButtonDown:
      if (e.button == GamepadButton::East) {
        // Back: the top panel's cancel, as Escape.
        if (ModalPanel* top = TopModal()) {
          // The button counts as both Escape and navigation, so a check for either one finds it
          // taken.
          escapeSerial_ = navigationSerial_ = lastInputSerial_;
          if (top->onCancel) {
            auto cancel = top->onCancel;
            cancel();
          }
          dirty_ = true;
        }
        // Without an open panel the button ends here and is not passed to the navigator.
        return;
      }
      Navigate(e);
      return;
    case T::GamepadButtonUp:
    case T::GamepadAxis:
    case T::GamepadRemoved:
      Navigate(e);
      return;
    case T::FocusLost:
      // The navigator hears of the loss before the held pointers are let go.
      Navigate(e);
      CancelAll();
      return;
    default:
      return;
  }
}

void UiSystem::PointerDown(const InputEvent& e) {
  // A second press without a release in between first ends the old one at its last known position,
  // so its handlers still get their pointer up.
  if (pointers_[e.pointerId].down)
    PointerUp(InputEvent::PointerUpEvent(e.pointerId, pointers_[e.pointerId].lastPosition));
  GameObject* hit = Raycast(e.position);
  PointerState& st = pointers_[e.pointerId];
  st = PointerState{};
  st.down = true;
  st.overUi = hit != nullptr;
  st.eligibleForClick = true;
  st.pressPosition = st.lastPosition = e.position;

  // The press moves the keyboard focus to the field it hit, or away.
  GameObject* focus = nullptr;
  // Only the nearest object with a select handler is asked. If it cannot be selected now, focus
  // stays null and the current selection is cleared.
  if (GameObject* o = HandlerObject<ISelectHandler>(hit)) {
    for (const auto& c : o->components()) {
      if (auto* h = dynamic_cast<ISelectHandler*>(c.get()); h && c->isActiveAndEnabled() && h->CanSelect())
        focus = o;
    }
  }
  SetSelected(focus);

  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = data.pressPosition = e.position;
  data.pressed = true;
  // A down handler takes the press even when a click handler lies nearer to the hit; the click
  // handler is the fallback. PointerUp compares its click target with this object.
  GameObject* press = HandlerObject<IPointerDownHandler>(hit);
  if (press) {
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    press = HandlerObject<IPointerClickHandler>(hit);
  }
  // Looked up again instead of using `st`: a handler that leads to ScreenLoaded clears pointers_,
  // and the reference would dangle.
  PointerState& after = pointers_[e.pointerId];
  after.press = press;
  after.drag = HandlerObject<IDragHandler>(hit);
  dirty_ = true;
}

void UiSystem::PointerMove(const InputEvent& e) {
  auto it = pointers_.find(e.pointerId);
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  if (it == pointers_.end() || !it->second.down) {
    // A finger that is not down has no hover; a mouse moves over widgets without a press.
    if (!e.isMouse()) return;
    if (GameObject* hover = HandlerObject<IPointerMoveHandler>(Raycast(e.position))) {
      Execute<IPointerMoveHandler>(hover, [&](IPointerMoveHandler& h) { h.OnPointerMove(data); });
      dirty_ = true;
    }
    return;
  }
  PointerState& st = it->second;
  // Measured before lastPosition is overwritten on this same move.
  data.delta = e.position - st.lastPosition;
  data.pressPosition = st.pressPosition;
  data.pressed = true;
  st.lastPosition = e.position;

  if (GameObject* drag = st.drag.get()) {
    if (!st.dragging) {
      bool threshold = false;
      // One handler on the object asking for the threshold is enough to apply it to all of them.
      Execute<IDragHandler>(drag, [&](IDragHandler& h) { threshold = threshold || h.UseDragThreshold(); });
      // The distance is taken from the press, not from the last move, so many small moves add up
      // to a drag.
      if (!threshold || Distance(e.position, st.pressPosition) >= dragThreshold) {
        st.dragging = true;
        data.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // A drag handler behind the pressed object takes the pointer over.
        GameObject* press = pointers_[e.pointerId].press.get();
        // For example a list dragged by a button in it: the button gets its pointer up at once and
        // loses the click, so scrolling does not press it.
        if (press && press != drag) {
          Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
          pointers_[e.pointerId].press.Reset();
          pointers_[e.pointerId].eligibleForClick = false;
        }
      }
    }
    // The move that starts a drag also delivers the first OnDrag, right after OnBeginDrag.
    if (pointers_[e.pointerId].dragging) {
      data.dragging = true;
      Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
    }
  }
  GameObject* press = pointers_[e.pointerId].press.get();
  // A pressed object with a move handler of its own keeps the moves even when the pointer leaves
  // it; otherwise they go to what lies under the pointer.
  GameObject* mover = press && HandlerObject<IPointerMoveHandler>(press) == press
                          ? press
                          : HandlerObject<IPointerMoveHandler>(Raycast(e.position));
  Execute<IPointerMoveHandler>(mover, [&](IPointerMoveHandler& h) { h.OnPointerMove(data); });
  dirty_ = true;
}

void UiSystem::PointerUp(const InputEvent& e) {
  auto it = pointers_.find(e.pointerId);
  if (it == pointers_.end() || !it->second.down) return;
  // The handlers below work from this copy, and the stored state is marked released before they
  // run, so it no longer matters if they change pointers_.
  PointerState st = it->second;
  it->second.down = false;
  it->second.dragging = false;
  it->second.releasedSerial = lastInputSerial_;
  PointerEventData data;
  data.pointerId = e.pointerId;
  data.position = e.position;
  data.delta = e.position - st.lastPosition;
  data.pressPosition = st.pressPosition;
  data.dragging = st.dragging;
  GameObject* press = st.press.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release to resolve to the object that was pressed: sliding off a button
  // before letting go cancels it, while moving from its label to its background does not.
  if (press && st.eligibleForClick && HandlerObject<IPointerClickHandler>(Raycast(e.position)) == press) {
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // Comes last, after the pointer up and any click.
  if (st.dragging) Execute<IEndDragHandler>(st.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  dirty_ = true;
}

void UiSystem::Scroll(const InputEvent& e) {
  InputSystem* input = InputSystem::Find();
  // The wheel acts where the mouse is now; the event's own position is used only without an input
  // system.
  const Vec2 at = input ? input->mousePosition() : e.position;
  PointerEventData data;
  data.position = at;
  data.scrollDelta = e.wheel;
  // Execute returns false for a null object, so a wheel turn over nothing scrollable leaves the
  // layout alone.
  if (Execute<IScrollHandler>(HandlerObject<IScrollHandler>(Raycast(at)),
                              [&](IScrollHandler& h) { h.OnScroll(data); })) {
    dirty_ = true;
  }
}

void UiSystem::CancelAll() {
  for (auto& [id, st] : pointers_) {
    if (!st.down) continue;
    // Ends each held press as PointerUp does, at its last position, but never sends a click.
    PointerState copy = st;
    st.down = false;
    st.dragging = false;
    st.releasedSerial = lastInputSerial_;
    PointerEventData data;
    data.pointerId = id;
    data.position = copy.lastPosition;
    data.pressPosition = copy.pressPosition;
    Execute<IPointerUpHandler>(copy.press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (copy.dragging)
      Execute<IEndDragHandler>(copy.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  }
  dirty_ = true;
}

// ---------------------------------------------------------------- drawing

void UiSystem::Paint(DrawList& list) {
  // Rebuilt even when not marked dirty, so the picture shows the state at the end of the frame.
  RefreshLayout();
  UiPainter painter(list, &sprites_);
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::Kind::PushClip:
        list.PushClip(item.clip.x, item.clip.y, item.clip.width, item.clip.height);
        break;
      case Item::Kind::PopClip:
        list.PopClip();
        break;
      case Item::Kind::Dim:
        // The dim covers the whole view in view pixels, whatever scale the item before it was
        // painted with.
        painter.SetScale(1);
        painter.Rect({0, 0, Screen::viewWidth(), Screen::viewHeight()}, item.dim);
        break;
      case Item::Kind::Behaviour:
        if (UiBehaviour* b = item.behaviour.get(); b && b->isActiveAndEnabled()) {
          painter.SetScale(item.scale);
          b->Paint(painter);
        }
        break;
    }
  }
  // The focus, over the widget it is on (inside the list that clips it).
  painter.SetScale(1);
  if (navigator_.visible()) {
    // Asked before the loop starts, because it may rebuild items_.
    GameObject* f = navigationFocus();
    for (const Item& item : items_) {
      auto* s =
          item.kind == Item::Kind::Behaviour ? dynamic_cast<Selectable*>(item.behaviour.get()) : nullptr;
      if (!s || s->gameObject() != f || !s->isActiveAndEnabled()) continue;
      if (item.clipped)
        list.PushClip(item.clip.x - 8, item.clip.y - 8, item.clip.width + 16, item.clip.height + 16);
      FocusNavigator::PaintFrame(painter, s->screenRect(), focusThickness, focusColor);
      if (item.clipped) list.PopClip();
      break;
    }
  }
  // Labels: window pixels to view pixels.
  const float s = Screen::metrics().scale;
  for (const GuiLabel& label : labels_) {
    const Vec2 topLeft = Screen::WindowToView(label.rect.min());
    // The corner is converted as a point and the size by the scale alone: 300 window pixels at
    // scale 2 are 150 view pixels. The painter must still be at scale 1 here.
    const UiRect box{topLeft.x, topLeft.y, label.rect.width / s, label.rect.height / s};
    const TextStyle style{label.color, label.fontSize / s, false};
    const TextLayoutResult layout =
        TextLayout::Layout(RichText::Plain(label.text, style), box.width, 1, style.size);
    painter.DrawText(layout, box, label.alignment, Color::White);
  }
}

// ---------------------------------------------------------------- layout checks

std::vector<UiSystem::DrawnRect> UiSystem::DrawnRects() {
  RefreshLayout();
  std::vector<DrawnRect> out;
  for (const Item& item : items_) {
    if (item.kind != Item::Kind::Behaviour) continue;
    auto* g = dynamic_cast<Graphic*>(item.behaviour.get());
    if (!g || !g->isActiveAndEnabled() || g->color.a <= 0) continue;
    UiRect r = g->screenRect();
    if (item.clipped) {
      // Reports only the part left by the clip, and drops graphics scrolled fully out of sight.
      // Graphics hidden behind others are still listed.
      r = r.Intersect(item.clip);
      if (r.width <= 0 || r.height <= 0) continue;
    }
    out.push_back({g->gameObject(), r});
  }
  return out;
}

// ---------------------------------------------------------------- dump

void UiSystem::DumpObject(GameObject* object, Json& out) const {
  Json entry = Json::object();
  entry["path"] = PathOf(object);
  // Inactive objects are listed too, unlike in the item list; this field tells them apart.
  entry["active"] = object->activeInHierarchy();
  if (auto* rt = object->GetComponent<RectTransform>()) entry["rect"] = RectJson(rt->screenRect());
  for (const auto& c : object->components()) {
    if (auto* b = dynamic_cast<UiBehaviour*>(c.get())) {
      b->Describe(entry);
      if (!c->enabled()) entry["disabled"] = true;
    }
  }
  out.push_back(std::move(entry));
  // Children go into the same array, parent first, so the tree comes out flat and the paths carry
  // the nesting.
  for (GameObject* child : object->children()) DumpObject(child, out);
}

Json UiSystem::DumpTree() {
  RefreshLayout();
  Json root = Json::object();
  Json canvases = Json::array();
  // Nested canvases appear among the objects of their root, not as entries of their own.
  for (Canvas* c : RootCanvases()) {
    Json entry = Json::object();
    entry["path"] = PathOf(c->gameObject());
    entry["sortingOrder"] = c->sortingOrder;
    entry["scaleFactor"] = JsonFloat(c->scaleFactor());
    Json objects = Json::array();
    DumpObject(c->gameObject(), objects);
    entry["objects"] = std::move(objects);
    canvases.push_back(std::move(entry));
  }
  root["canvases"] = std::move(canvases);
  Json labels = Json::array();
  for (const GuiLabel& l : labels_) {
    // Label rectangles are in window pixels, while those of the objects are in view pixels.
    labels.push_back(Json{{"text", l.text}, {"rect", RectJson(l.rect)}, {"color", l.color.ToHex()}});
  }
  root["labels"] = std::move(labels);
  return root;
}

std::string UiSystem::DumpJson() {
  // The namespace is spelled out because the member function of the same name hides the free one.
  return engine::DumpJson(DumpTree(), 2);
}

}  // namespace engine
