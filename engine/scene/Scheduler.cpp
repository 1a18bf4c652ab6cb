/*
 * Keeps pending calls in a map sorted by due time, then sequence number, so the next to run is in
 * front. A second index, from a target's handle slot to its keys, spares cancelling and lookup a
 * scan of the whole map. Insert fills both, and running or cancelling a targeted call clears it
 * from both. Plain callbacks have no target and stay outside the index, so Cancel cannot reach
 * them.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <set>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
Scheduler g_fallback;
Scheduler* g_current = &g_fallback;
}  // namespace

Scheduler& Scheduler::Current() {
  return *g_current;
}
void Scheduler::MakeCurrent() {
  g_current = this;
}

void Scheduler::Insert(double due, Entry entry) {
  Key key{due, nextSeq_++};
  // The slot is read here because the move below empties the entry.
  if (Component* t = entry.target.get()) byTarget_[t->handle().index].push_back(key);
  entries_.emplace(key, std::move(entry));
}

void Scheduler::Unindex(uint32_t slot, const Key& key) {
  auto it = byTarget_.find(slot);
  if (it == byTarget_.end()) return;
  auto& keys = it->second;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].seq == key.seq) {
      // Filling the gap with the last key reorders the list, which is harmless: entries_ alone
      // decides the running order.
      keys[i] = keys.back();
      keys.pop_back();
      break;
    }
  }
  if (keys.empty()) byTarget_.erase(it);
}

void Scheduler::Add(Component* target, std::string_view name, double now, float delay, float rate) {
  if (!target) return;
  Entry e;
  e.target = Ref<Component>(target);
  e.name = std::string(name);
  e.rate = rate;
  Insert(now + std::max(0.0f, delay), std::move(e));
}

void Scheduler::AddCallback(double now, float delay, std::function<void()> fn) {
  Entry e;
  e.fn = std::move(fn);
  Insert(now + std::max(0.0f, delay), std::move(e));
}

void Scheduler::CancelWhere(const Component* target, const std::function<bool(const Entry&)>& match) {
  if (!target) return;
  auto it = byTarget_.find(target->handle().index);
  if (it == byTarget_.end()) return;
  std::vector<Key> keep;
  for (const Key& k : it->second) {
    auto e = entries_.find(k);
    if (e == entries_.end()) continue;  // already ran
    // Equal slots do not prove the same target, so whole handles are compared and keys of another
    // handle are kept.
    if (e->second.target.handle() == target->handle() && match(e->second)) {
      entries_.erase(e);
    } else {
      keep.push_back(k);
    }
  }
  if (keep.empty())
    byTarget_.erase(it);
  else
    it->second = std::move(keep);
}

void Scheduler::Cancel(const Component* target, std::string_view name) {
  CancelWhere(target, [name](const Entry& e) { return e.name == name; });
}

void Scheduler::CancelAll(const Component* target) {
  CancelWhere(target, [](const Entry&) { return true; });
}

bool Scheduler::IsScheduled(const Component* target, std::string_view name) const {
  if (!target) return false;
  auto it = byTarget_.find(target->handle().index);
  if (it == byTarget_.end()) return false;
  for (const Key& k : it->second) {
    auto e = entries_.find(k);
    if (e != entries_.end() && e->second.target.handle() == target->handle() && e->second.name == name)
      return true;
  }
  return false;
}

void Scheduler::RunDue(double now) {
  while (!entries_.empty()) {
    auto it = entries_.begin();
    if (it->first.due > now) break;
    Key key = it->first;
    Entry entry = std::move(it->second);
    // Out of the map before its code runs, so that code may add, cancel or clear calls without
    // breaking this loop.
    entries_.erase(it);
    if (entry.fn) {
      entry.fn();
      continue;
    }
    Handle h = entry.target.handle();
    Unindex(h.index, key);
    Component* target = entry.target.get();
    if (!target) continue;  // died since it was scheduled
    if (entry.rate > 0) {
      Entry again = entry;
      // Counts from the due time, not from now, so late runs catch up: due 1.0, rate 0.5 and now
      // 2.2 give runs at 1.0, 1.5 and 2.0, with 2.5 left queued. Queued before the message is
      // sent, so the target can cancel its own repeat from inside the call.
      Insert(key.due + entry.rate, std::move(again));
    }
    if (!target->OnMessage(entry.name, {})) {
      std::string what = target->name() + "." + entry.name;
      if (reported_.insert(what).second) Log::Info("scheduled call " + what + ": no such operation; skipped");
    }
  }
}

void Scheduler::Clear() {
  entries_.clear();
  reported_.clear();
  byTarget_.clear();
}

}  // namespace engine
