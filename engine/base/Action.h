#pragma once
// A multicast callback: listeners are called in the order they were added.
//
// Changing the list from inside Invoke is safe: a listener removed during an
// Invoke is not called afterwards (not even later in the same Invoke), and a
// listener added during an Invoke is first called by the next Invoke. Nested
// Invokes (a listener invoking the same action) are allowed.
// Hazard: destroying the Action itself from one of its listeners is not.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Action {
 public:
  // Identifies one added listener; 0 is never handed out.
  using Handle = std::uint64_t;

  Action() = default;
  // Copying (as template cloning does) copies the live listeners, with their
  // handles, into a list of its own.
  Action(const Action& other) { CopyFrom(other); }
  Action& operator=(const Action& other) {
    if (this != &other) {
      entries_.clear();
      alive_ = 0;
      CopyFrom(other);
    }
    return *this;
  }

  // Adds a listener; an empty function is not added and gives 0.
  Handle Add(std::function<void(Args...)> listener) {
    if (!listener) return 0;
    auto entry = std::make_shared<Entry>();
    entry->handle = ++lastHandle_;
    entry->call = std::move(listener);
    entries_.push_back(std::move(entry));
    ++alive_;
    return lastHandle_;
  }

  // Removes the listener; unknown or already removed handles are ignored.
  void Remove(Handle handle) {
    for (auto& entry : entries_) {
      if (entry->handle == handle && entry->alive) {
        entry->alive = false;
        --alive_;
        break;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& entry : entries_) entry->alive = false;
    alive_ = 0;
    Compact();
  }

  // Number of listeners that would be called by an Invoke now.
  std::size_t size() const { return alive_; }
  bool empty() const { return size() == 0; }

  // Calls every listener present when the call starts, unless removed since.
  void Invoke(Args... args) {
    const std::size_t count = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      std::shared_ptr<Entry> entry = entries_[i];  // keeps the function alive while it runs
      if (entry->alive) entry->call(args...);
    }
    --depth_;
    Compact();
  }

 private:
  void CopyFrom(const Action& other) {
    for (const auto& e : other.entries_) {
      if (!e->alive) continue;
      auto copy = std::make_shared<Entry>(*e);
      entries_.push_back(std::move(copy));
      ++alive_;
    }
    lastHandle_ = other.lastHandle_;
  }

  struct Entry {
    Handle handle = 0;
    bool alive = true;
    std::function<void(Args...)> call;
  };

  // Dead entries are dropped only when no Invoke is running, so the indices
  // an Invoke walks stay valid.
  void Compact() {
    if (depth_ != 0) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->alive; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  Handle lastHandle_ = 0;
  std::size_t alive_ = 0;
  int depth_ = 0;
};

}  // namespace engine
