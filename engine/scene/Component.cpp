/*
 * Forwards component requests to the systems that act on them: enabling goes to the object's
 * World, calls by name go to the current Scheduler. The flags kept here decide whether the World
 * is told at all. Scheduling calls that take a name first ask AnswersMessage, so a misspelt one
 * can show up in the log at once.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}

// An unattached component gets a static empty string, since the returned reference must outlive
// the call.
const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes.
  if (!gameObject_ || !gameObject_->world() || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    if (!awoken_) {
      // Set before Awake runs, so that a SetEnabled made inside Awake cannot start it again.
      awoken_ = true;
      Awake();
    }
    gameObject_->world()->ComponentActivated(this);
  } else {
    gameObject_->world()->ComponentDeactivated(this);
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::OnMessage(std::string_view, const MessageArg&) {
  return false;
}

std::optional<bool> Component::AnswersMessage(std::string_view) const {
  return false;  // the base answers nothing
}

namespace {
// A call by a name the component does not answer still goes in (it does nothing when due), but is
// logged now; so is cancelling or asking about one.
void CheckBound(const Component& target, std::string_view name) {
  // An empty optional means the class cannot tell, and is not logged.
  if (std::optional<bool> known = target.AnswersMessage(name); known && !*known)
    Log::Info("scheduled call " + target.name() + "." + std::string(name) +
              ": no such operation; it does nothing");
}
}  // namespace

void Component::Invoke(std::string_view name, float delay) {
  CheckBound(*this, name);
  Scheduler::Current().Add(this, name, Time::time(), delay, 0);
}

void Component::InvokeRepeating(std::string_view name, float delay, float rate) {
  CheckBound(*this, name);
  // Invoke passes 0 here for a single call, so a rate of 0 or below is raised to 0.0001 to stay a
  // repeat.
  Scheduler::Current().Add(this, name, Time::time(), delay, rate > 0 ? rate : 0.0001f);
}

void Component::CancelInvoke(std::string_view name) {
  CheckBound(*this, name);
  Scheduler::Current().Cancel(this, name);
}
void Component::CancelInvoke() {
  Scheduler::Current().CancelAll(this);
}
bool Component::IsInvoking(std::string_view name) const {
  CheckBound(*this, name);
  return Scheduler::Current().IsScheduled(this, name);
}

}  // namespace engine
