#pragma once
// Makes the advert object once per process: the first screen that carries an
// AddADManager creates "ADManager" from its asset and keeps it across screens
// (and tells the host "HomePage"); later screens find it and tell the host
// "ReturnHomePage". `Await` turns true 1.5 s after the first creation.
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class AddADManager : public engine::ComponentT<AddADManager> {
 public:
  /// The advert object has settled (1.5 s after it was made).
  static bool& Await();
  /// Not settled, as a new process starts (tests, between games).
  static void Reset();

  engine::Ref<engine::GameObject> aDManager;  // the advert object
  bool theFirstTime = false;                  // kept for the designers; not read

  void Awake() override;
  /// The operations it answers by name.
  static const engine::MessageTable<AddADManager>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;
  void NoAwait() { Await() = true; }

 private:
  static bool settled_;
};
