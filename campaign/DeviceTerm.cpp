/*
 * Polls the device used last and changes the neighbouring text's term only when the wording for
 * that device differs.
 */
#include "campaign/DeviceTerm.h"

#include "campaign/LastInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LocalizedText.h"

using namespace engine;

void DeviceTerm::OnEnable() {
  Pick();
}

void DeviceTerm::Update() {
  Pick();
}

void DeviceTerm::Pick() {
  // With no base there is nothing to choose from, so the text keeps its term.
  if (base.empty()) return;
  LastInput::Note();
  auto* text = gameObject()->GetComponent<LocalizedText>();
  if (!text) return;
  const std::string term = LastInput::Term(base);
  if (text->term != term) text->SetTerm(term);
}

DeviceTerm* DeviceTerm::Add(GameObject* object, const std::string& base) {
  if (!object) return nullptr;
  auto* d = object->AddComponent<DeviceTerm>();
  d->base = base;
  d->Pick();
  return d;
}
