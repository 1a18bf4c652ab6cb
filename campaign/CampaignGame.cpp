#include "campaign/CampaignGame.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "bodies/Body.h"
#include "campaign/EnvironmentStyle.h"
#include "campaign/GameHud.h"
#include "campaign/ItemBar.h"
#include "campaign/Ranking.h"
#include "campaign/Story.h"
#include "campaign/WaveRules.h"
#include "creatures/Zombie.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Analytics.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Prefs.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyboardHandler.h"
#include "player/Player.h"
#include "player/PlayerBody.h"
#include "state/DO.h"
#include "state/GameEvents.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "state/LocalRanking.h"
#include "state/SaveLoad.h"
#include "tools/Tool.h"
#include "world/BackgroundMusic.h"
#include "world/Ground.h"
#include "world/OpenAD.h"
#include "world/SmoothFollow.h"
#include "world/SwapPool.h"

using namespace engine;

namespace {
constexpr float kFadeSpeed = 5;
constexpr double kDayBannerSeconds = 2.8;  // how long "GameStart" shows the day's banner
const Color kFadeBlack{0, 0, 0, 1};
constexpr float kBubbleMargin = 8;  // canvas units between a story bubble and the edges it keeps clear of

// Accepts null, so optional canvases and buttons can be passed straight from their refs.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// Each Ref field that CampaignGame itself declares has a line here; a field added to the class
// needs one too.
void CampaignGame::RemapRefs(const CloneMap& map) {
  map.Remap(player);
  map.Remap(camFollower);
  map.Remap(introCanvas);
  map.Remap(checkIntroCanvas);
  map.Remap(gameOverCanvas);
  map.Remap(pauseCanvas);
  map.Remap(animator);
  map.Remap(audioSource);
  map.Remap(hud);
  map.Remap(environment);
  map.Remap(itemBar);
  map.Remap(storyDialogueList);
  map.Remap(dialogueButton);
  map.Remap(retryButton);
  map.Remap(watchButton);
}

CampaignGame* CampaignGame::Find() {
  // The cast gives null both when no context is registered and when the context is of another
  // class.
  return dynamic_cast<CampaignGame*>(GameContext::Find());
}

// When created, in the order the game relies on.
void CampaignGame::Awake() {
  World::Current().AddService(this);
  Time::SetTargetFrameRate(60);
  if (!isPlayground) {
    if (EnvironmentStyle* style = environment.get()) style->Apply(DO::Campaign().day);
    // Only a campaign supplies the day; in the playground the field keeps the value it already
    // had.
    day = DO::Campaign().day;
  }
  // The zero point for both the day banner's time window and the play time that Finish adds to the
  // campaign.
  startTime = Time::time();
  exited = false;
  zombieKillCount = 0;
  dayIncome = 0;
  if (isPlayground)
    if (GameHud* h = hud.get()) h->SetDayText("Playground");
  // Every day and the playground open on their banner, or the first day on its story.
  PlayState(playStory ? "Story" : "GameStart");
  if (isPlayground) restTimePreWave = static_cast<float>(DO::Playground().waveInterval);
  zombies.clear();
}

void CampaignGame::OnDestroy() {}

// When first active.
void CampaignGame::Start() {
  CampaignModel& campaign = DO::Campaign();
  PlayerModel& profile = DO::Player();
  if (profile.reachedDay < campaign.day) profile.reachedDay = campaign.day;
  DO::SavePlayer();
  if (isPlayground) {
    Analytics::Event("PlaygroundGameStart", {{"player_id", profile.playerGuid}});
  } else {
    Analytics::Event(
        "CampaignGameStart",
        {{"player_id", profile.playerGuid}, {"campaign_id", campaign.campaignGuid}, {"day", day}});
  }
  restTimePreWave = WaveRules::StartRest(restTimePreWave, campaign.day);
  nextWaveTime = Time::time() + restTimePreWave + 2;
  if (!isPlayground) zombieSeed = BuildZombieSeed(day);
  if (isPlayground && zombieSeed.empty()) zombieSeed = BuildPlaygroundSeed(DO::Playground().zombiesWeight);
  SwapPool::Clear();
  if (GameObject* music = GameObject::FindByName("BackgroundMusic"))
    if (auto* bm = music->GetComponent<BackgroundMusic>()) bm->active = false;
  waveTotal = WaveRules::WavesForDay(day, maxWave);
  if (!isPlayground)
    minZombiePreWave = static_cast<int>(std::ceil(zombiePreWaveByDay.Evaluate(float(day - 1))));
  ItemCache::LoadItemCache();
  if (ItemBar* bar = Bar()) bar->SetUp();
  // A new player's first wave waits until the offer of help is answered (FixedUpdate).
  if (!isPlayground && campaign.day <= 1 && !IntroOffered() && !playStory) NextWave();
  SetDeployCounter(1);
}

// Weights are expressed by repetition: a kind is listed as many times as its weight, so an even
// pick from the list gives weighted odds. Weights of 3 and 1 make four entries and odds of three
// to one.
std::vector<std::string> CampaignGame::BuildZombieSeed(int day) {
  std::vector<std::string> seed;
  for (const std::string& path : Templates::ListFolder("Zombies/")) {
    const GameObject* t = Templates::Get(path);
    const Zombie* z = t ? t->GetComponent<Zombie>() : nullptr;
    if (!z) continue;
    // Halves go to the even neighbour, so 2.5 gives 2 and 0.5 gives 0. A kind whose weight is zero
    // or negative on this day adds no entry and cannot appear.
    int weight = RoundHalfToEven(z->deployPriority.Evaluate(static_cast<float>(day)));
    for (int i = 0; i < weight; ++i) seed.push_back(path);
  }
  return seed;
}

std::vector<std::string> CampaignGame::BuildPlaygroundSeed(const std::vector<std::string>& weights) {
  std::vector<std::string> seed;
  for (const std::string& entry : weights) {
    size_t comma = entry.find(',');
    // Without a comma substr takes the whole entry, which the check below then rejects.
    std::string kind = entry.substr(0, comma);
    int weight = 0;
    if (comma != std::string::npos) {
      const char* first = entry.c_str() + comma + 1;
      auto [end, ec] = std::from_chars(first, entry.c_str() + entry.size(), weight);
      // The number must run to the very end of the entry. "3x" parses as 3 but stops early, and an
      // empty or overflowing number sets ec; -1 marks these cases for rejection.
      if (ec != std::errc() || end != entry.c_str() + entry.size()) weight = -1;
    }
    const std::string path = "Zombies/" + kind;
    // A weight of 0 passes this check: the kind is accepted, adds no entries and is not logged.
    if (comma == std::string::npos || weight < 0 || !Templates::Has(path)) {
      Log::Info("playground zombie mix: \"" + Excerpt(entry) +
                "\" is not a known kind with a weight; skipped");
      continue;
    }
    // The cap keeps one huge weight from swelling the pool: 5000 counts as 1000.
    for (int i = 0; i < weight && i < 1000; ++i) seed.push_back(path);
  }
  return seed;
}

void CampaignGame::NextWave() {
  // Refuses to start while a deployed zombie is still alive. The test is against zombieCount, not
  // zombieTotal, so zombies planned but not yet deployed do not block an early call; the new wave
  // is added on top of them.
  if (zombieKillCount < zombieCount) return;
  ++waveCount;
  const int w = waveCount;
  if (isPlayground) {
    zombieTotal += DO::Playground().totalZombiePreWave;
  } else {
    zombieTotal = WaveRules::TotalAfterWave(zombieTotal, w, day, minZombiePreWave, waveTotal);
  }
  isWaveCleared = false;
  // The first wave of a day that starts fighting at once leaves the day's banner up.
  const bool dayBannerUp = w == 1 && Time::time() - startTime < kDayBannerSeconds;
  if (zombieKillCount < zombieTotal && !dayBannerUp) PlayState("WaveStart");
  onWaveStart.Invoke();
  // DeployZombie measures the wave's first two seconds from here.
  waveStartTime = Time::time();
  GameEvents::Emit("waveStarted", {{"wave", w},
                                   {"waveTotal", waveTotal},
                                   {"minZombiePreWave", minZombiePreWave},
                                   {"zombieTotal", zombieTotal}});
}

void CampaignGame::Income(int money) {
  // The story's fight is a prologue: the day starts afresh after it, so its kills pay nothing
  // and show no "+$" that the day's income would never hold.
  if (playStory) return;
  dayIncome = WaveRules::SaturatingAdd(dayIncome, money);
  if (GameHud* h = hud.get()) h->PopMoney(money);
}

void CampaignGame::FixedUpdate() {
  if (ItemBar* bar = Bar()) bar->FollowPlayer();
  if (storyState > 0) return;
  if (finished || !player || player->isDead) return;
  const double now = Time::time();
  // A new player's first day fights at once, so its first wave waits for the answer to
  // the offer of help. Every other wave keeps its time, the offer up or not.
  const bool firstWaveOfFirstDay = !isPlayground && day <= 1 && waveCount == 0;
  if (firstWaveOfFirstDay && IntroOffered()) {
    heldForIntro_ = true;
    nextWaveTime = now + restTimePreWave;  // the held wave is the answer's, not the clock's
    return;
  }
  if (heldForIntro_) {
    heldForIntro_ = false;
    if (firstWaveOfFirstDay) NextWave();
  }
  if (isPlayground || waveCount < waveTotal || zombieKillCount < zombieTotal) {
    if (now > nextWaveTime) NextWave();
  } else {
    finished = true;
    Invoke("Finish", 2.0f);
    return;
  }
  if (zombieTotal == zombieKillCount && !isWaveCleared) {
    waveClearTime = now;
    isWaveCleared = true;
    SetDeployCounter(waveCount + 1);
    // Before the first wave nothing has been cleared: the day's banner stays up.
    if (waveCount > 0) PlayState("WaveRest");
  }
  if (zombieTotal == zombieKillCount) {
    double span = nextWaveTime - waveClearTime;
    if (GameHud* h = hud.get())
      h->SetRestProgress(span > 0 ? static_cast<float>((now - waveClearTime) / span) : 1.0f);
  } else {
    nextWaveTime = now + WaveRules::FightRest(restTimePreWave);
  }
  if (zombieCount < zombieTotal) DeployZombie();
}

void CampaignGame::DeployZombie() {
  // The wave must never wait for zombies nobody can put into the world: with no
  // kind in the pool they leave the plan, and the wave ends with those killed.
  const auto dropUndeployable = [this](const std::string& why) {
    Log::Info("wave " + std::to_string(waveCount) + ": " + why + "; its " +
              std::to_string(zombieTotal - zombieCount) + " zombies still to come are dropped");
    zombieTotal = zombieCount;
  };
  if (zombieSeed.empty()) {
    dropUndeployable("no zombie kind can be deployed on day " + std::to_string(day));
    return;
  }
  // The sandbox has no live cap: its waves bound the street (the next comes once the last is killed).
  if (!isPlayground && static_cast<int>(zombies.size()) >= maxZombieInMap) return;
  GameObject* lane = Ground::RandomLane();
  if (!lane || !player) return;
  Random& rng = Random::Global();
  float x = player->transform().position().x;
  if (isPlayground) {
    x += rng.Range(zombieDeployDistance,
                   zombieDeployDistance + static_cast<float>(DO::Playground().zombieDistance));
  } else {
    x += zombieDeployDistance;
    if (Time::time() - waveStartTime < 2.0)
      x += static_cast<float>(rng.Range(0, 2 * static_cast<int>(zombies.size())));
  }
  const std::string& kind = rng.Pick(zombieSeed);
  GameObject* z = Templates::Instantiate(kind, Vec3{x, lane->transform().position().y, 0}, 0);
  if (!z) {
    dropUndeployable("the zombie kind " + kind + " cannot be made");
    return;
  }
  if (auto* zombie = z->GetComponent<Zombie>()) zombie->player = player;
  if (auto* body = z->GetComponentInChildren<Body>()) body->SetColliderLayer(lane->layer());
  ++zombieCount;
  int laneIndex = 0;
  for (size_t i = 0; i < Ground::groundColliders.size(); ++i)
    if (Ground::groundColliders[i].get() == lane) laneIndex = static_cast<int>(i) + 1;
  GameEvents::Emit("zombieDeployed",
                   {{"kind", StripClone(z->name())}, {"lane", laneIndex}, {"x", JsonFloat(x)}});
}

void CampaignGame::Update() {
  if (devKeys && Input::GetKeyDown(Key::P)) {
    // Developer key: money for trying the shop. Saturates instead of wrapping round.
    DO::Campaign().balance = WaveRules::SaturatingAdd(DO::Campaign().balance, 500000000);
    DO::Player().gold = WaveRules::SaturatingAdd(DO::Player().gold, 50000);
  }
  // Escape that closed an open panel (the pause panel resumes that way) is not the game's;
  // in the playground it is the "Menu" key of the keyboard handler, which opens the settings.
  const bool menuKeyOpensSettings = isPlayground && KeyboardHandler::openPlaygroundSettings;
  if (Input::GetKeyDown(Key::Escape) && !UiSystem::EscapeTaken() && !menuKeyOpensSettings && !finished &&
      !(player && player->isDead)) {
    // Has to come before the paused_ test: ShowIntro pauses the game too, so testing paused_ first
    // would resume it with the help panel still open.
    if (introCanvas && introCanvas->activeSelf()) {
      CloseIntro();  // the help panel closes first; the game goes on as it does from its button
    } else if (paused_) {
      Resume();
    } else if (!UiSystem::ModalOpen()) {
      Pause();
    }
  }
  float smooth = Time::smoothDeltaTime();
  // A smoothed delta of zero reports 60 instead of dividing by zero.
  framerate = smooth > 0 ? 1.0f / smooth : 60.0f;
}

void CampaignGame::Finish() {
  // A dead player's day never finishes: game over has already ended the run.
  if (isPlayground || gameOver_ || (player && player->isDead)) return;
  CampaignModel& c = DO::Campaign();
  if (c.suit == "HitmanSuit") c.balance = WaveRules::SaturatingAdd(c.balance, 500);
  const int raw = dayIncome;
  dayIncome = WaveRules::DayIncome(dayIncome, day, Random::Global());
  c.playerName = DO::Player().playerName;
  c.dayFinish = true;
  c.dayShoppingFinish = false;
  c.balance = WaveRules::SaturatingAdd(c.balance, dayIncome);
  c.killCount = WaveRules::SaturatingAdd(c.killCount, zombieKillCount);
  c.dayIncome = dayIncome;
  c.totalIncome = WaveRules::SaturatingAdd(c.totalIncome, dayIncome);
  c.playTime += static_cast<float>(Time::time() - startTime);
  c.dayIncomeRewarded = 0;
  c.dayShoppingItems.clear();
  GameEvents::Emit("dayFinished", {{"day", day}, {"rawIncome", raw}, {"income", dayIncome}});
  DO::SaveCampaign();
  Screens::Current().FadeTo(isSkipFinishScene ? "CampaignShop" : "CampaignFinish", kFadeBlack, kFadeSpeed);
}

std::string CampaignGame::StatsText(double now) const {
  const CampaignModel& c = DO::Campaign();
  // Time and kills of the running day join the campaign only in Finish, so both are added here for
  // display. With 100 seconds stored and 25 played today, the total of 125 reads "02:05".
  double total = static_cast<double>(c.playTime) + now - startTime;
  int minutes = static_cast<int>(std::floor(total / 60));
  int seconds = static_cast<int>(std::lround(std::fmod(total, 60.0)));
  Localization::Params p{
      {"TOTAL_DAY", FormatNumber(day, "n0")},
      {"TOTAL_KILL", FormatNumber(static_cast<double>(c.killCount) + zombieKillCount, "n0")},
      {"TOTAL_INCOME", FormatNumber(c.totalIncome, "n0")},
      {"GAME_TIME", FormatNumber(minutes, "00") + ":" + FormatNumber(seconds, "00")},
      {"PLAYER_SPEED", FloatText(c.playerSpeed)},
      {"PLAYER_STRENGTH", FloatText(c.playerStrength)},
      {"PLAYER_KICK_LEVEL", std::to_string(c.playerKickTotal)},
  };
  return Localization::Global().Localize("DeadStats", p);
}

void CampaignGame::Gameover() {
  if (isPlayground) return;
  // A death in the moments between the last kill and the day's end: game over wins.
  gameOver_ = true;
  CancelInvoke("Finish");
  CampaignModel& c = DO::Campaign();
  GameEvents::Emit("gameOver", {{"day", day}});
  if (c.goldUsed > 0 && gameOverCanvas) {
    if (GameObject* head = gameOverCanvas->Find("RowHead/Ranking")) {
      // The gold runs' title in the player's language, kept through a change of language.
      if (auto* loc = head->GetComponent<LocalizedText>())
        loc->SetTerm("RankingTitleGold");
      else if (auto* t = head->GetComponent<Text>())
        t->text = Localization::Global().Get("RankingTitleGold");
    }
    if (GameObject* view = gameOverCanvas->Find("RankingView"))
      if (auto* ranking = view->GetComponent<Ranking>()) ranking->type = "gold";
  }
  if (SmoothFollow* follow = camFollower.get()) follow->offsetX = 1;
  PlayState("GameOver");
  Show(gameOverCanvas.get(), true);
  const bool hasClone =
      std::find(c.availableItems.begin(), c.availableItems.end(), "Clone") != c.availableItems.end();
  if (hasClone) {
    if (gameOverCanvas) {
      Show(gameOverCanvas->Find("Layout"), false);
      Show(gameOverCanvas->Find("Clone"), true);
    }
    return;
  }
  if (GameHud* h = hud.get()) h->SetStats(StatsText(Time::time()));
  campaignDataCacheJson = DO::ToJson(c);
  if (day <= 1) {
    Show(retryButton.get(), false);
    Show(watchButton.get(), false);
    // Alone on its row, the new-game button takes the middle.
    if (GameObject* alone = gameOverCanvas ? gameOverCanvas->Find("Layout/NewGame") : nullptr)
      if (auto* rt = alone->GetComponent<RectTransform>()) rt->anchoredPosition.x = 0;
  } else {
    retryGold = WaveRules::RetryGold(day);
    if (retryButton && !retryButton->children().empty())
      if (auto* t = retryButton->children()[0]->GetComponent<Text>())
        t->text = Localization::Global().Localize("Retry", {{"GOLD", FormatNumber(retryGold, "n0")}});
  }
  LocalRanking::Record(c);  // the run is over: it joins the ranking kept on this machine
  DO::NewCampaign();
  Analytics::Event("CampaignGameOver", {{"player_id", DO::Player().playerGuid},
                                        {"campaign_id", DO::Campaign().campaignGuid},
                                        {"day", DO::Campaign().day}});
}

void CampaignGame::TryAgainByClone() {
  CampaignModel& c = DO::Campaign();
  auto it = std::find(c.availableItems.begin(), c.availableItems.end(), "Clone");
  if (it == c.availableItems.end()) return;
  // Removes a single entry, so a second "Clone" in the list remains for another try.
  c.availableItems.erase(it);
  c.playerHealth = 100;
  DO::SaveCampaign();
  Screens::Current().FadeTo("CampaignPrepare", kFadeBlack, kFadeSpeed);
}

void CampaignGame::TryAgainByGold() {
  if (DO::Player().gold < retryGold) return;
  Analytics::Event("CampaignGameRetryByGold", {{"player_id", DO::Player().playerGuid},
                                               {"campaign_id", DO::Campaign().campaignGuid},
                                               {"day", DO::Campaign().day}});
  Show(gameOverCanvas.get(), false);
  // The copy must be in the save before the reload reads it. The reference to the campaign is
  // taken only afterwards, so the changes below land in the restored run.
  SaveLoad::SaveString("Campaign", campaignDataCacheJson);
  DO::ReLoadCampaign();
  CampaignModel& c = DO::Campaign();
  ++c.retryCount;
  c.playerHealth = 100;
  c.goldUsed = WaveRules::SaturatingAdd(c.goldUsed, retryGold);
  DO::SaveCampaign();
  // Cannot go below zero, as the check at the top returned when the gold was short of the price.
  DO::Player().gold -= retryGold;
  DO::SavePlayer();
  Screens::Current().FadeTo("CampaignPrepare", kFadeBlack, kFadeSpeed);
}

void CampaignGame::Pause() {
  // Remembered apart from the time scale, because a waiting story bubble also sets the scale to
  // zero without the game being paused.
  paused_ = true;
  Time::SetTimeScale(0);
  Show(pauseCanvas.get(), true);
  AudioListener::SetPause(true);
  OpenAD::AdEvent("OpenPause", true);
}

void CampaignGame::Resume() {
  paused_ = false;
  // A story line waiting for Continue keeps the scene held; the line and the scene go on together.
  const GameObject* waiting = dialogueButton.get();
  Time::SetTimeScale(waiting && waiting->activeInHierarchy() ? 0 : 1);
  Show(pauseCanvas.get(), false);
  AudioListener::SetPause(false);
}

void CampaignGame::ShowIntro() {
  // Borrows Pause to stop time and sound, then swaps the pause panel for the help panel. Hiding
  // the offer makes IntroOffered false, which releases the waves once time runs again.
  Pause();
  Show(checkIntroCanvas.get(), false);
  Prefs::Global().SetInt("IntroShown", 1);
  Prefs::Global().Save();
  Show(pauseCanvas.get(), false);
  Show(introCanvas.get(), true);
}

bool CampaignGame::IntroOffered() const {
  const GameObject* offer = checkIntroCanvas.get();
  // Asks for the whole hierarchy, so an offer that is active itself but sits under a hidden parent
  // does not hold the waves.
  return offer && offer->activeInHierarchy();
}

void CampaignGame::CloseIntro() {
  Resume();
  Show(introCanvas.get(), false);
}

void CampaignGame::GoToMainMenu() {
  // The pause is undone first, since the time scale and the listener's pause are global settings
  // that would otherwise carry over to the next screen. Leaving does not bank the day: its income
  // and kills are added only by Finish.
  paused_ = false;
  Time::SetTimeScale(1);
  exited = true;
  AudioListener::SetPause(false);
  Screens::Current().FadeTo("Main", kFadeBlack, kFadeSpeed);
  DO::SaveCampaign();
  DO::SavePlayer();
  DO::SavePlayground();
}

void CampaignGame::NewGame() {
  // Makes no new campaign itself; after a lost run Gameover has already put one in place.
  Screens::Current().FadeTo("CampaignGame", kFadeBlack, kFadeSpeed);
}

void CampaignGame::PlayState(const std::string& state) {
  if (Animator* a = animator.get()) a->Play(state);
}

void CampaignGame::SetDeployCounter(int shown) {
  // The playground's waves never end: its counter has no total.
  if (GameHud* h = hud.get()) h->SetDeployCounter(shown, isPlayground ? 0 : waveTotal);
}

void CampaignGame::PlayAudio(const std::string& clip) {
  if (AudioSource* src = audioSource.get()) src->PlayOneShot(AudioLibrary::Get(clip));
}

const MessageTable<CampaignGame>& CampaignGame::Messages() {
  static const MessageTable<CampaignGame> table{
      {"PlayAudio", [](CampaignGame& x, const MessageArg& a) { x.PlayAudio(a.stringValue); }},
      {"Finish", &CampaignGame::Finish},
      {"NextWave", &CampaignGame::NextWave},
      {"Pause", &CampaignGame::Pause},
      {"Resume", &CampaignGame::Resume},
      {"ShowIntro", &CampaignGame::ShowIntro},
      {"CloseIntro", &CampaignGame::CloseIntro},
      {"GoToMainMenu", &CampaignGame::GoToMainMenu},
      {"NewGame", &CampaignGame::NewGame},
      {"TryAgainByClone", &CampaignGame::TryAgainByClone},
      {"TryAgainByGold", &CampaignGame::TryAgainByGold},
      {"ConfirmPlaceTools", &CampaignGame::ConfirmPlaceTools},
      {"SetStoryState", [](CampaignGame& x, const MessageArg& a) { x.SetStoryState(a.intValue); }},
      {"Dialogue", [](CampaignGame& x, const MessageArg& a) { x.Dialogue(a.stringValue); }},
      {"DialogueWait", [](CampaignGame& x, const MessageArg& a) { x.DialogueWait(a.stringValue); }},
      {"StopStory", &CampaignGame::StopStory},
      {"ContinueStory", &CampaignGame::ContinueStory},
      {"StoryPlayerThrownAirSupport", &CampaignGame::StoryPlayerThrownAirSupport},
      {"EndStory", &CampaignGame::EndStory},
      {"CancelPlaceTools", &CampaignGame::CancelPlaceTools},
  };
  return table;
}

// ---- item bar and tool placing (see ItemBar) ----
ItemBar* CampaignGame::Bar() const {
  // The fallback is not stored in itemBar, so it is looked up again on each call while the ref is
  // unset.
  ItemBar* bar = itemBar ? itemBar.get() : gameObject()->GetComponent<ItemBar>();
  // The first call binds the bar to this controller and a controller already set is kept. The cast
  // is needed because this method is const while the bar's ref is not.
  if (bar && !bar->controller) bar->controller = Ref<CampaignGame>(const_cast<CampaignGame*>(this));
  return bar;
}

GameObject* CampaignGame::ItemBarView() const {
  const ItemBar* bar = Bar();
  return bar ? bar->itemListView.get() : nullptr;
}

void CampaignGame::ItemPickedUp(const std::string& itemName) {
  if (ItemBar* bar = Bar()) bar->PickedUp(itemName);
}

void CampaignGame::ChoosePlaceTools(GameObject* itemButton) {
  if (ItemBar* bar = Bar()) bar->Choose(itemButton);
}
void CampaignGame::ConfirmPlaceTools() {
  if (ItemBar* bar = Bar()) bar->Confirm();
}
void CampaignGame::CancelPlaceTools() {
  if (ItemBar* bar = Bar()) bar->Cancel();
}
void CampaignGame::SwitchPetState(GameObject* pet, Image* buttonImage) {
  if (ItemBar* bar = Bar()) bar->SwitchPetState(pet, buttonImage);
}

// ---- the story ----

void CampaignGame::SetStoryState(int val) {
  Log::Info("SetStoryState");
  if (Animator* a = animator.get()) a->SetEnabled(true);
  // FixedUpdate reads this: a value above zero holds the waves, and zero lets them run.
  storyState = val;
  GameEvents::Emit("storyStep", {{"state", val}});
}

void CampaignGame::Dialogue(const std::string& name) {
  GameObject* list = storyDialogueList.get();
  if (!list) return;
  for (GameObject* bubble : list->children()) bubble->SetActive(!name.empty() && bubble->name() == name);
  GameObject* shown = name.empty() ? nullptr : list->Find(name);
  if (!shown) return;
  // Over the speaker's head: the driver (tagged "Driver") or the player.
  Vec3 at;
  if (name.find("Driver") != std::string::npos) {
    GameObject* driver = GameObject::FindWithTag("Driver");
    if (!driver) return;
    at = driver->transform().position() + Vec3{0.5f, 2.4f, 0};
  } else if (name.find("Player") != std::string::npos && player) {
    at = player->transform().position() + Vec3{0.2f, 2.4f, 0};
  } else {
    return;
  }
  const Camera* cam = Camera::main();
  RectTransform* rt = shown->GetComponent<RectTransform>();
  if (!cam || !rt) return;
  // The camera gives view pixels; the bubble lives in the HUD canvas's units.
  const float scale = rt->scaleFactor() > 0 ? rt->scaleFactor() : 1.0f;
  const Vec3 screen = cam->WorldToScreen(at);
  const Vec2 size = rt->sizeDelta;
  Vec2 corner{screen.x / scale - size.x / 2, screen.y / scale - size.y};
  // Whole on the screen, and under the HUD's top rows: the item bar and the buttons beside it stay readable.
  const UiRect area = rt->parentRect();
  float top = area.y + kBubbleMargin;
  if (GameObject* hud = list->parent())
    if (GameObject* bar = hud->Find("ToolsView"))
      if (auto* barRect = bar->GetComponent<RectTransform>())
        top = std::max(top, barRect->rect().yMax() + kBubbleMargin);
  corner.x =
      std::clamp(corner.x, area.x + kBubbleMargin, std::max(area.x, area.xMax() - size.x - kBubbleMargin));
  corner.y = std::clamp(corner.y, top, std::max(top, area.yMax() - size.y - kBubbleMargin));
  rt->Place(TextAnchor::UpperLeft, corner, size);
}

void CampaignGame::DialogueWait(const std::string& name) {
  Log::Info("DialogueWait");
  Dialogue(name);
  Show(dialogueButton.get(), true);
  StopStory();
  Time::SetTimeScale(0);  // the scene holds while the line is read: nobody is bitten meanwhile
}

void CampaignGame::StopStory() {
  Log::Info("StopStory");
  // The animation is only switched off, not stopped, and ContinueStory or SetStoryState switches
  // it on again.
  if (Animator* a = animator.get()) a->SetEnabled(false);
}

void CampaignGame::ContinueStory() {
  Log::Info("ContinueStory");
  Dialogue("");
  Show(dialogueButton.get(), false);
  // If the pause panel is open, time has to stay at zero; Resume sets it going later.
  if (!paused_) Time::SetTimeScale(1);
  if (Animator* a = animator.get()) a->SetEnabled(true);
}

// Does by script what the item bar does for a player: it makes the tool, hands it to the player as
// the one being placed and triggers the throw. With no player or no prefab nothing happens.
void CampaignGame::StoryPlayerThrownAirSupport() {
  Player* p = player.get();
  const GameObject* prefab = ItemBar::PrefabOf("AirSupport");
  if (!p || !prefab) return;
  GameObject* copy = Templates::Instantiate(*prefab, ItemBar::kGhostParking, 0);
  Tool* tool = copy ? copy->GetComponent<Tool>() : nullptr;
  if (!tool) return;
  copy->SetActive(true);
  p->placingTool = Ref<Tool>(tool);
  tool->OnPlace();
  p->isPlacingItem = true;
  p->releaseLeftHand = true;
  if (PlayerBody* suit = p->body.get())
    if (Animator* a = suit->animator.get()) a->SetTrigger("thrownItem");
}

void CampaignGame::EndStory() {
  if (storyEnded_) return;  // once: the skip button and the animation may both end it
  storyEnded_ = true;       // the waves keep waiting (storyState stays) until the day starts afresh
  // DialogueWait may have left time at zero when the skip button is used.
  Time::SetTimeScale(1);
  CampaignModel& c = DO::Campaign();
  c.storyDone = 1;
  DO::SaveCampaign();
  // Noted in the preferences as well as in the campaign, since a new campaign replaces the latter.
  Prefs::Global().SetInt(Story::kShownKey, 1);
  Prefs::Global().Save();
  GameEvents::Emit("storyEnded");
  Screens::Current().FadeTo("CampaignGame", kFadeBlack, kFadeSpeed);
}
