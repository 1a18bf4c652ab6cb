#include "screens/GameScreens.h"

#include "campaign/CampaignGame.h"
#include "campaign/DeviceTerm.h"
#include "campaign/EnvironmentStyle.h"
#include "campaign/GameHud.h"
#include "campaign/GameRewards.h"
#include "campaign/ItemBar.h"
#include "campaign/ItemBarPad.h"
#include "campaign/LastInput.h"
#include "campaign/Smartwatch.h"
#include "campaign/Story.h"
#include "creatures/PetTemplates.h"
#include "creatures/Zombie.h"
#include "creatures/ZombieKinds.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StandardSounds.h"
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Localization.h"
#include "engine/base/Prefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/GamepadHandler.h"
#include "player/KeyBindings.h"
#include "player/KeyboardHandler.h"
#include "player/Player.h"
#include "player/PlayerArt.h"
#include "player/PlayerGroundCollider.h"
#include "player/PlayerSuits.h"
#include "screens/Add30AD.h"
#include "screens/AddADManager.h"
#include "screens/AdvertPanel.h"
#include "screens/BetweenDaysScreens.h"
#include "screens/GameLanguage.h"
#include "screens/MainMenu.h"
#include "screens/MenuSettings.h"
#include "screens/PlaygroundPanel.h"
#include "screens/RewardPanels.h"
#include "screens/SaveFailureNotice.h"
#include "screens/SettingsPanel.h"
#include "screens/StoryScene.h"
#include "screens/TouchControls.h"
#include "state/Config.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/ItemCatalogue.h"
#include "state/PlayerPrefsIntEvent.h"
#include "tools/ToolTemplates.h"
#include "weapons/WeaponTemplates.h"
#include "world/BackgroundMusic.h"
#include "world/DayMusic.h"
#include "world/ProjectLayers.h"
#include "world/SceneDressing.h"
#include "world/SmoothFollow.h"
#include "world/SpritePiece.h"
#include "world/StreetScene.h"
#include "world/UiFactory.h"

using namespace engine;
using TA = TextAnchor;

namespace {

const Color kWhite = Color::White;
// The fewest canvas units the HUD keeps: up to about 1.33 times the reference size on a 16:9 view.
constexpr Vec2 kHudMinimum{960, 540};
constexpr float kMenuMusicVolume = 0.6f;  // what the menu music fades in to
constexpr int kScreenFrameRate = 60;
constexpr float kDayMusicVolume = 0.45f;  // the day's own loop, under the fight

}  // namespace

void GameScreens::CommonObjects() {
  // Each screen starts at the game's rate, whatever the screen before chose; one
  // that wants another sets it when it wakes.
  Time::SetTargetFrameRate(kScreenFrameRate);
  if (!GameObject::FindByName("BackgroundMusic")) {
    BackgroundMusic::Build("Music/Menu", kMenuMusicVolume);
    Setting::ApplyStored();  // the first screen of the process: the player's volumes
  }
  // Each screen brings its aspect holder; the first one stays for the whole run.
  GameObject::Create("AspectRatio")->AddComponent<CameraAspectRatioKeeper>();
  if (!GameObject::FindByName("LocalizeGlobalParameters"))
    GameObject::Create("LocalizeGlobalParameters")->AddComponent<LocalizeGlobalParameters>();
  if (!GameObject::FindByName("Framerate")) {
    GameObject* fr = GameObject::Create("Framerate");
    fr->SetSurviveScreens(true);
    fr->AddComponent<Framerate>();
  }
  if (!GameObject::FindByName("SaveFailureNotice")) {
    GameObject* notice = GameObject::Create("SaveFailureNotice");
    notice->SetSurviveScreens(true);
    notice->AddComponent<SaveFailureNotice>();
  }
}

namespace {

GameObject* MakePlayer(float x) {
  GameObject* p = GameObject::Create("Player");
  p->SetTag("Player");
  p->SetLayer(ProjectLayers::kPlayer);
  p->transform().SetPosition(Vec3{x, StreetScene::kGroundY - 1.0f, 0});
  p->AddComponent<SortingGroup>()->sortingOrder = 50;
  auto* rb = p->AddComponent<Rigidbody>();
  rb->SetBodyType(BodyType::Kinematic);
  auto* area = p->AddComponent<BoxCollider>();  // what zombies touch and bite
  area->SetSize({0.5f, 1.8f});
  area->SetOffset({0, 0.9f});
  area->SetTrigger(true);
  auto* voice = p->AddComponent<AudioSource>();
  voice->playOnAwake = false;
  // A child object, so that its layer and its overlaps stay apart from those of the body's box.
  GameObject* sensor = GameObject::Create("GroundSensor", p);
  sensor->SetLayer(ProjectLayers::kPlayerParts);
  auto* feet = sensor->AddComponent<BoxCollider>();
  feet->SetSize({0.4f, 0.1f});
  feet->SetTrigger(true);
  sensor->AddComponent<PlayerGroundCollider>();
  Player* player = p->AddComponent<Player>();
  player->controllable = true;
  player->rb = Ref<Rigidbody>(rb);
  player->audioSource = Ref<AudioSource>(voice);
  // Takes whatever clips the library lists under this name; an empty listing adds no hurt sounds.
  for (const std::string& clip : AudioLibrary::Names("Player/Hurt"))
    player->hurtAudios.push_back(AudioLibrary::Get(clip));
  player->puchAudios = {AudioLibrary::Get("Impacts/Punch"), AudioLibrary::Get("Player/Kick")};
  p->AddComponent<KeyboardHandler>();
  p->AddComponent<GamepadHandler>();
  return p;
}

// The pause and game-over panels and the day's HUD.
struct HudWidgets {
  GameObject* canvas;
  GameObject* panels;  // the pause, help and game-over panels, on a canvas of their own
  GameObject* pause;
  GameObject* gameOver;
  GameObject* intro;
  GameObject* checkIntro;
  GameObject* progress;
  Text* dayText;
  Text* counter;
  Text* stats;
  Text* coins;
  Image* weaponIcon;
  Text* ammo;
  Text* weaponHint;
  Image* reload;
  // Null in the playground, where no health bar is built; GameHud then receives a Ref made from
  // null.
  Image* health;
  GameObject* retry;
  GameObject* watch;
};

HudWidgets BuildHud(bool playground) {
  HudWidgets h{};
  h.canvas = UiFactory::Canvas("HUD", 10);
  // The pad plays the street with its own buttons (the item bar too); only the panels take a focus.
  h.canvas->GetComponent<Canvas>()->focusNavigation = false;
  // Anchored to the corners, the HUD grows with the interface size until it would crowd a small view.
  h.canvas->GetComponent<Canvas>()->minimumSize = kHudMinimum;
  // The panels are laid out on the whole reference canvas: they stay whole at every interface size.
  h.panels = UiFactory::Canvas("HudPanels", 11);
  h.panels->GetComponent<Canvas>()->focusNavigation = false;
  h.dayText = UiFactory::Label(h.canvas, "DayText", "", 34, UiFactory::kAccent, TA::UpperLeft, TA::UpperLeft,
                               {24, 44}, {420, 48});
  if (!playground) h.dayText->gameObject()->AddComponent<LocalizedText>()->SetTerm("DayTitle");
  GameObject* deploy =
      UiFactory::Panel(h.canvas, "DeployButton", TA::UpperCenter, {0, 18}, {150, 46}, UiFactory::kPanel);
  // The rest's progress grows from the left edge (its right anchor moves).
  GameObject* fill = UiFactory::Cover(deploy, "Progress", Color{1, 0.7f, 0, 0.35f});
  fill->GetComponent<RectTransform>()->anchorMax = {0, 1};
  h.progress = fill;
  h.counter = UiFactory::Label(deploy, "Count", "1/3", 26, kWhite, TA::MiddleCenter, TA::MiddleCenter, {0, 0},
                               {150, 46});
  // Pressing it calls the next wave early (ignored while zombies of this wave live).
  deploy->AddComponent<Button>()->onClick.AddListener([] {
    if (CampaignGame::Find()) CampaignGame::Find()->NextWave();
  });
  // In the playground the same corner opens the sandbox's settings (its "Menu" key's panel).
  UiFactory::MakeButton(h.canvas, "PauseButton", playground ? "Settings" : "Pause", TA::UpperRight, {-20, 18},
                        {playground ? 160.0f : 120.0f, 46}, [] {
                          CampaignGame* game = CampaignGame::Find();
                          if (!game) return;
                          if (game->isPlayground && KeyboardHandler::openPlaygroundSettings) {
                            KeyboardHandler::openPlaygroundSettings();
                          } else {
                            game->Pause();
                          }
                        });

  // The weapon in hand, its rounds and the reload, at the foot of the street between the thumbs' controls.
  GameObject* weapon =
      UiFactory::Panel(h.canvas, "WeaponPanel", TA::LowerCenter, {0, -16}, {300, 66}, UiFactory::kPanel);
  weapon->GetComponent<Image>()->raycastTarget = false;
  GameObject* icon = UiFactory::Panel(weapon, "Icon", TA::MiddleLeft, {10, -2}, {130, 52}, Color::White);
  h.weaponIcon = icon->GetComponent<Image>();
  h.weaponIcon->preserveAspect = true;
  h.weaponIcon->raycastTarget = false;
  h.ammo = UiFactory::Label(weapon, "Ammo", "", 34, kWhite, TA::MiddleRight, TA::MiddleRight, {-14, -2},
                            {140, 50});
  h.ammo->bold = true;
  // Over the panel (clear of the health bar): how the gun in hand fires, or that it wants a reload.
  h.weaponHint = UiFactory::Label(weapon, "Hint", "", 18, UiFactory::kAccent, TA::MiddleCenter,
                                  TA::UpperCenter, {0, -48}, {640, 26});
  h.weaponHint->bold = true;
  h.weaponHint->raycastTarget = false;
  GameObject* reload =
      UiFactory::Panel(weapon, "Reload", TA::LowerCenter, {0, 0}, {300, 6}, UiFactory::kAccent);
  h.reload = reload->GetComponent<Image>();
  h.reload->raycastTarget = false;
  if (!playground) {
    // The day's health: a red bar over the weapon panel.
    GameObject* bar =
        UiFactory::Panel(h.canvas, "HealthBar", TA::LowerCenter, {0, -90}, {300, 12}, Color{0, 0, 0, 0.6f});
    bar->GetComponent<Image>()->raycastTarget = false;
    GameObject* fill =
        UiFactory::Panel(bar, "Fill", TA::MiddleLeft, {0, 0}, {300, 12}, Color{0.85f, 0.12f, 0.1f, 1});
    h.health = fill->GetComponent<Image>();
    h.health->raycastTarget = false;
  }

  // Banners the screen's animation shows at the start, at each wave and in each rest, below the item bar.
  struct Banner {
    const char* name;
    const char* term;
    Color color;
  };
  for (Banner b : {Banner{"StartBanner", playground ? "BannerPlayground" : "BannerStart", UiFactory::kAccent},
                   Banner{"WaveBanner", "BannerWave", Color{0.9f, 0.25f, 0.2f, 1}},
                   Banner{"RestBanner", "BannerRest", Color{0.55f, 0.85f, 0.55f, 1}}}) {
    Text* t = UiFactory::Label(h.canvas, b.name, "", 54, b.color, TA::MiddleCenter, TA::UpperCenter, {0, 210},
                               {kHudMinimum.x - 40, 80}, b.term);
    t->bold = true;
    t->gameObject()->SetActive(false);
  }

  h.pause = UiFactory::Cover(h.panels, "PauseCanvas", Color{0, 0, 0, 0.6f});
  // Opaque, so a day banner playing behind does not show through the buttons.
  GameObject* box = UiFactory::Panel(h.pause, "Box", TA::MiddleCenter, {0, 0}, {420, 400},
                                     Color{UiFactory::kPanel.r, UiFactory::kPanel.g, UiFactory::kPanel.b, 1});
  UiFactory::Label(box, "Title", "", 40, kWhite, TA::MiddleCenter, TA::UpperCenter, {0, 20}, {400, 50},
                   "Paused");
  UiFactory::MakeButton(box, "Resume", "Resume", TA::UpperCenter, {0, 90}, {300, 56}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->Resume();
  })->startFocus = true;
  UiFactory::MakeButton(box, "Help", "Help", TA::UpperCenter, {0, 160}, {300, 56}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->ShowIntro();
  });
  UiFactory::MakeButton(box, "Settings", "Settings", TA::UpperCenter, {0, 230}, {300, 56},
                        [] { SettingsPanel::Open(); });
  UiFactory::MakeButton(box, "MainMenu", "MainMenu", TA::UpperCenter, {0, 300}, {300, 56}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->GoToMainMenu();
  });
  auto* pauseModal = h.pause->AddComponent<ModalPanel>();
  pauseModal->dim = Color{0, 0, 0, 0};  // the panel is a shade of its own
  pauseModal->onCancel = [] {
    if (CampaignGame::Find()) CampaignGame::Find()->Resume();
  };
  h.pause->SetActive(false);

  h.intro = UiFactory::Cover(h.panels, "IntroCanvas", Color{0, 0, 0, 0.75f});
  // On a box of its own, so the banners of the street do not show through the words.
  GameObject* introBox = UiFactory::Panel(h.intro, "Box", TA::MiddleCenter, {0, -10}, {960, 400},
                                          Color{0.05f, 0.06f, 0.09f, 0.97f});
  // The help describes the controls of the device in the player's hands.
  Text* help = UiFactory::Label(introBox, "Text", "", 23, kWhite, TA::UpperLeft, TA::UpperCenter, {0, 30},
                                {880, 360}, "HowToPlayText");
  DeviceTerm::Add(help->gameObject(), "HowToPlayText");
  UiFactory::MakeButton(introBox, "Close", "Close", TA::LowerCenter, {0, -24}, {240, 56}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->CloseIntro();
  });
  auto* introModal = h.intro->AddComponent<ModalPanel>();
  introModal->dim = Color{0, 0, 0, 0};
  introModal->onCancel = [] {
    if (CampaignGame::Find()) CampaignGame::Find()->CloseIntro();
  };
  h.intro->SetActive(false);

  // Offered once, until the player has opened the help.
  h.checkIntro = UiFactory::Panel(h.panels, "CheckIntroCanvas", TA::MiddleCenter, {0, 120}, {720, 80},
                                  UiFactory::kSolidPanel);
  UiFactory::Label(h.checkIntro, "Text", "", 24, kWhite, TA::MiddleLeft, TA::MiddleLeft, {20, 0}, {420, 70},
                   "NeedHelp");
  UiFactory::MakeButton(h.checkIntro, "Show", "Help", TA::MiddleRight, {-130, 0}, {150, 48}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->ShowIntro();
  })->startFocus = true;
  Ref<GameObject> check(h.checkIntro);
  UiFactory::MakeButton(h.checkIntro, "No", "NoThanks", TA::MiddleRight, {-12, 0}, {110, 48}, [check] {
    if (check) check->SetActive(false);
  });
  h.checkIntro->AddComponent<ModalPanel>()->onCancel = [check] {
    if (check) check->SetActive(false);
  };
  h.checkIntro->SetActive(false);

  h.gameOver = UiFactory::Cover(h.panels, "GameOverCanvas", Color{0.1f, 0, 0, 0.72f});
  UiFactory::Label(h.gameOver, "Title", "", 64, Color{0.9f, 0.2f, 0.15f, 1}, TA::MiddleCenter,
                   TA::UpperCenter, {0, 60}, {900, 80}, "GameOver");
  GameObject* layout = GameObject::Create("Layout", h.gameOver);
  layout->AddComponent<RectTransform>()->Stretch();
  h.stats = UiFactory::Label(layout, "Stats", "", 26, kWhite, TA::UpperLeft, TA::MiddleCenter, {-160, -10},
                             {520, 300});
  GameObject* rowHead = GameObject::Create("RowHead", h.gameOver);
  rowHead->AddComponent<RectTransform>()->Place(TA::MiddleRight, {-60, -150}, {360, 40});
  UiFactory::Label(rowHead, "Ranking", "", 24, UiFactory::kAccent, TA::MiddleLeft, TA::MiddleCenter, {0, 0},
                   {360, 40}, "RankingTitle");
  // The best runs on this machine, under their heading; loads when the panel first shows.
  BetweenDaysScreens::BuildRankingView(h.gameOver, 340, 20, 520, 300, "");
  h.retry = UiFactory::MakeButton(
                layout, "RetryButton", "", TA::LowerCenter, {-300, -60}, {280, 60},
                [] {
                  if (CampaignGame::Find()) CampaignGame::Find()->TryAgainByGold();
                },
                UiFactory::kDanger)
                ->gameObject();
  h.watch =
      UiFactory::MakeButton(layout, "WatchButton", "WatchVideoGold", TA::LowerCenter, {0, -60}, {280, 60},
                            [] {
                              if (CampaignGame* g = CampaignGame::Find())
                                if (auto* rewards = g->gameObject()->GetComponent<GameRewards>())
                                  rewards->WatchVidoGold();
                            })
          ->gameObject();
  UiFactory::MakeButton(layout, "NewGame", "NewGame", TA::LowerCenter, {300, -60}, {280, 60}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->NewGame();
  });
  UiFactory::MakeButton(h.gameOver, "MainMenu", "MainMenu", TA::LowerCenter, {0, -140}, {240, 50}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->GoToMainMenu();
  });
  GameObject* clone = GameObject::Create("Clone", h.gameOver);
  clone->AddComponent<RectTransform>()->Stretch();
  UiFactory::MakeButton(clone, "UseClone", "UseClone", TA::LowerCenter, {0, -60}, {320, 60}, [] {
    if (CampaignGame::Find()) CampaignGame::Find()->TryAgainByClone();
  });
  clone->SetActive(false);
  // Below the HUD's pause button, which the panel covers.
  h.coins = UiFactory::Label(h.gameOver, "Coins", "0", 28, UiFactory::kAccent, TA::UpperRight, TA::UpperRight,
                             {-30, 80}, {200, 40});
  h.gameOver->AddComponent<ModalPanel>()->dim = Color{0, 0, 0, 0};  // no way back but its buttons
  h.gameOver->SetActive(false);
  return h;
}

void BuildGameScreen(bool playground) {
  GameScreens::CommonObjects();
  StreetScene::Built street = StreetScene::Build(-30, 320, true);
  GameObject* player = MakePlayer(0);
  TouchControls::Build(player->GetComponent<Player>(), playground);
  auto* follow = street.camera->AddComponent<SmoothFollow>();
  follow->targetTransform = Ref<GameObject>(player);
  follow->offsetX = 3.5f;  // the player stands left of centre, facing the horde
  follow->offsetY = StreetScene::kCameraY - player->transform().position().y;
  DayMusic::Build("Music/Game", kDayMusicVolume);
  HudWidgets hud = BuildHud(playground);
  GameObject* gameObject = GameObject::Create("Game");
  gameObject->SetActive(false);  // wired first, then woken
  hud.canvas->SetParent(gameObject, false);
  hud.panels->SetParent(gameObject, false);
  auto* animator = gameObject->AddComponent<Animator>();
  animator->SetController(AnimatorController::Get("game_screen"));
  auto* sounds = gameObject->AddComponent<AudioSource>();
  sounds->playOnAwake = false;
  auto* game = gameObject->AddComponent<CampaignGame>();
  if (!playground) gameObject->AddComponent<Add30AD>();  // an interstitial every half minute of a day
  game->animator = Ref<Animator>(animator);
  game->audioSource = Ref<AudioSource>(sounds);
  game->isPlayground = playground;
  game->devKeys = GameScreens::devKeys;
  game->player = Ref<Player>(player->GetComponent<Player>());
  player->GetComponent<Player>()->campaignGame = Ref<CampaignGame>(game);
  game->camFollower = Ref<SmoothFollow>(follow);
  game->pauseCanvas = Ref<GameObject>(hud.pause);
  game->gameOverCanvas = Ref<GameObject>(hud.gameOver);
  game->introCanvas = Ref<GameObject>(hud.intro);
  game->checkIntroCanvas = Ref<GameObject>(hud.checkIntro);
  auto* bar = gameObject->AddComponent<ItemBar>();
  bar->controller = Ref<CampaignGame>(game);
  game->itemBar = Ref<ItemBar>(bar);
  bar->BuildHud(hud.canvas);
  gameObject->AddComponent<ItemBarPad>()->bar = Ref<ItemBar>(bar);
  if (!playground) bar->smartwatch = Ref<GameObject>(Smartwatch::Build(hud.canvas)->gameObject());
  // A wild hen waits off the street in a campaign day; a wave start may bring her along.
  if (!playground) Templates::Instantiate("Pets/WildChicken", Vec3{-30, -1.2f, 0});
  const bool story = !playground && Story::ShouldPlay();
  if (story) StoryScene::Build(*game, hud.canvas);
  if (!playground && !story && Prefs::Global().GetInt("IntroShown", 0) == 0) {
    // The designer's rule: while the help was never opened, offer it.
    GameObject* rules = GameObject::Create("IntroRule");
    rules->SetActive(false);
    auto* event = rules->AddComponent<PlayerPrefsIntEvent>();
    PlayerPrefsIntEvent::Unit unit;
    unit.playerPrefsName = "IntroShown";
    unit.valueCondition = 0;
    Ref<GameObject> check(hud.checkIntro);
    unit.callback.Add([check] {
      if (check) check->SetActive(true);
    });
    event->units.push_back(std::move(unit));
    rules->SetActive(true);
  }
  auto* view = gameObject->AddComponent<GameHud>();
  view->dayText = Ref<Text>(hud.dayText);
  view->deployButtonCount = Ref<Text>(hud.counter);
  view->deployButtonProgressRect = Ref<GameObject>(hud.progress);
  view->statsText = Ref<Text>(hud.stats);
  view->coinAmount = Ref<Text>(hud.coins);
  view->weaponIcon = Ref<Image>(hud.weaponIcon);
  view->ammoText = Ref<Text>(hud.ammo);
  view->weaponHint = Ref<Text>(hud.weaponHint);
  view->reloadFill = Ref<Image>(hud.reload);
  view->healthFill = Ref<Image>(hud.health);
  game->hud = Ref<GameHud>(view);
  gameObject->AddComponent<GameRewards>();
  game->retryButton = Ref<GameObject>(hud.retry);
  game->watchButton = Ref<GameObject>(hud.watch);
  game->zombiePreWaveByDay = Curve::Linear(0, 3, 40, 14);
  game->restTimePreWave = 5;
  game->zombieDeployDistance = 9;
  auto* style = gameObject->AddComponent<EnvironmentStyle>();
  style->envSky = Ref<GameObject>(street.sky);
  for (GameObject* fog : street.fogs) style->envFogs.emplace_back(fog);
  style->envMaterial = street.material;
  style->envSkyColor = Gradient::TwoColors(Color::FromHex("#C9D6FF"), Color::FromHex("#FF9C8A"));
  // The street's own colours by day one, a blood-red moonlight later on.
  style->envLightColor = Gradient::TwoColors(Color::White, Color::FromHex("#FFB8A6"));
  style->envFogColor = Gradient::TwoColors(Color{0.55f, 0.62f, 0.8f, 0.55f}, Color{0.7f, 0.35f, 0.35f, 0.6f});
  game->environment = Ref<EnvironmentStyle>(style);
  gameObject->SetActive(true);
  // After the controller, so the panel's start-up finds the game set up.
  if (playground) PlaygroundPanel::Build(*game);
}

void BuildMainScreen() {
  GameScreens::CommonObjects();
  StreetScene::Built street = StreetScene::Build(-20, 20, false);
  (void)street;
  GameObject* menuObject = GameObject::Create("Menu");
  menuObject->SetActive(false);
  // The left edge: walkers that reach it leave the scenery.
  menuObject->transform().SetPosition(Vec3{-13, -2, 0});
  auto* edgeBody = menuObject->AddComponent<Rigidbody>();
  edgeBody->SetBodyType(BodyType::Static);
  auto* edge = menuObject->AddComponent<BoxCollider>();
  edge->SetSize({1, 12});
  edge->SetTrigger(true);
  auto* menu = menuObject->AddComponent<MainMenu>();
  menuObject->AddComponent<AddADManager>();  // the advert object, once per process
  GameObject* canvas = UiFactory::Canvas("MenuCanvas", 5);
  UiFactory::Label(canvas, "Title", "DEAD LANES", 96, Color::FromHex("#D8E1F2"), TA::MiddleLeft,
                   TA::UpperLeft, {70, 70}, {900, 120});
  UiFactory::Label(canvas, "Tagline", "", 26, UiFactory::kAccent, TA::MiddleLeft, TA::UpperLeft, {76, 180},
                   {900, 40}, "Tagline");
  GameObject* buttons = GameObject::Create("MenuView", canvas);
  buttons->AddComponent<RectTransform>()->Stretch();
  Ref<MainMenu> m(menu);
  Button* contButton = UiFactory::MakeButton(
      buttons, "Continue", "Continue", TA::UpperLeft, {70, 260}, {320, 60},
      [m] {
        if (m) m->ContinueCampaign();
      },
      UiFactory::kDanger);
  GameObject* cont = contButton->gameObject();
  // The keys' focus starts on Continue, or on New campaign while there is nothing to continue.
  contButton->startFocus = true;
  UiFactory::MakeButton(buttons, "NewCampaign", "NewCampaign", TA::UpperLeft, {70, 334}, {320, 60}, [m] {
    if (m) m->NewCampaign();
  })->startFocus = true;
  UiFactory::MakeButton(buttons, "Playground", "Playground", TA::UpperLeft, {70, 408}, {320, 60}, [m] {
    if (m) m->Playground();
  });
  UiFactory::MakeButton(buttons, "Naming", "ChangeName", TA::UpperLeft, {70, 482}, {320, 60}, [m] {
    if (m) m->Naming();
  });
  UiFactory::MakeButton(buttons, "Settings", "Settings", TA::UpperLeft, {70, 556}, {320, 60},
                        [] { SettingsPanel::Open(); });
  GameObject* quit = UiFactory::MakeButton(buttons, "Quit", "Quit", TA::UpperLeft, {70, 630}, {320, 60}, [m] {
                       if (m) m->QuitGame();
                     })->gameObject();
  // A game can be quit only where the platform lets it close itself (desktop builds).
  quit->SetActive(false);
  Ref<GameObject> quitRef(quit);
  GameObject* platform = GameObject::Create("QuitOnDesktop");
  platform->SetActive(false);
  auto* handler = platform->AddComponent<BuildPlatformHandler>();
  handler->target = static_cast<int>(Platform::Standalone) | static_cast<int>(Platform::Editor);
  handler->callback.Add([quitRef] {
    if (quitRef) quitRef->SetActive(true);
  });
  platform->SetActive(true);
  // In a browser the page can fill the screen instead (it needs the player's tap to).
  GameObject* fullscreen =
      UiFactory::MakeButton(buttons, "Fullscreen", "SettingsFullscreen", TA::UpperLeft, {70, 630}, {320, 60},
                            [] {
                              if (DisplaySettings::hasWindow())
                                DisplaySettings::setFullscreen(!DisplaySettings::fullscreen());
                            })
          ->gameObject();
  fullscreen->SetActive(false);
  Ref<GameObject> fullscreenRef(fullscreen);
  GameObject* web = GameObject::Create("FullscreenOnWeb");
  web->SetActive(false);
  auto* webHandler = web->AddComponent<BuildPlatformHandler>();
  webHandler->target = static_cast<int>(Platform::WebGL);
  webHandler->callback.Add([fullscreenRef] {
    if (fullscreenRef && DisplaySettings::hasWindow()) fullscreenRef->SetActive(true);
  });
  web->SetActive(true);
  // The outside links, right to left; one whose address the packager did not configure is not shown.
  float linkX = -30;
  if (!Config::urlHowToPlay().empty()) {
    UiFactory::MakeButton(buttons, "HowToPlay", "HowToPlay", TA::LowerRight, {linkX, -30}, {220, 48}, [m] {
      if (m) m->HowToPlay();
    });
    linkX -= 240;
  }
  if (!Config::urlDiscord().empty()) {
    UiFactory::MakeButton(buttons, "Discord", "PlayerChat", TA::LowerRight, {linkX, -30}, {220, 48}, [m] {
      if (m) m->Discord();
    });
  }
  Text* name = UiFactory::Label(canvas, "PlayerName", "", 26, Color::White, TA::MiddleRight, TA::UpperRight,
                                {-30, 24}, {500, 40});
  Text* version = UiFactory::Label(canvas, "Version", "", 18, Color{1, 1, 1, 0.5f}, TA::LowerLeft,
                                   TA::LowerLeft, {20, -12}, {300, 30});
  // Naming panel.
  GameObject* naming =
      UiFactory::Panel(canvas, "NamingView", TA::MiddleCenter, {0, 0}, {560, 280}, UiFactory::kPanel);
  UiFactory::Label(naming, "Title", "", 32, Color::White, TA::MiddleCenter, TA::UpperCenter, {0, 20},
                   {520, 44}, "EnterName");
  GameObject* field =
      UiFactory::Panel(naming, "Input", TA::UpperCenter, {0, 90}, {440, 60}, Color{0, 0, 0, 0.6f});
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = 16;
  input->textComponent = Ref<Text>(UiFactory::Label(field, "Text", "", 30, Color::White, TA::MiddleLeft,
                                                    TA::MiddleCenter, {0, 0}, {420, 56}));
  input->placeholder =
      Ref<Text>(UiFactory::Label(field, "Placeholder", "", 30, Color{1, 1, 1, 0.4f}, TA::MiddleLeft,
                                 TA::MiddleCenter, {0, 0}, {420, 56}, "NamePlaceholder"));
  // The focus starts in the field, which takes the typing at once; Enter there is OK.
  input->startFocus = true;
  input->onSubmit.AddListener([m](const std::string&) {
    if (m) m->ChangeName();
  });
  UiFactory::MakeButton(naming, "OK", "OK", TA::LowerCenter, {-120, -24}, {200, 56}, [m] {
    if (m) m->ChangeName();
  });
  UiFactory::MakeButton(naming, "Cancel", "Cancel", TA::LowerCenter, {120, -24}, {200, 56}, [m] {
    if (m) m->CancelNaming();
  });
  naming->GetComponent<Image>()->color = UiFactory::kSolidPanel;
  naming->AddComponent<ModalPanel>()->onCancel = [m] {
    if (m) m->CancelNaming();
  };
  // Confirmation panel.
  GameObject* confirm = UiFactory::Panel(canvas, "ConfirmNewCampaign", TA::MiddleCenter, {0, 0}, {620, 300},
                                         UiFactory::kSolidPanel);
  // Localised live; the menu fills in the day that would be lost.
  UiFactory::Label(confirm, "Text", "", 28, Color::White, TA::MiddleCenter, TA::UpperCenter, {0, 30},
                   {560, 140}, "ConfirmNewCampaign");
  UiFactory::MakeButton(
      confirm, "Yes", "Yes", TA::LowerCenter, {-140, -30}, {220, 56},
      [m] {
        if (m) m->NewCampaignConfirmed();
      },
      UiFactory::kDanger);
  Ref<GameObject> confirmRef(confirm);
  // The focus starts on the answer that loses nothing.
  UiFactory::MakeButton(confirm, "No", "No", TA::LowerCenter, {140, -30}, {220, 56}, [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  })->startFocus = true;
  confirm->AddComponent<ModalPanel>()->onCancel = [confirmRef] {
    if (confirmRef) confirmRef->SetActive(false);
  };
  confirm->SetActive(false);

  menu->continueView = Ref<GameObject>(cont);
  menu->menuView = Ref<GameObject>(buttons);
  menu->namingView = Ref<GameObject>(naming);
  menu->confirmNewCampaignView = Ref<GameObject>(confirm);
  menu->namingInput = Ref<InputField>(input);
  menu->nameText = Ref<Text>(name);
  menu->versionText = Ref<Text>(version);
  auto* src = menuObject->AddComponent<AudioSource>();
  src->playOnAwake = false;
  menu->audioSource = Ref<AudioSource>(src);
  // Walkers in the scenery, heading left.
  for (int i = 0; i < 4; ++i) {
    GameObject* z =
        Templates::Instantiate("Zombies/ZombieWalking", Vec3{4.0f + i * 3.3f, -1.6f - 0.45f * i, 0});
    if (z)
      if (auto* zombie = z->GetComponent<Zombie>()) menu->zombies.emplace_back(zombie);
  }
  menuObject->SetActive(true);
}

}  // namespace

void GameScreens::OnFocusLost() {
  // Only a running fight pauses: not a lost one, and not under a panel that is already open.
  CampaignGame* game = CampaignGame::Find();
  // Each test guards the next read, so a screen without a game, or a game without a player, gives
  // false instead of a null access. The line below must still test the game itself.
  const bool dead = game && game->player && game->player->isDead;
  if (game && !game->isPaused() && !game->finished && !dead && !UiSystem::ModalOpen()) game->Pause();
}

void GameScreens::RegisterGame() {
  Localization::Global().LoadFolder(Assets::Path("loc"));
  GameLanguage::ApplyAtStart();
  TouchControls::lastInputWasTouch = false;
  LastInput::Reset();
  // "{KEY_Reload}" and the like: the keys as the player has bound them (the help text, the
  // reload hint).
  Localization::Global().SetParameterProvider("KeyBindings", [](std::string_view name, std::string& out) {
    if (name.substr(0, 4) != "KEY_") return false;
    const KeyBindings::Map keys = KeyBindings::Load();
    auto it = keys.find(name.substr(4));
    if (it == keys.end()) return false;
    out = std::string(KeyName(it->second));
    return true;
  });
  static PanelAdHost adverts;
  OpenAD::SetHost(&adverts);
  ProjectLayers::Install();
  StandardSounds::RegisterAll();
  RewardPanels::Register();
  ItemCatalogue::Register();
  StreetScene::RegisterTemplates();
  ZombieKinds::Register();
  PetTemplates::Register();
  ToolTemplates::Register();
  // Guns look up the launchers' shells and the flame among the tools' templates.
  WeaponTemplates::Register();
  PlayerArt::Register();
  PlayerSuits::Register();
  Screens& screens = Screens::Current();
  screens.Register("Main", 0, BuildMainScreen);
  screens.Register("CampaignGame", 1, [] { BuildGameScreen(false); });
  screens.Register("PlaygroundGame", 2, [] { BuildGameScreen(true); });
  BetweenDaysScreens::Register(screens);
  screens.onLoaded = [previous = screens.onLoaded](const std::string& name) {
    if (previous) previous(name);
    GameEvents::Emit("screenLoaded", {{"name", name}});
  };
}
