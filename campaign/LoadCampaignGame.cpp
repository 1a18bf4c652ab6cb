#include "campaign/LoadCampaignGame.h"

#include <string>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/ui/Text.h"
#include "state/DO.h"

using namespace engine;

void LoadCampaignGame::RemapRefs(const CloneMap& map) {
  map.Remap(dayTextView);
}

void LoadCampaignGame::Start() {
  if (Text* t = dayTextView.get()) t->text = "Day " + std::to_string(DO::Campaign().day);
  load_ = Screens::Current().LoadAsync("CampaignGame");
}

void LoadCampaignGame::Update() {
  // The screens switch by themselves once the load is done; until then the day stays up.
  if (load_ && load_->isDone) load_.reset();
}
