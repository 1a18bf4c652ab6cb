/*
 * Keeps non-owning lists of the components that register themselves and turns them into one draw
 * list per frame. Present calls BuildFrame, which asks the renderers for their screen bounds,
 * gives the visible ones sort keys, draws them in key order, then runs painters, debug overlay and
 * screen fade on top. Registering a renderer stores a back pointer and slot in it, so it must join
 * and leave through Add and Remove. Painters removed during a pass, and the re-sort after
 * additions, wait for the clean-up near the end of BuildFrame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/render/Camera.h"
#include "engine/render/CameraShaker.h"
#include "engine/render/Light2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screens.h"

namespace engine {

RenderSystem::RenderSystem() = default;

RenderSystem::~RenderSystem() {
  // Components that outlive the system (a system removed early) must not call back.
  for (Renderer* r : renderers_) r->system_ = nullptr, r->slot_ = -1;
  for (auto& [obj, g] : groups_) g->system_ = nullptr;
  for (Camera* c : cameras_) c->system_ = nullptr;
}

// Looks the system up on each call instead of caching it, so the result follows a change of the
// current engine. When the lookup finds none, a new one is made and its ownership goes to the
// engine.
RenderSystem& RenderSystem::Current() {
  Engine& engine = Engine::Current();
  if (RenderSystem* s = engine.FindSystem<RenderSystem>()) return *s;
  return *engine.AddOwnedSystem(std::make_unique<RenderSystem>());
}

RenderSystem* RenderSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().FindSystem<RenderSystem>() : nullptr;
}

// ---- registration ----

void RenderSystem::Add(Renderer* r) {
  assert(!r->system_);
  r->system_ = this;
  // The slot is the index in renderers_, which lets Remove find the entry without searching.
  r->slot_ = int32_t(renderers_.size());
  renderers_.push_back(r);
}

// Removes in constant time: the last renderer moves into the freed slot and learns its new index.
// With slots 0 to 4, removing slot 1 puts the renderer from slot 4 there. The list order therefore
// means nothing; drawing order comes from the sort keys.
void RenderSystem::Remove(Renderer* r) {
  if (r->system_ != this || r->slot_ < 0) return;
  const size_t i = size_t(r->slot_);
  assert(i < renderers_.size() && renderers_[i] == r);
  renderers_[i] = renderers_.back();
  renderers_[i]->slot_ = int32_t(i);
  renderers_.pop_back();
  // Cleared last, because when r is itself the final entry, the renumbering above writes to r's
  // own slot.
  r->system_ = nullptr;
  r->slot_ = -1;
}

void RenderSystem::AddGroup(SortingGroup* g) {
  g->system_ = this;
  groups_.emplace(g->gameObject(), g);  // a second group on one object is ignored
}

void RenderSystem::RemoveGroup(SortingGroup* g) {
  auto it = groups_.find(g->gameObject());
  // The map is keyed by object, so the entry may belong to another group on it; only g's own entry
  // is erased.
  if (it != groups_.end() && it->second == g) groups_.erase(it);
  g->system_ = nullptr;
}

void RenderSystem::AddLight(Light2D* l) {
  lights_.push_back(l);
}
void RenderSystem::RemoveLight(Light2D* l) {
  lights_.erase(std::remove(lights_.begin(), lights_.end(), l), lights_.end());
}

void RenderSystem::AddCamera(Camera* c) {
  c->system_ = this;
  cameras_.push_back(c);
}

void RenderSystem::RemoveCamera(Camera* c) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), c), cameras_.end());
  c->system_ = nullptr;
}

void RenderSystem::AddShaker(CameraShaker* s) {
  if (std::find(shakers_.begin(), shakers_.end(), s) == shakers_.end()) shakers_.push_back(s);
  // The epoch moves on each call, even when s was already listed.
  ++shakerEpoch_;
}

void RenderSystem::RemoveShaker(CameraShaker* s) {
  shakers_.erase(std::remove(shakers_.begin(), shakers_.end(), s), shakers_.end());
  ++shakerEpoch_;
}

// The camera registered first among those tagged MainCamera wins. Without a tagged one the first
// registered camera stands in, and nullptr means none is registered.
Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

// ---- painters ----

int RenderSystem::AddPainter(int order, Painter painter) {
  const int id = nextPainterId_++;
  painters_.push_back({id, order, std::move(painter)});
  // Sorting now would shift the entries that RunPainters is indexing, so the new one stays at the
  // end until BuildFrame sorts.
  if (paintingDepth_ > 0) {
    paintersDirty_ = true;  // sorted after the current pass
  } else {
    std::stable_sort(painters_.begin(), painters_.end(),
                     [](const PainterEntry& a, const PainterEntry& b) { return a.order < b.order; });
  }
  return id;
}

// An emptied function marks the entry as removed, so a second call with the same id returns false.
bool RenderSystem::RemovePainter(int id) {
  for (auto& p : painters_)
    if (p.id == id && p.fn) {
      p.fn = nullptr;  // erased after any running pass
      paintersDirty_ = true;
      return true;
    }
  return false;
}

int RenderSystem::AddDebugPainter(Painter painter) {
  const int id = nextPainterId_++;
  debugPainters_.push_back({id, 0, std::move(painter)});
  return id;
}

bool RenderSystem::RemoveDebugPainter(int id) {
  for (auto& p : debugPainters_)
    if (p.id == id && p.fn) {
      p.fn = nullptr;
      // One flag serves both lists, and BuildFrame sweeps the debug entries even while the overlay
      // is off.
      paintersDirty_ = true;
      return true;
    }
  return false;
}

void RenderSystem::RunPainters(std::vector<PainterEntry>& painters) {
  // A count rather than a flag, so the end of a nested pass does not unlock the lists for the
  // outer one.
  ++paintingDepth_;
  // Painters added during the pass are appended and run from the next frame.
  const size_t n = painters.size();
  for (size_t i = 0; i < n; ++i) {
    if (!painters[i].fn) continue;
    // The copy also keeps the running function alive if a painter it adds makes the vector
    // reallocate.
    Painter fn = painters[i].fn;  // the painter may remove itself
    fn(list_);
  }
  --paintingDepth_;
}

// ---- sorting ----

RenderSystem::Level RenderSystem::MakeLevel(int layer, int order, float z, uint32_t sequence) {
  // Packs the sort criteria into one integer whose plain comparison gives back-to-front order:
  // layer from bit 56, order in bits 32 to 55, depth in the low 32. Layer Default (3) with order 0
  // and z 0 gives 0x038000007FFFFFFF.
  const uint64_t l = uint64_t(SortingLayers::Clamp(layer));
  // Shifts the signed order into 24 unsigned bits: -1 becomes 0x7FFFFF, just below 0 at 0x800000.
  // Without the clamp a large order would spill into the layer bits.
  const uint64_t o = uint64_t(int64_t(std::clamp(order, -(1 << 23), (1 << 23) - 1)) + (1 << 23));
  // Larger z is further back and drawn first: order by the float's bits, reversed.
  uint32_t bits;
  std::memcpy(&bits, &z, sizeof bits);
  // Flipping all bits of negatives, and just the sign bit of the rest, makes unsigned comparison
  // follow float order. The complement below reverses it: z 1 gives 0x407FFFFF and z 0 gives
  // 0x7FFFFFFF, so z 1 comes first.
  bits = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  const uint64_t depth = uint64_t(~bits);
  return {(l << 56) | (o << 32) | depth, sequence};
}

// Builds the renderer's sort path: its groups from outermost to innermost, then the renderer
// itself. The walk up the parents meets the innermost group first, so the chain is read backwards
// when the levels are written. Without groups the path is a single level.
void RenderSystem::MakeItem(const Renderer* r, const ScreenRect& bounds, Item& out) const {
  out.renderer = r;
  out.bounds = bounds;
  const SortingGroup* chain[kMaxGroupDepth];  // innermost first
  int n = 0;
  if (!groups_.empty()) {
    for (const GameObject* o = r->gameObject(); o; o = o->parent()) {
      auto it = groups_.find(o);
      if (it == groups_.end()) continue;
      if (n == kMaxGroupDepth) {
        // Too deep: keep the outermost groups, which order the big units.
        std::memmove(chain, chain + 1, sizeof(chain[0]) * (kMaxGroupDepth - 1));
        --n;
      }
      chain[n++] = it->second;
    }
  }
  int k = 0;
  for (int i = n - 1; i >= 0; --i) {
    const SortingGroup* g = chain[i];
    out.level[k++] =
        MakeLevel(g->sortingLayer, g->sortingOrder, g->gameObject()->transform().position().z, g->sequence());
  }
  out.level[k++] =
      MakeLevel(r->sortingLayer, r->sortingOrder, r->gameObject()->transform().position().z, r->sequence());
  out.levels = uint8_t(k);
}

// Order of two items whose outermost levels are equal (members of one group).
bool RenderSystem::Deeper(const Item& a, const Item& b) {
  // Level 0 already compared equal in BuildFrame's sort, so the comparison starts at 1.
  const int n = std::min(a.levels, b.levels);
  for (int i = 1; i < n; ++i) {
    const Level& x = a.level[i];
    const Level& y = b.level[i];
    if (x.primary != y.primary) return x.primary < y.primary;
    if (x.sequence != y.sequence) return x.sequence < y.sequence;
  }
  return a.levels < b.levels;
}

// ---- the frame ----

const DrawList& RenderSystem::BuildFrame() {
  list_.Clear();
  stats_ = {};
  stats_.renderers = int(renderers_.size());
  const Camera* camera = mainCamera();
  if (debugOverlay_) overlay_.Begin();
  // Without a camera just the world part is skipped: painters and fade still run, and stats_.drawn
  // stays 0.
  if (camera) {
    view_ = camera->MakeView();
    list_.AddRect(0, 0, RenderView::kWidth, RenderView::kHeight, camera->backgroundColor);
    lightField_.Clear();
    for (const Light2D* l : lights_) lightField_.Add(*l);
    items_.clear();
    keys_.clear();
    for (const Renderer* r : renderers_) {
      ScreenRect b;
      // A renderer with nothing to draw counts as neither culled nor drawn, so those two need not
      // add up to stats_.renderers.
      if (!r->ScreenBounds(view_, b)) continue;
      if (!view_.Visible(b)) {
        ++stats_.culled;
        continue;
      }
      items_.emplace_back();
      Item& it = items_.back();
      MakeItem(r, b, it);
      // Keys hold an index, not a pointer, because items_ may reallocate as it grows.
      keys_.push_back({it.level[0].primary, it.level[0].sequence, uint32_t(items_.size() - 1)});
    }
    std::sort(keys_.begin(), keys_.end(), [this](const SortKey& a, const SortKey& b) {
      if (a.primary != b.primary) return a.primary < b.primary;
      if (a.sequence != b.sequence) return a.sequence < b.sequence;
      return Deeper(items_[a.item], items_[b.item]);
    });
    ctx_.list = &list_;
    ctx_.view = &view_;
    ctx_.lights = &lightField_;
    for (const SortKey& k : keys_) {
      const Item& it = items_[k.item];
      it.renderer->Draw(ctx_);
      if (debugOverlay_) overlay_.Add(*it.renderer, it.bounds);
    }
    stats_.drawn = int(items_.size());
  }
  RunPainters(painters_);
  if (debugOverlay_) {
    RunPainters(debugPainters_);
    overlay_.Finish(list_, camera ? &view_ : nullptr, stats_.renderers, stats_.drawn, stats_.culled);
  }
  // Erasing and sorting wait until no pass is running, since both move entries that RunPainters
  // would still be indexing. The stable sort keeps painters of equal order as they were added.
  if (paintersDirty_ && paintingDepth_ == 0) {
    auto dead = [](const PainterEntry& p) { return !p.fn; };
    painters_.erase(std::remove_if(painters_.begin(), painters_.end(), dead), painters_.end());
    debugPainters_.erase(std::remove_if(debugPainters_.begin(), debugPainters_.end(), dead),
                         debugPainters_.end());
    std::stable_sort(painters_.begin(), painters_.end(),
                     [](const PainterEntry& a, const PainterEntry& b) { return a.order < b.order; });
    paintersDirty_ = false;
  }
  // Screens is read only with a current engine; without one the frame gets no fade.
  if (Engine::HasCurrent()) {
    const Color fade = Screens::Current().fadeColor();
    if (fade.a > 0) list_.AddRect(0, 0, RenderView::kWidth, RenderView::kHeight, fade);
  }
  return list_;
}

void RenderSystem::Present() {
  BuildFrame();
  if (backend_) backend_->Submit(list_);
}

}  // namespace engine
