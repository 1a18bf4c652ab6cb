/*
 * Writes a translated term into the Text beside it, on demand and whenever OnLocalize fires.
 * subscription_ holds the handle while subscribed and is 0 otherwise, which makes repeated
 * unsubscribing harmless.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

LocalizedText::LocalizedText(const LocalizedText& o)
    : ComponentT(o), term(o.term), parameters(o.parameters) {}

// The subscribed callback captures this, so it must be removed before the object goes away.
LocalizedText::~LocalizedText() {
  Unsubscribe();
}

void LocalizedText::SetTerm(std::string newTerm) {
  term = std::move(newTerm);
  // While inactive only the value is stored; OnEnable() refreshes with it later.
  if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::SetParameter(const std::string& name, std::string value) {
  parameters[name] = std::move(value);
  if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
  // An empty term leaves the Text's current content alone.
  if (term.empty() || !gameObject()) return;
  if (Text* t = gameObject()->GetComponent<Text>())
    t->text = Localization::Global().Localize(term, parameters);
}

void LocalizedText::OnEnable() {
  if (subscription_ == 0) subscription_ = Localization::Global().OnLocalize.Add([this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisable() {
  Unsubscribe();
}

void LocalizedText::Unsubscribe() {
  if (subscription_ != 0) Localization::Global().OnLocalize.Remove(subscription_);
  subscription_ = 0;
}

void LocalizedText::Describe(Json& out) const {
  out["term"] = term;
}

}  // namespace engine
