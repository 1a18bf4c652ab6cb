#pragma once
// Scheduled calls on game time: a component's operation by name after a delay,
// once or repeating, or an engine-internal callback. Calls die with their
// component; they run inside physics steps, so time scale 0 holds them.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Component;

class Scheduler {
 public:
  static Scheduler& Current();
  void MakeCurrent();

  /// Calls `target->OnMessage(name)` at `now + delay`, then every `rate` seconds when rate > 0.
  void Add(Component* target, std::string_view name, double now, float delay, float rate);
  /// Runs `fn` at `now + delay` (engine use: delayed destroys, timers of systems).
  void AddCallback(double now, float delay, std::function<void()> fn);
  void Cancel(const Component* target, std::string_view name);
  void CancelAll(const Component* target);
  bool IsScheduled(const Component* target, std::string_view name) const;

  /// Runs every call due at or before `now`, in order of due time, then of scheduling.
  void RunDue(double now);
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  struct Key {
    double due;
    uint64_t seq;
    bool operator<(const Key& o) const { return due < o.due || (due == o.due && seq < o.seq); }
  };
  struct Entry {
    Ref<Component> target;
    std::string name;
    float rate = 0;
    std::function<void()> fn;
  };
  void Insert(double due, Entry entry);
  void Unindex(uint32_t slot, const Key& key);
  void CancelWhere(const Component* target, const std::function<bool(const Entry&)>& match);

  std::map<Key, Entry> entries_;
  std::unordered_map<uint32_t, std::vector<Key>> byTarget_;  // target handle index -> keys
  uint64_t nextSeq_ = 1;
  std::set<std::string> reported_;  // "object.name" of calls nothing answered, logged once each
};

}  // namespace engine
