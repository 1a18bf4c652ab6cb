/*
 * Turns gamepad item actions into presses of the buttons a tap would hit, so placing and choosing
 * run through the same handlers; only closing the smartwatch is done directly. The button list is
 * rebuilt from the bar when needed, while the position and the frame object persist between
 * updates. The frame is a child of the chosen button, so the current choice is read back from the
 * frame's parent.
 */
#include "campaign/ItemBarPad.h"

#include <vector>

#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "engine/input/Input.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "tools/Tool.h"

using namespace engine;

namespace {

// The bar's usable buttons, in bar order.
std::vector<GameObject*> Buttons(const ItemBar& bar) {
  std::vector<GameObject*> out;
  if (GameObject* list = bar.itemListView.get())
    for (GameObject* child : list->children())
      if (child->activeSelf() && child->GetComponent<Button>()) out.push_back(child);
  return out;
}

}  // namespace

GameObject* ItemBarPad::chosen() const {
  GameObject* f = frame_.get();
  return f && f->activeSelf() ? f->parent() : nullptr;
}

void ItemBarPad::Show(GameObject* button) {
  GameObject* f = frame_.get();
  // Made on first use, and again whenever the Ref no longer yields a frame.
  if (!f) {
    f = GameObject::Create("PadChoice", button);
    f->AddComponent<RectTransform>()->Stretch();
    f->AddComponent<FocusFrame>();
    frame_ = Ref<GameObject>(f);
  }
  if (f->parent() != button) f->SetParent(button, false);
  f->SetActive(true);
}

void ItemBarPad::Press(GameObject* panel, const char* buttonName) {
  GameObject* o = panel ? panel->Find(buttonName) : nullptr;
  if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->Press();
}

void ItemBarPad::Update() {
  ItemBar* items = bar.get();
  CampaignGame* game = items ? items->controller.get() : nullptr;
  if (!game || !Input::gamepadConnected()) return;
  if (game->isPaused() || UiSystem::ModalOpen() || UiSystem::NavigationTaken()) return;
  Player* player = game->player.get();
  if (!player || player->isDead) return;

  // Placing: up places, down puts back (the confirm panel's buttons).
  if (player->placingTool) {
    if (Input::GetGamepadActionDown(GamepadAction::UseItem)) Press(items->toolsConfirmView.get(), "Confirm");
    if (Input::GetGamepadActionDown(GamepadAction::CancelItem))
      Press(items->toolsConfirmView.get(), "Cancel");
    // Leaving here keeps the UseItem press that confirmed a placement from also pressing the
    // chosen bar button.
    return;
  }
  const std::vector<GameObject*> buttons = Buttons(*items);
  if (buttons.empty()) return;
  const int n = static_cast<int>(buttons.size());
  const bool next = Input::GetGamepadActionDown(GamepadAction::NextItem);
  const bool previous = Input::GetGamepadActionDown(GamepadAction::PreviousItem);
  const bool use = Input::GetGamepadActionDown(GamepadAction::UseItem);
  if (!next && !previous && !use) return;
  // The first touch of the bar shows the choice where it is (the first button) before moving it.
  const bool fresh = index_ < 0 || !chosen();
  // The bar may have shrunk since the last press: with 3 buttons left, a stored 4 falls back to 0.
  if (index_ < 0 || index_ >= n) index_ = 0;
  if (!fresh && next) index_ = (index_ + 1) % n;
  // Adding n first keeps the remainder from going negative: with n = 4, index 0 moves to (0 + 4 -
  // 1) % 4 = 3.
  if (!fresh && previous) index_ = (index_ + n - 1) % n;
  Show(buttons[size_t(index_)]);
  // A first press of UseItem only reveals the frame, so nothing is used before the player sees
  // what is chosen.
  if (fresh) return;
  // The smartwatch's button closes the watch it opened (its own close button wants a finger).
  GameObject* watch = items->smartwatch.get();
  if (use && buttons[size_t(index_)]->name() == "Smartwatch" && watch && watch->activeSelf()) {
    watch->SetActive(false);
    return;
  }
  if (use && !player->isPlacingItem)
    if (Button* b = buttons[size_t(index_)]->GetComponent<Button>()) b->Press();
}

void ItemBarPad::RemapRefs(const CloneMap& map) {
  map.Remap(bar);
  map.Remap(frame_);
}
