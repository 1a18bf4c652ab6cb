/*
 * Shows an item in a slot by hanging a copy of its template under a holder. SetItemToSlot makes
 * the copy, Place clears the holder and fits the copy in, and Clear takes the old one out.
 */
#include "screens/ItemPicture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/BetweenArt.h"
#include "state/Item.h"

using namespace engine;

namespace {

// The copy fills its holder less a small margin and shows the item's icon.
void Dress(GameObject* copy, const Item& item) {
  auto* rt = copy->GetComponent<RectTransform>();
  if (!rt) rt = copy->AddComponent<RectTransform>();
  rt->Stretch(4, 4, 4, 4);
  auto* image = copy->GetComponent<Image>();
  if (!image) image = copy->AddComponent<Image>();
  image->sprite = BetweenArt::IconOf(item);
  image->preserveAspect = true;
  image->raycastTarget = false;
}

}  // namespace

void ItemPicture::Clear(GameObject* holder) {
  // Only the first child is removed, which is enough while pictures arrive through Place.
  if (!holder || holder->children().empty()) return;
  GameObject* old = holder->children()[0];
  old->SetParent(nullptr, false);  // out of the holder now (layouts and lookups), gone at the flush
  Destroy(old);
}

void ItemPicture::Place(GameObject* holder, GameObject* copy) {
  if (!holder) return;
  Clear(holder);
  // A null copy still empties the holder.
  if (!copy) return;
  copy->SetParent(holder, false);
  copy->SetActive(true);
  const Vec3 s = copy->transform().localScale();
  // Multiplies the template's own scale, so differences between templates are kept.
  copy->transform().SetLocalScale({s.x * kScale, s.y * kScale, s.z * kScale});
  if (const Item* item = copy->GetComponent<Item>()) Dress(copy, *item);
}

Item* ItemPicture::SetItemToSlot(GameObject* holder, const std::string& itemName) {
  if (!holder) return nullptr;
  const std::string path = "Items/" + itemName;
  // No name, "Init" and a name without a template all mean an empty slot.
  if (itemName.empty() || itemName == "Init" || !Templates::Has(path)) {
    Clear(holder);
    return nullptr;
  }
  GameObject* copy = Templates::Instantiate(path, Vec3{0, 0, 0}, 0);
  Place(holder, copy);
  return copy->GetComponent<Item>();
}
