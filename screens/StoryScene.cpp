/*
 * Sets up the opening story of a campaign day and leaves it waiting. Build places one walker on
 * the lane nearest the start height, prepares an inactive bus and an inactive group of riders, and
 * makes a hidden bubble for each line. The world objects are handed to a Story component, the
 * widgets to the game. The buttons only call back into the game, which decides what continuing or
 * ending means.
 */
#include "screens/StoryScene.h"

#include <cmath>
#include <string>

#include "bodies/Body.h"
#include "campaign/CampaignGame.h"
#include "campaign/Story.h"
#include "creatures/Bus.h"
#include "creatures/Zombie.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "world/Ground.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

// The closing nullptr ends the loop in Build, so a new line goes before it. Each entry is both the
// bubble's object name and the tail of its text term.
const char* const StoryScene::kLines[] = {"Player_Quiet",     "Player_Shoot", "Player_OneDown", "Driver_Run",
                                          "Player_AirStrike", "Player_Ready", nullptr};

namespace {

// The lane strip nearest to height `y` (the player's lane at the start).
GameObject* LaneAt(float y) {
  GameObject* best = nullptr;
  // Starts above real distances so that the first live lane is taken. For y = -1.5, lanes at -1
  // and -2.2 give gaps 0.5 and 0.7, and the first wins; a tie keeps the earlier lane. With no live
  // lane the result is null, and Walker then leaves the layer alone.
  float gap = 1e9f;
  for (const Ref<GameObject>& ref : Ground::groundColliders)
    if (GameObject* lane = ref.get(); lane && std::fabs(lane->transform().position().y - y) < gap) {
      gap = std::fabs(lane->transform().position().y - y);
      best = lane;
    }
  return best;
}

// A walker for the story: it goes for the player like any other and stands on `lane`.
Zombie* Walker(Vec3 at, GameObject* lane, Player* player, GameObject* parent) {
  GameObject* o = Templates::Instantiate("Zombies/ZombieWalking", at, 0);
  if (!o) return nullptr;
  if (parent) o->SetParent(parent, true);
  Zombie* z = o->GetComponent<Zombie>();
  if (z) z->player = Ref<Player>(player);
  if (lane)
    if (Body* body = o->GetComponentInChildren<Body>()) body->SetColliderLayer(lane->layer());
  return z;
}

}  // namespace

void StoryScene::Build(CampaignGame& game, GameObject* canvas) {
  Player* player = game.player.get();
  GameObject* lane = LaneAt(-1.5f);
  GameObject* root = GameObject::Create("Story");
  // The root stays inactive while Story is added and wired, and is switched on only once its
  // references are filled in.
  root->SetActive(false);
  auto* story = root->AddComponent<Story>();
  story->campaignGame = Ref<CampaignGame>(&game);
  GameObject* cam = GameObject::Create("Cam", root);
  cam->transform().SetPosition(Vec3{-9, -1.5f, 0});
  story->camTarget = Ref<GameObject>(cam);
  story->startZombie = Ref<Zombie>(Walker(Vec3{3, -1.5f, 0}, lane, player, nullptr));
  if (GameObject* bus = Templates::Instantiate("Props/Bus", Vec3{40, -1.7f, 0}, 0)) {
    bus->SetTag("Driver");
    bus->SetActive(false);
    story->bus = Ref<Bus>(bus->GetComponent<Bus>());
  }
  GameObject* riders = GameObject::Create("BusZombies");
  riders->SetActive(false);
  // The riders stand 1.2 apart, at x = 0, 1.2 and 2.4, and stay hidden through their inactive
  // parent; the first walker has no parent to hold it back.
  for (int i = 0; i < 3; ++i) Walker(Vec3{1.2f * static_cast<float>(i), -1.5f, 0}, lane, player, riders);
  story->busZombies = Ref<GameObject>(riders);
  root->SetActive(true);

  // The bubbles over the speakers' heads, the Continue button of a waiting line, and Skip.
  GameObject* list = GameObject::Create("StoryDialogues", canvas);
  list->AddComponent<RectTransform>()->Stretch();
  for (const char* const* line = kLines; *line; ++line) {
    GameObject* bubble =
        UiFactory::Panel(list, *line, TA::UpperLeft, {0, 0}, {420, 96}, Color{1, 1, 1, 0.94f});
    Text* text = UiFactory::Label(bubble, "Text", "", 24, Color::FromHex("#1C2230"), TA::MiddleCenter,
                                  TA::MiddleCenter, {0, 0}, {396, 84}, std::string("Story/") + *line);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Driver_Run" is bold, the "Player_" lines are not.
    text->bold = std::string(*line).rfind("Driver", 0) == 0;
    bubble->SetActive(false);
  }
  // The button callbacks hold this Ref and test it, so a press after the game object is gone does
  // nothing.
  Ref<CampaignGame> self(&game);
  // The waiting line's Continue takes the keys' and the pad's focus even on the street's HUD.
  GameObject* dialogueCanvas = GameObject::Create("DialogueCanvas", canvas);
  dialogueCanvas->AddComponent<RectTransform>()->Stretch();
  dialogueCanvas->AddComponent<Canvas>();
  Button* next = UiFactory::MakeButton(dialogueCanvas, "DialogueButton", "Continue", TA::LowerCenter,
                                       {0, -150}, {260, 64}, [self] {
                                         if (self) self->ContinueStory();
                                       });
  next->gameObject()->SetActive(false);
  UiFactory::MakeButton(
      canvas, "SkipStory", "Skip", TA::UpperRight, {-24, 96}, {160, 52},
      [self] {
        if (self) self->EndStory();
      },
      UiFactory::kButton);
  game.storyDialogueList = Ref<GameObject>(list);
  game.dialogueButton = Ref<GameObject>(next->gameObject());
  game.playStory = true;
}
