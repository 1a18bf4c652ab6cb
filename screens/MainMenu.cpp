/*
 * Carries the player from the saved records to a campaign or the playground. Awake initialises the
 * records and picks the views to show, then Start readies the configuration, music and version
 * text and merges the campaign's items into the player record. The operations can also be called
 * by name through Messages. NewCampaign may stop at a confirmation view, from which
 * NewCampaignConfirmed enters it again; Naming ends in either ChangeName or CancelNaming.
 */
#include "screens/MainMenu.h"

#include <algorithm>

#include "bodies/Body.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/AppServices.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/base/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "state/Config.h"
#include "state/DO.h"
#include "world/BackgroundMusic.h"

using namespace engine;

namespace {
const Color kBlack{0, 0, 0, 1};
constexpr float kFade = 5;
constexpr int kMenuFrameRate = 30;
// Accepts null, so a menu set up without one of its views still works.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// Points a clone's references at the cloned objects. A Ref member added to the class needs its own
// line here, or the copy keeps referring to the original's object.
void MainMenu::RemapRefs(const CloneMap& map) {
  map.Remap(continueView);
  map.Remap(zombies);
  map.Remap(menuView);
  map.Remap(namingView);
  map.Remap(confirmNewCampaignView);
  map.Remap(namingInput);
  map.Remap(nameText);
  map.Remap(audioSource);
  map.Remap(versionText);
}

// An unfinished day leads to preparation whatever the shopping flag says. A finished day leads to
// the shop until shopping is done: (true, false) gives CampaignShop, (true, true) gives
// CampaignPrepare.
const char* MainMenu::ContinueScreen(bool dayFinish, bool dayShoppingFinish) {
  if (!dayFinish) return "CampaignPrepare";
  return dayShoppingFinish ? "CampaignPrepare" : "CampaignShop";
}

void MainMenu::Awake() {
  if (!Instance) Instance = this;
  // Must come before the first use of DO::Player and DO::Campaign below.
  DO::Initialize();
  // The menu is a still street with a few walkers: half the game's rate looks the same.
  Time::SetTargetFrameRate(kMenuFrameRate);
  PlayerModel& player = DO::Player();
  // Marks a fresh player record once and stores it at once, so later starts skip this block.
  if (!player.initialized) {
    player.initialized = true;
    DO::SavePlayer();
  }
  const CampaignModel& c = DO::Campaign();
  // Day 1 not yet finished means there is nothing to continue. Day 1 already finished keeps the
  // view, since its shop is still ahead.
  if (c.day == 1 && !c.dayFinish) Show(continueView.get(), false);
  Show(menuView.get(), true);
  Show(namingView.get(), false);
  if (Text* t = nameText.get()) t->text = VisibleControls(PlayerModel::ShownName(player.playerName));
}

void MainMenu::OnDestroy() {
  // Awake leaves an existing Instance alone, so a second menu must not clear the first one's
  // pointer when it goes.
  if (Instance == this) Instance = nullptr;
}

void MainMenu::Start() {
  Config::Init();
  if (GameObject* music = GameObject::FindByName("BackgroundMusic"))
    if (auto* bm = music->GetComponent<BackgroundMusic>()) bm->active = true;
  if (Text* t = versionText.get()) t->text = "v" + AppServices::VersionText();
  PlayerModel& player = DO::Player();
  // Adds what the campaign offers to the items the player has ever reached, without duplicates:
  // reached {A, B} with available {B, C} becomes {A, B, C}. Nothing is removed, so the list
  // outlasts the campaign.
  for (const std::string& name : DO::Campaign().availableItems) {
    if (std::find(player.reachedItems.begin(), player.reachedItems.end(), name) == player.reachedItems.end())
      player.reachedItems.push_back(name);
  }
  DO::SavePlayer();
}

void MainMenu::FixedUpdate() {
  // Menu walkers stroll left at their own pace; gone ones drop out of the list.
  zombies.erase(std::remove_if(zombies.begin(), zombies.end(), [](const Ref<Zombie>& z) { return !z; }),
                zombies.end());
  for (auto& ref : zombies) {
    Zombie* z = ref.get();
    if (!z || !z->rb) continue;
    // The body's speed wins over the walker's own when there is a body. It is negated to go left:
    // speed 2 gives velocity (-2, 0).
    float speed = z->body ? z->body->speed : z->speed;
    z->rb->SetVelocity({-speed, 0});
  }
}

// Removes whatever enters the menu's trigger. A walker destroyed here leaves an empty Ref behind,
// which FixedUpdate then drops.
void MainMenu::OnTriggerEnter(Collider* other) {
  if (other && other->gameObject()) engine::Destroy(other->gameObject());
}

void MainMenu::NewCampaign() {
  CampaignModel& c = DO::Campaign();
  // A campaign that has earned nothing is replaced without asking. Otherwise the first call only
  // opens the confirmation view, and the campaign starts on the call made with
  // newCampaignConfirmed set.
  if (c.totalIncome <= 0 || newCampaignConfirmed) {
    newCampaign = true;
    PlayerModel& player = DO::Player();
    if (player.playerName.empty()) player.playerName = PlayerModel::kDefaultName;
    DO::NewCampaign();
    Screens::Current().FadeTo("CampaignGame", kBlack, kFade);
    return;
  }
  if (GameObject* view = confirmNewCampaignView.get()) {
    if (GameObject* textObject = view->Find("Text")) {
      if (auto* live = textObject->GetComponent<LocalizedText>()) {
        // A localised text keeps the day through a change of language.
        live->SetParameter("day", std::to_string(c.day));
      } else if (auto* t = textObject->GetComponent<Text>()) {
        std::string s = t->text;
        // Replaces each {day} in a plain text. The loop ends because the digits put in can never
        // form the placeholder again.
        for (size_t at; (at = s.find("{day}")) != std::string::npos;) s.replace(at, 5, std::to_string(c.day));
        t->text = s;
      }
    }
    view->SetActive(true);
  }
}

void MainMenu::NewCampaignConfirmed() {
  // The flag has to be set before the call, or NewCampaign would just show the confirmation again.
  newCampaignConfirmed = true;
  NewCampaign();
}

// Fills the field with the name as shown, without firing its change listeners, and swaps the views
// before focusing the field.
void MainMenu::Naming() {
  if (InputField* input = namingInput.get())
    input->SetTextWithoutNotify(PlayerModel::ShownName(DO::Player().playerName));
  Show(menuView.get(), false);
  Show(namingView.get(), true);
  // Typing goes into the field straight away.
  if (InputField* input = namingInput.get()) input->ActivateInputField();
}

void MainMenu::ChangeName() {
  InputField* input = namingInput.get();
  std::string entered = input ? input->text() : std::string();
  // A missing input field counts as an empty name. Nothing is stored and the naming view stays
  // open, with the reason in the placeholder and the refusal sound played.
  if (entered.empty()) {
    if (input && input->placeholder) input->placeholder->text = Localization::Global().Get("CannotEmpty");
    if (AudioSource* src = audioSource.get()) src->PlayOneShot(AudioLibrary::Get(failAudio));
    if (input) input->ActivateInputField();  // still the player's to type in
    return;
  }
  // The default name confirmed as it shows stays the stored default.
  if (entered == PlayerModel::ShownName(PlayerModel::kDefaultName)) entered = PlayerModel::kDefaultName;
  DO::Player().playerName = entered;
  DO::SavePlayer();
  if (Text* t = nameText.get()) t->text = VisibleControls(PlayerModel::ShownName(entered));
  // With newCampaign set, confirming the name goes on to NewCampaign, which may still ask for
  // confirmation; otherwise it returns to the menu.
  if (newCampaign) {
    NewCampaign();
  } else {
    Show(menuView.get(), true);
    Show(namingView.get(), false);
  }
}

void MainMenu::CancelNaming() {
  // Dropping the flag makes a later ChangeName return to the menu rather than start a campaign.
  newCampaign = false;
  Show(menuView.get(), true);
  Show(namingView.get(), false);
}

void MainMenu::ContinueCampaign() {
  // Reload first: the flags read below decide the screen and must be those of the reloaded
  // campaign.
  DO::ReLoadCampaign();
  const CampaignModel& c = DO::Campaign();
  Screens::Current().FadeTo(ContinueScreen(c.dayFinish, c.dayShoppingFinish), kBlack, kFade);
}

void MainMenu::Playground() {
  Screens::Current().FadeTo("PlaygroundGame", kBlack, kFade);
}

void MainMenu::HowToPlay() {
  OpenURL(Config::urlHowToPlay());
}
void MainMenu::Discord() {
  OpenURL(Config::urlDiscord());
}

void MainMenu::MoreGame() {
  // Records the address that was followed, and saves it before the link is opened.
  Prefs::Global().SetString("urlMoreGameClicked", Config::urlMoreGame());
  Prefs::Global().Save();
  OpenURL(Config::urlMoreGame());
}

void MainMenu::OpenURL(const std::string& url) {
  if (url.empty()) return;  // a link the deployment did not configure
  // Only web links leave the game; anything else is refused and logged by the service.
  AppServices::OpenUrl(url);
}

void MainMenu::QuitGame() {
  AppServices::Quit();
}

// Maps message names to methods. The names are matched as text, so renaming a method must leave
// its key alone. OpenURL goes through a lambda because it needs the message's string argument.
const MessageTable<MainMenu>& MainMenu::Messages() {
  static const MessageTable<MainMenu> table{
      {"NewCampaign", &MainMenu::NewCampaign},
      {"NewCampaignConfirmed", &MainMenu::NewCampaignConfirmed},
      {"NewCampaignScence", &MainMenu::NewCampaignScence},
      {"Naming", &MainMenu::Naming},
      {"ChangeName", &MainMenu::ChangeName},
      {"CancelNaming", &MainMenu::CancelNaming},
      {"ContinueCampaign", &MainMenu::ContinueCampaign},
      {"Playground", &MainMenu::Playground},
      {"PlaygroundScence", &MainMenu::Playground},
      {"HowToPlay", &MainMenu::HowToPlay},
      {"Discord", &MainMenu::Discord},
      {"MoreGame", &MainMenu::MoreGame},
      {"OpenURL", [](MainMenu& x, const MessageArg& a) { x.OpenURL(a.stringValue); }},
      {"QuitGame", &MainMenu::QuitGame},
  };
  return table;
}
