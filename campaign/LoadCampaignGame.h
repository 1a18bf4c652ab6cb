#pragma once
// The loading screen: shows "Day N" while the game screen loads in the
// background; the engine switches to it when the load completes.
//
// Lifecycle: Start writes the day and starts the load; Update watches it.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class Text;
struct AsyncLoad;
}  // namespace engine

class LoadCampaignGame : public engine::ComponentT<LoadCampaignGame> {
 public:
  engine::Ref<engine::Text> dayTextView;  // "Day " and the campaign day

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
  /// The running load (nullptr before Start).
  const std::shared_ptr<engine::AsyncLoad>& load() const { return load_; }

 private:
  std::shared_ptr<engine::AsyncLoad> load_;
};
