#pragma once
// The controller of a running game, in a campaign day or in the playground:
// sets the day up, sizes and times the waves, puts zombies into the world,
// counts kills and income, and ends the day by finishing it or by game over.
// It offers itself to its world as the GameContext, through which the objects
// on the street reach the game.
#include <map>
#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "state/Config.h"
#include "world/GameContext.h"

class EnvironmentStyle;
class GameHud;
class Item;
class ItemBar;
class Player;
class SmoothFollow;
class Zombie;
namespace engine {
class Text;
class Image;
class Animator;
class AudioSource;
}  // namespace engine

class CampaignGame : public engine::ComponentT<CampaignGame, GameContext> {
 public:
  /// The game controller of the current world, or null outside a game screen.
  static CampaignGame* Find();

  // isPlayground, day, storyState, zombies, zombieKillCount, dayIncome, exited, framerate, waveTotal,
  // isWaveCleared, onWaveStart: see GameContext
  engine::Ref<Player> player;
  engine::Ref<SmoothFollow> camFollower;  // the follow camera; game over centres it (offset 1)
  float restTimePreWave = 5;              // seconds of rest after a cleared wave
  float zombieDeployDistance = 9;         // world units ahead of the player where zombies appear
  double startTime = 0;
  engine::Ref<engine::GameObject> introCanvas, checkIntroCanvas, gameOverCanvas, pauseCanvas;
  int maxZombieInMap = 20;           // most zombies alive at once in a campaign day
  engine::Curve zombiePreWaveByDay;  // base zombies per wave by day index (day - 1)
  int minZombiePreWave = 3;
  int maxWave = 5;
  int waveCount = 0;
  double waveClearTime = 0;
  int zombieCount = 0;  // put into the world so far
  int zombieTotal = 0;  // planned so far (cumulative over waves)
  double nextWaveTime = 0;
  bool finished = false;
  engine::Ref<engine::Animator> animator;        // "GameStart", "WaveStart", "WaveRest", "GameOver"
  engine::Ref<engine::AudioSource> audioSource;  // the controller's one-shot sounds
  engine::Ref<GameHud> hud;                      // what the game shows on top of the street; optional
  engine::Ref<EnvironmentStyle> environment;     // the street's colours over the campaign; optional
  std::vector<std::string> zombieSeed;           // weighted pool of zombie template paths
  std::string campaignDataCacheJson;
  engine::Ref<engine::GameObject> retryButton, watchButton;
  int retryGold = 0;
  double waveStartTime = 0;
  bool isSkipFinishScene = false;
  bool devKeys = false;  // the developer money key (runs started with --dev)

  // ---- the story (see Story; the screen animation "Story" calls these) ----
  engine::Ref<engine::GameObject> storyDialogueList;  // its children are the bubbles, named after their lines
  engine::Ref<engine::GameObject> dialogueButton;     // continues the story after a waiting bubble
  bool playStory = false;  // the day opens with the story (set by the screen that builds it)

  /// Logs "SetStoryState", switches the screen animation on and sets `storyState`.
  void SetStoryState(int val);
  /// Shows the bubble named `name` (none: hides them all), by the driver or the player.
  void Dialogue(const std::string& name);
  /// A bubble that waits for `dialogueButton`: the story and game time stop until ContinueStory.
  void DialogueWait(const std::string& name);
  void StopStory();
  void ContinueStory();
  /// The scripted throw of the catalogue's "AirSupport".
  void StoryPlayerThrownAirSupport();
  /// The story is over: `storyDone` is written and the day starts afresh.
  void EndStory();

  // ---- item bar and tool placing (the ItemBar beside the controller does the work) ----
  engine::Ref<ItemBar> itemBar;  // found beside the controller when not set

  /// Starts placing the tool of `itemButton` (a bar button named by its item).
  void ChoosePlaceTools(engine::GameObject* itemButton) override;
  /// Places or throws the tool being placed; refused with the fail sound when blocked.
  void ConfirmPlaceTools() override;
  /// Drops the tool being placed, if any.
  void CancelPlaceTools() override;
  void ItemPickedUp(const std::string& itemName) override;
  engine::GameObject* ItemBarView() const override;
  /// The item bar beside the controller, or null.
  ItemBar* Bar() const;
  /// Switches a pet on or off and flips its button between black and red.
  void SwitchPetState(engine::GameObject* pet, engine::Image* buttonImage);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  /// The operations it answers by name.
  static const engine::MessageTable<CampaignGame>& Messages();
  void RemapRefs(const engine::CloneMap& map) override;

  void NextWave() override;
  void Income(int money) override;
  void Gameover() override;
  void Finish();
  void Pause();
  void Resume();
  void ShowIntro() override;
  void CloseIntro();
  void GoToMainMenu();
  void NewGame();
  void TryAgainByClone();
  void TryAgainByGold();
  /// Plays a clip of the audio library once (animation events call it).
  void PlayAudio(const std::string& clip);
  bool isPaused() const override { return paused_; }
  /// The offer of help to a new player is on screen (a first day's first wave waits for the answer).
  bool IntroOffered() const;

  /// Fills the weighted pool from the zombie kinds under "Zombies/" for `day`.
  static std::vector<std::string> BuildZombieSeed(int day);
  /// The playground's pool from its "kind,weight" mix; bad entries are logged and skipped.
  static std::vector<std::string> BuildPlaygroundSeed(const std::vector<std::string>& weights);

 private:
  void DeployZombie();
  void PlayState(const std::string& state);
  void SetDeployCounter(int shown);
  std::string StatsText(double now) const;
  bool paused_ = false;
  bool storyEnded_ = false;
  bool heldForIntro_ = false;
  bool gameOver_ = false;  // the player died: the day cannot be won any more
};
