#pragma once
// Components: the behaviour attached to a GameObject.
//
// Lifecycle, in the order the engine calls it (see World and Engine::Frame):
//   Awake       once, when the object is first active in the world (at creation
//               when it is created active). The whole cloned hierarchy exists and
//               its references are remapped, but siblings may not be awake yet.
//   OnEnable    each time the component becomes enabled and its object active.
//   Start       once, before the component's first Update or FixedUpdate.
//   Update / LateUpdate   every frame (LateUpdate after animation).
//   FixedUpdate every physics step (0.02 s of game time).
//   OnDisable   each time it stops being enabled and active; also before OnDestroy.
//   OnDestroy   once, when the object or component is destroyed (only if awake).
// Disabled components and components on inactive objects get no per-frame or
// per-step calls. Hooks may create and destroy objects: destruction takes effect
// at the next flush point (after each physics step and at the end of the frame).
//
// Concrete components derive from ComponentT<Self, Base>, which supplies cloning
// and tells the world which per-frame hooks the class overrides, so classes that
// never update cost nothing per frame.
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/MessageArg.h"
#include "engine/scene/MessageTable.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;
class Collider;
struct Collision;

enum HookBits : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};

class Component : public Object {
 public:
  Component() = default;
  /// Copies designer fields only; the copy belongs to no object until attached.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object that is active in the world.
  bool isActiveAndEnabled() const;

  // ---- lifecycle hooks (see the file comment) ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // ---- contacts, delivered by the physics system after each step ----
  // Called on components of the collider's object and of its rigid body's object.
  // May destroy objects and change layers or body types; such changes apply at the flush.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

  /// The object's layer changed (colliders refresh their filters here).
  virtual void OnLayerChanged() {}
  /// The object's world placement was set by someone other than physics.
  virtual void OnParentChanged() {}

  /// An operation called by name (animation events, scheduled calls, SendMessage);
  /// true when the name is known. A class declares the operations it answers in a
  /// MessageTable (see MessageTable.h), which ComponentT dispatches through.
  virtual bool OnMessage(std::string_view name, const MessageArg& arg);
  /// Whether OnMessage answers `name`: from the MessageTables of the class and its
  /// bases (false for a class that answers nothing); nothing is known for a class
  /// that overrides OnMessage by hand instead.
  virtual std::optional<bool> AnswersMessage(std::string_view name) const;

  // ---- scheduled calls by name, on game time; they die with the component ----
  // A name the component does not answer (see AnswersMessage) is logged here,
  // when the call is made, cancelled or asked about, not when it comes due.
  void Invoke(std::string_view name, float delay);
  void InvokeRepeating(std::string_view name, float delay, float rate);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // ---- cloning (supplied by ComponentT) ----
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// Points Ref fields that target the cloned hierarchy at the copies.
  virtual void RemapRefs(const CloneMap&) {}
  virtual uint32_t HookMask() const = 0;

 private:
  friend class GameObject;
  friend class World;
  friend class CloneBuilder;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool inStartQueue_ = false;
  bool live_ = false;  // OnEnable called and OnDisable not yet
  bool destroyPending_ = false;
  int32_t listIndex_[3] = {-1, -1, -1};  // position in the world's hook lists
};

/// Base for concrete components: `class Zombie : public ComponentT<Zombie> { ... };`
/// or, deriving further, `class M1911CM : public ComponentT<M1911CM, Weapon>`.
template <class Self, class Base = Component>
class ComponentT : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
  uint32_t HookMask() const override {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&Self::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&Self::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&Self::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
  }
  // A class with a MessageTable of its own (static Messages()) answers through it, then as its base does.
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    if constexpr (kOwnTable)
      if (Self::Messages().Dispatch(static_cast<Self&>(*this), name, arg)) return true;
    return Base::OnMessage(name, arg);
  }
  std::optional<bool> AnswersMessage(std::string_view name) const override {
    if constexpr (kOwnOnMessage) {
      return std::nullopt;  // answers through an OnMessage of its own: not known here
    } else {
      if constexpr (kOwnTable)
        if (Self::Messages().Knows(name)) return true;
      return Base::AnswersMessage(name);
    }
  }

 private:
  static constexpr bool kOwnTable = requires {
    { Self::Messages() } -> std::same_as<const MessageTable<Self>&>;
  };
  // Self overrides OnMessage by hand instead of declaring a table.
  static constexpr bool kOwnOnMessage =
      !std::is_same_v<decltype(&Self::OnMessage), bool (ComponentT::*)(std::string_view, const MessageArg&)>;
};

}  // namespace engine
