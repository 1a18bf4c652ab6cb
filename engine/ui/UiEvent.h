#pragma once
// The event of a widget (a button's click, a slider's new value).
//
// Two kinds of listeners:
//   - runtime listeners, added by code (AddListener); they are closures over
//     live objects, so a copy of the widget (a template instance) starts
//     without them;
//   - persistent calls, a target object and the name of an operation
//     (AddPersistentCall); they are copied with the widget, and a target
//     inside the copied hierarchy is pointed at its copy. The call reaches the
//     target's components through SendMessage with the event's value as the
//     argument (a float, an int for bools, a string), or with a fixed argument.
//     A name the target does not answer is logged when the call is bound and
//     when it is made ("no such operation").
// Invoke calls the persistent calls first, then the runtime listeners.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace ui_detail {
template <class T>
MessageArg ToMessageArg(const T& value) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    return MessageArg::Int(value ? 1 : 0);
  } else if constexpr (std::is_integral_v<D>) {
    return MessageArg::Int(static_cast<int>(value));
  } else if constexpr (std::is_floating_point_v<D>) {
    return MessageArg::Float(static_cast<float>(value));
  } else if constexpr (std::is_convertible_v<const D&, std::string>) {
    return MessageArg::String(std::string(value));
  } else {
    return MessageArg{};
  }
}
}  // namespace ui_detail

struct UiCall {
  Ref<GameObject> target;
  std::string method;
  bool passValue = true;  // false: `argument` is passed instead of the event's value
  MessageArg argument;
};

template <class... Args>
class UiEvent {
 public:
  using Handle = typename Action<Args...>::Handle;

  UiEvent() = default;
  /// Copies the persistent calls only (see the file comment).
  UiEvent(const UiEvent& other) : persistent_(other.persistent_) {}
  UiEvent& operator=(const UiEvent& other) {
    persistent_ = other.persistent_;
    return *this;
  }

  Handle AddListener(std::function<void(Args...)> listener) { return runtime_.Add(std::move(listener)); }
  void RemoveListener(Handle handle) { runtime_.Remove(handle); }
  /// Removes the runtime listeners; persistent calls stay.
  void RemoveAllListeners() { runtime_.Clear(); }
  size_t listenerCount() const { return runtime_.size(); }

  // A call is checked when it is bound: a target whose components are known not
  // to answer `method` is logged then (bind it once they are in place).
  void AddPersistentCall(GameObject* target, std::string method) {
    CheckBound(target, method);
    persistent_.push_back(UiCall{Ref<GameObject>(target), std::move(method), true, {}});
  }
  void AddPersistentCall(GameObject* target, std::string method, MessageArg fixed) {
    CheckBound(target, method);
    persistent_.push_back(UiCall{Ref<GameObject>(target), std::move(method), false, std::move(fixed)});
  }
  const std::vector<UiCall>& persistentCalls() const { return persistent_; }
  void ClearPersistentCalls() { persistent_.clear(); }

  void Invoke(Args... args) {
    for (size_t i = 0; i < persistent_.size(); ++i) {
      const UiCall call = persistent_[i];  // a listener may change the list
      GameObject* target = call.target.get();
      if (!target) continue;  // the target is gone: nothing to call
      MessageArg arg = call.argument;
      if (call.passValue) {
        if constexpr (sizeof...(Args) >= 1) arg = ui_detail::ToMessageArg(First(args...));
      }
      if (!target->SendMessage(call.method, arg)) {
        Log::Info("ui: no component of \"" + target->name() + "\" knows \"" + call.method +
                  "\"; no such operation");
      }
    }
    runtime_.Invoke(args...);
  }

  void RemapRefs(const CloneMap& map) {
    for (UiCall& c : persistent_) map.Remap(c.target);
  }

 private:
  static void CheckBound(const GameObject* target, const std::string& method) {
    if (target && !target->AnswersMessage(method).value_or(true))
      Log::Info("ui: no component of \"" + target->name() + "\" answers \"" + method +
                "\"; no such operation");
  }
  template <class A, class... Rest>
  static const A& First(const A& a, const Rest&...) {
    return a;
  }

  Action<Args...> runtime_;
  std::vector<UiCall> persistent_;
};

}  // namespace engine
