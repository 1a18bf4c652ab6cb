#pragma once
// One box of the nine-box panel. Enabled, it deals itself a reward of 10 to 35
// gold (5 × a whole number in [2, 8)) and shows closed. Clicked, it pays the
// reward into the player's record once, shows the reward and tells the panel
// (OnBoxOpen); an advert box (no keys left) pays nothing.
//
// Children by index: 0 the closed-box picture, 1 the advert marker, 2 the
// reward picture (its child 1 is the reward's count text).
#include <string>

#include "engine/base/Action.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BoxUI : public engine::ComponentT<BoxUI>, public engine::IPointerClickHandler {
 public:
  /// Called after any box opens (the panel's listeners).
  static engine::Action<>& OnBoxOpen();

  engine::Ref<engine::GameObject> _BoxIcon, AdIcon, _rewardIcon;  // found from the children when unset
  engine::Ref<engine::Text> _rewardCountText;
  engine::Ref<engine::Image> rewardImage;
  std::string rewardTexture = "ItemIcon/Gold";  // the reward's picture (a sprite name)
  bool isOpen = false;
  bool isADBox = false;
  int reward = 0;  // gold this box pays, dealt when enabled

  void Awake() override;
  void OnEnable() override;
  void OnPointerClick(const engine::PointerEventData& e) override;
  void RemapRefs(const engine::CloneMap& map) override;

  /// Opens the box: pays its gold once, unless it is an advert box.
  void OpenBox();
  /// Marks or unmarks the box as one that only an advert would open.
  void SetAdBox(bool on);

 private:
  int deals_ = 0;  // rounds dealt by this box (each round deals afresh)
};
