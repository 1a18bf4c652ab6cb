/*
 * Opens the panel on the UiSystem's modal stack when enabled and closes it when disabled.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void ModalPanel::OnEnable() {
  UiSystem::Instance().OpenModal(this);
}

void ModalPanel::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->CloseModal(this);
}

void ModalPanel::Describe(Json& out) const {
  out["modal"] = true;
}

}  // namespace engine
