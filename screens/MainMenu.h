#pragma once
// The first screen: loads the saved records, starts or continues a campaign,
// enters the playground, names the player, opens links and quits.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class Zombie;
namespace engine {
class Text;
class InputField;
class AudioSource;
class Collider;
}  // namespace engine

class MainMenu : public engine::ComponentT<MainMenu> {
 public:
  static inline MainMenu* Instance = nullptr;
  engine::Ref<engine::GameObject> continueView;
  std::vector<engine::Ref<Zombie>> zombies;  // menu scenery walkers
  engine::Ref<engine::GameObject> menuView, namingView, confirmNewCampaignView;
  bool newCampaignConfirmed = false;
  engine::Ref<engine::InputField> namingInput;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::AudioSource> audioSource;
  std::string failAudio = "UI/Refuse";  // clip name
  engine::Ref<engine::Text> versionText;
  bool newCampaign = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  /// The operations it answers by name.
  static const engine::MessageTable<MainMenu>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void NewCampaign();
  void NewCampaignConfirmed();
  void NewCampaignScence() { NewCampaign(); }
  void Naming();
  void ChangeName();
  /// Leaves the name entry without changing the name (its Cancel button and Escape).
  void CancelNaming();
  void ContinueCampaign();
  void Playground();
  void PlaygroundScence() { Playground(); }
  void HowToPlay();
  void Discord();
  void MoreGame();
  void OpenURL(const std::string& url);
  void QuitGame();

  /// The screen "continue" opens for a campaign's flags.
  static const char* ContinueScreen(bool dayFinish, bool dayShoppingFinish);
};
