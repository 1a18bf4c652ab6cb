#pragma once
// Plays an AnimatorController on its object: advances each layer's state, follows
// transitions, blends cross-fades and layers, writes the animated local position,
// rotation, scale and active flag of the bound child objects, and fires clip events.
//
// Timing: the AnimationSystem advances every live animator in the engine's animation
// phase (after Update, before LateUpdate) by the frame's game time, so a time scale of
// 0 stops it (useUnscaledTime: by real time, for menus that animate while paused).
// Calls like Play, CrossFade and SetTrigger made in Update take effect the same frame.
//
// Binding: each animated path is looked up by object names when the animator is first
// enabled and again on Rebind(); an object renamed since (a limb that gets "Broken"
// appended) is no longer animated after a rebind. Paths that match nothing are skipped.
//
// Events: an event fires exactly once each time the state's time passes it, also when
// one frame jumps over it and on every loop; it calls SendMessage(function, argument)
// on the animator's object. Every event of every clip is checked once, as the
// animator first plays after it binds to its object (its components are all in
// place by then): an event that no component of the object answers is logged
// with its file and clip ("animator on O: anim/F.json clip C event \"E\": no such
// operation"), long before it would fire. A name that fires unanswered is logged
// once per animator.
// Events of both states fire during a cross-fade; a layer of weight 0 fires none.
//
// Lifecycle: OnEnable joins the AnimationSystem (binding on the first enable);
// OnDisable leaves it (the pose stays as it was). Copies share the controller and
// start from its defaults.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class AnimationSystem;

struct AnimatorStateInfo {
  std::string_view name;     // empty when there is no such state
  int state = -1;            // index in the layer
  float normalizedTime = 0;  // loops so far plus the fraction of the current one
  float length = 0;          // clip length, seconds
  float speed = 0;           // effective playback speed
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

class Animator : public ComponentT<Animator> {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller)
      : controller_(std::move(controller)) {}
  Animator(const Animator& other) = default;
  ~Animator() override;

  // ---- designer fields ----
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  /// Restarts from the controller's defaults and rebinds.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// Multiplies every state's speed (default 1).
  float speed = 1;
  /// Advance by real time instead of game time (default false).
  bool useUnscaledTime = false;

  // ---- parameters (unknown names and wrong types are logged once and ignored) ----
  int ParameterId(std::string_view name) const;
  void SetFloat(std::string_view name, float value) { SetFloat(Id(name, AnimParamType::Float), value); }
  void SetInteger(std::string_view name, int value) { SetInteger(Id(name, AnimParamType::Int), value); }
  void SetBool(std::string_view name, bool value) { SetBool(Id(name, AnimParamType::Bool), value); }
  /// Stays set until a transition that needs it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name) { SetTrigger(Id(name, AnimParamType::Trigger)); }
  void ResetTrigger(std::string_view name) { ResetTrigger(Id(name, AnimParamType::Trigger)); }
  float GetFloat(std::string_view name) const { return GetFloat(Id(name, AnimParamType::Float)); }
  int GetInteger(std::string_view name) const { return GetInteger(Id(name, AnimParamType::Int)); }
  bool GetBool(std::string_view name) const;
  void SetFloat(int id, float value);
  void SetInteger(int id, int value);
  void SetBool(int id, bool value);
  void SetTrigger(int id);
  void ResetTrigger(int id);
  float GetFloat(int id) const;
  int GetInteger(int id) const;

  // ---- states ----
  /// Jumps to `state` at `normalizedTime` (0 = its start), cancelling any cross-fade.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  /// Blends from the current pose into `state` over `duration` seconds.
  void CrossFade(std::string_view state, float duration, int layer = 0, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  /// The state being faded into (empty name when not in a transition).
  AnimatorStateInfo GetNextStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const {
    return GetCurrentStateInfo(layer).IsName(state);
  }
  int layerCount() const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Looks the animated paths up again by name (keeps states and parameters).
  void Rebind();
  /// Whether `path` currently leads to an object that is animated.
  bool IsBound(std::string_view path) const;
  /// Each clip event that no component of the object answers (see
  /// GameObject::AnswersMessage), as "anim/F.json clip C event \"E\"".
  std::vector<std::string> UnansweredEvents() const;
  /// Advances by `dt` seconds and writes the pose (the AnimationSystem calls this).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct LayerState {
    int state = -1;
    double time = 0;  // seconds of clip time since the state began (not wrapped)
    int next = -1;
    double nextTime = 0;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    float weight = 1;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    bool initialized = false;
    bool bound = false;
    bool eventsChecked = false;
    int systemIndex = -1;
    AnimationSystem* system = nullptr;
    std::vector<LayerState> layers;
    std::vector<ParamValue> params;
    std::vector<Ref<GameObject>> bindings;  // by path
    std::vector<float> rest;                // by channel: the value when bound
    std::vector<float> out, layerOut;       // by channel, scratch
    std::vector<uint8_t> outSet, layerSet;  // by channel, scratch
    std::vector<const AnimEvent*> events;   // passed this advance
    std::set<std::string, std::less<>> warned;
  };

  void EnsureInitialized();
  void Bind();
  int Id(std::string_view name, AnimParamType type) const;
  float EffectiveSpeed(const AnimState& s) const;
  void AdvanceLayer(size_t index, float dt, bool fires);
  bool ConditionsHold(const AnimTransition& t) const;
  void StartTransition(LayerState& L, const AnimLayer& def, int to, float duration, float offset);
  void CollectEvents(const AnimState& s, double t0, double t1);
  void EvaluateLayer(size_t index);
  void ApplyPose();
  void DispatchEvents();
  void Warn(const std::string& what) const;

  std::shared_ptr<const AnimatorController> controller_;
  mutable Runtime rt_;
};

}  // namespace engine
