/*
 * Finds or makes the advert object when the component wakes, and tells the advert host which of
 * the two happened.
 */
#include "screens/AddADManager.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Templates.h"
#include "world/AssetsManager.h"
#include "world/OpenAD.h"

using namespace engine;

bool AddADManager::settled_ = false;

bool& AddADManager::Await() {
  return settled_;
}

void AddADManager::Reset() {
  settled_ = false;
}

void AddADManager::RemapRefs(const CloneMap& map) {
  map.Remap(aDManager);
}

const MessageTable<AddADManager>& AddADManager::Messages() {
  static const MessageTable<AddADManager> table{{"NoAwait", &AddADManager::NoAwait}};
  return table;
}

void AddADManager::Awake() {
  if (GameObject* existing = GameObject::FindByName("ADManager")) {
    aDManager = Ref<GameObject>(existing);
    OpenAD::AdEvent("ReturnHomePage");
    return;
  }
  if (const GameObject* asset = AssetsManager::Instance().GetAsset("ADManager")) {
    if (GameObject* copy = Templates::Instantiate(*asset, asset->transform().position(), 0)) {
      copy->SetName(asset->name());
      copy->SetSurviveScreens(true);
      copy->SetActive(true);
      aDManager = Ref<GameObject>(copy);
    }
  }
  // The timer and the HomePage event follow even when the asset is absent and nothing was made.
  // NoAwait is called by this name through Messages(), so the two strings must match.
  Invoke("NoAwait", 1.5f);
  OpenAD::AdEvent("HomePage");
}
