#include "app/Autoplay.h"

#include <cmath>
#include <cstdio>

#include "app/UiClicks.h"
#include "campaign/CampaignFinish.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/base/AppServices.h"
#include "engine/base/Log.h"
#include "engine/base/Prefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screens.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/UiSystem.h"
#include "player/Player.h"
#include "screens/CampaignPrepare.h"
#include "screens/CampaignShop.h"
#include "state/CampaignModel.h"
#include "state/DO.h"
#include "state/Item.h"
#include "tools/Tool.h"

using namespace engine;

namespace {
// Game seconds after which a day is reported as stuck in the log (and again every as many).
constexpr double kLongDay = 600;
}  // namespace

namespace {

// Two names give "[a b]" and no names give "[]", so the log field is there even on a day without
// items.
std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
  return "[" + text + "]";
}

}  // namespace

Autoplay::Autoplay(Settings settings, std::ostream* out) : settings_(settings), out_(out) {
  shopper_.pace = settings_.pace;
  shopper_.good = good();
  if (good()) {
    // The tuning goes in by building a new pilot. ScreenChanged copies it from pilot_.tuning(), so
    // switching by range lasts from screen to screen.
    AutoPilot::Tuning tuning;
    tuning.switchByRange = true;
    pilot_ = AutoPilot(tuning);
  }
}

// The comma expression assigns the style and then yields true. On other text `style` keeps the
// value it had.
bool Autoplay::ParseStyle(const std::string& text, Style& style) {
  if (text == "plain") return style = Style::Plain, true;
  if (text == "good") return style = Style::Good, true;
  return false;
}

// A game-over line leaves out income, balance, health and the item counts, though Report fills in
// the counts for it too. Seconds are rounded to one decimal, so 83.26 prints as 83.3.
std::string Autoplay::FormatLine(const DayReport& r) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", r.gameSeconds);
  const std::string saved = r.saveFailed ? " save failed" : "";
  if (r.gameOver)
    return "game over day " + std::to_string(r.day) + " waves " + std::to_string(r.waves) + " kills " +
           std::to_string(r.kills) + " game_s " + seconds + " wall_ms " + std::to_string(r.wallMs) +
           " killed_by " + (r.killedBy.empty() ? std::string("unknown") : r.killedBy) + saved;
  return "day " + std::to_string(r.day) + " waves " + std::to_string(r.waves) + " kills " +
         std::to_string(r.kills) + " income " + std::to_string(r.income) + " balance " +
         std::to_string(r.balance) + " health " + std::to_string(r.health) + " bought " +
         std::to_string(r.bought) + " used " + std::to_string(r.used) + " game_s " + seconds + " wall_ms " +
         std::to_string(r.wallMs) + saved;
}

// Uses up one frame of the wait per call and returns true while the caller must hold off. With
// wait_ at 20, twenty calls return true and the twenty-first lets the caller act.
bool Autoplay::Wait() {
  if (wait_ > 0) {
    --wait_;
    return true;
  }
  return false;
}

// The screen change is handled first, so no step runs on the previous screen's flags. The day and
// the playground return before the fading check, so a fade does not hold up the fight. After a
// shopper step reports its last press, betweenDone_ blocks further clicks until ScreenChanged
// clears it.
void Autoplay::EndFrame() {
  if (done_) return;
  Screens& screens = Screens::Current();
  const std::string& screen = screens.activeScreen();
  if (screen != screen_) ScreenChanged(screen);

  if (screen == "CampaignGame") {
    StepDay();
    return;
  }
  if (screen == "PlaygroundGame") {
    StepPlayground();
    return;
  }
  // Between days nothing is clicked while the view fades.
  if (screens.fading() || betweenDone_) return;
  if (screen == "Main") {
    StepMenu();
  } else if (screen == "CampaignFinish") {
    if (CampaignFinish* f = GameObject::FindObjectOfType<CampaignFinish>())
      betweenDone_ = shopper_.StepResults(*f);
  } else if (screen == "CampaignShop") {
    if (CampaignShop* s = GameObject::FindObjectOfType<CampaignShop>()) betweenDone_ = shopper_.StepShop(*s);
  } else if (screen == "CampaignPrepare") {
    if (CampaignPrepare* p = GameObject::FindObjectOfType<CampaignPrepare>())
      betweenDone_ = shopper_.StepPrepare(*p);
  }
}

// Starts the per-screen state over and keeps what spans the run: reports_, wonDays_, retries_ and
// the pilot's tuning. Release has to come before the assignment, which discards the old pilot's
// state.
void Autoplay::ScreenChanged(const std::string& screen) {
  pilot_.Release(nullptr);  // the old screen's player is gone with it
  pilot_ = AutoPilot(pilot_.tuning());
  kit_.NewScreen();
  shopper_.Reset();
  screen_ = screen;
  wait_ = settings_.pace;
  dayOpen_ = false;
  dayReported_ = false;
  betweenDone_ = false;
  retryPressed_ = false;
  Log::Info("autoplay: on " + screen);
}

// Stops at the first button that PressIn reports as pressed. The confirmation is tried first,
// since otherwise the menu's own buttons would be tried while it waits for an answer. The wait is
// set before trying, so a menu with none of these buttons is looked at again only after the pace
// has passed.
void Autoplay::StepMenu() {
  if (Wait()) return;
  wait_ = settings_.pace;
  if (UiClicks::PressIn("ConfirmNewCampaign", "Yes")) return;
  if (UiClicks::PressIn("MenuView", "Continue")) return;
  UiClicks::PressIn("MenuView", "NewCampaign");
}

void Autoplay::StepDay() {
  CampaignGame* game = CampaignGame::Find();
  if (!game || game->isPlayground) return;
  const CampaignModel& c = DO::Campaign();
  if (!dayOpen_) {
    dayOpen_ = true;
    dayWallStart_ = std::chrono::steady_clock::now();
    sawUnfinished_ = !c.dayFinish;
  }
  // The help prompt of the first days: no thanks. An open help panel is closed.
  if (GameObject* check = game->checkIntroCanvas.get(); UiClicks::Shown(check)) UiClicks::Press("No", check);
  if (GameObject* intro = game->introCanvas.get(); UiClicks::Shown(intro)) UiClicks::Press("Close", intro);
  // The opening story: a waiting line is read and continued, as a person would.
  if (GameObject* next = game->dialogueButton.get(); UiClicks::Shown(next))
    UiClicks::Press(next->GetComponent<Button>());
  // A turret without a gun asks for one: the guns stay in hand, "Not now".
  UiClicks::PressIn("TurretWeaponList", "Close");
  // Any other panel that stops the day (the pause panel) is backed out of with Escape, as a
  // person would; the game-over panel has no way back and is answered below.
  AnswerModalPanel();

  Player* player = game->player.get();
  const auto wall = [&] {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - dayWallStart_)
                                 .count());
  };
  if (player && player->isDead) {
    pilot_.Release(player);
    kit_.Release(*game);
    if (!dayReported_) {
      dayReported_ = true;
      DayReport r;
      r.gameOver = true;
      r.day = game->day;
      r.waves = game->waveCount;
      r.kills = game->zombieKillCount;
      r.gameSeconds = Time::time() - game->startTime;
      r.wallMs = wall();
      r.killedBy = player->lastHurtBy;
      Report(r);
      if (!good()) Stop();
      wait_ = settings_.pace;  // the game-over panel is read before a retry is chosen
    } else if (!retryPressed_ && !Wait()) {
      if (TryRetry(*game)) {
        retryPressed_ = true;
      } else {
        Stop();
      }
    }
    return;
  }
  if (game->finished) {
    pilot_.Release(player);
    if (!dayReported_ && sawUnfinished_ && c.dayFinish) {
      // Finish has run: the day's income is banked and saved.
      dayReported_ = true;
      DayReport r;
      r.day = game->day;
      r.waves = game->waveCount;
      r.kills = game->zombieKillCount;
      r.income = c.dayIncome;
      r.balance = c.balance;
      r.health = static_cast<int>(std::lround(c.playerHealth));
      r.gameSeconds = Time::time() - game->startTime;
      r.wallMs = wall();
      Report(r);
      if (settings_.days > 0 && ++wonDays_ >= settings_.days) Stop();
    }
    return;
  }
  // A day that runs far longer than any day should: what is left on the street, for the log.
  if (const double now = Time::time(); now - game->startTime > kLongDay && now >= nextStuckLog_) {
    nextStuckLog_ = now + kLongDay;
    std::string left;
    for (const Ref<Zombie>& ref : game->zombies)
      if (const Zombie* z = ref.get(); AutoPilot::Alive(z)) {
        const Vec3 at = z->transform().position();
        char where[96];
        std::snprintf(where, sizeof where, " %s at (%.1f, %.2f)", StripClone(z->gameObject()->name()).c_str(),
                      at.x, at.y);
        left += where;
      }
    const Vec3 me = player ? player->transform().position() : Vec3{};
    char self[128];
    std::snprintf(self, sizeof self, "; the player at (%.1f, %.2f)%s%s", me.x, me.y,
                  player && player->isPlacingItem ? ", busy placing or throwing" : "",
                  player && player->placingTool ? ", a tool in hand" : "");
    Log::Info("autoplay: day " + std::to_string(game->day) + " still going after " +
              std::to_string(static_cast<int>(now - game->startTime)) + " s; left:" + left + self + "; " +
              pilot_.Describe());
  }
  if (player && !game->isPaused()) {
    // The kit's errands (placing a tool, fetching an egg) first: the pilot then walks to them when it is
    // safe.
    if (good()) kit_.Frame(*game, *player, pilot_);
    pilot_.Frame(*game, *player);
  }
}

void Autoplay::AnswerModalPanel() {
  if (escapeHeld_) {
    Input::Feed(InputEvent::KeyUpEvent(Key::Escape));
    escapeHeld_ = false;
    return;
  }
  UiSystem* ui = UiSystem::Find();
  const ModalPanel* top = ui ? ui->TopModal() : nullptr;
  if (!top || !top->onCancel) return;
  Log::Info("autoplay: " + top->gameObject()->name() + " is open over the day; Escape");
  Input::Feed(InputEvent::KeyDownEvent(Key::Escape));
  escapeHeld_ = true;
}

// Takes at most one retry and returns true only when a button was pressed; false makes StepDay
// stop the run.
bool Autoplay::TryRetry(const CampaignGame& game) {
  // The clone first: it costs nothing more now; gold is kept for a run without one.
  if (UiClicks::PressIn("GameOverCanvas", "UseClone")) {
    ++retries_;
    Log::Info("autoplay: retried with a clone");
    if (out_) *out_ << "retry day " << game.day << " by clone" << std::endl;
    return true;
  }
  // The press stands last so that it happens only when the other tests hold. With a price of 5 and
  // 4 gold, the button is left alone.
  if (game.day > 1 && game.retryGold > 0 && DO::Player().gold >= game.retryGold &&
      UiClicks::PressIn("GameOverCanvas", "RetryButton")) {
    ++retries_;
    Log::Info("autoplay: retried for " + std::to_string(game.retryGold) + " gold");
    if (out_) *out_ << "retry day " << game.day << " by gold" << std::endl;
    return true;
  }
  return false;
}

// No day is opened or reported here and kit_ is not used, so neither a death nor the day limit
// stops the run.
void Autoplay::StepPlayground() {
  CampaignGame* game = CampaignGame::Find();
  if (!game) return;
  Player* player = game->player.get();
  if (player && !game->isPaused()) pilot_.Frame(*game, *player);
}

// Works on its own copy: the caller fills in the day's figures, and this adds the save state, the
// items and the pet. It must run before the screen changes, because ScreenChanged replaces pilot_
// and restarts kit_, which hold the items used.
void Autoplay::Report(DayReport report) {
  report.saveFailed = Prefs::Global().saveFailing();
  report.boughtItems = shopper_.TakeBought();
  report.usedItems = pilot_.stats().used;
  for (const std::string& n : kit_.placed()) report.usedItems.push_back(n);
  report.bought = static_cast<int>(report.boughtItems.size());
  report.used = static_cast<int>(report.usedItems.size());
  report.pet = kit_.petName();
  Log::Info("autoplay: day " + std::to_string(report.day) + " gold " + std::to_string(DO::Player().gold) +
            " bought " + Joined(report.boughtItems) + " used " + Joined(report.usedItems) + " pet " +
            (report.pet.empty() ? std::string("none") : report.pet));
  // Stored before the callback, so onReport already finds this report at the end of reports().
  reports_.push_back(report);
  const std::string line = FormatLine(report);
  Log::Info("autoplay: " + line);
  const AutoPilot::Stats& s = pilot_.stats();
  Log::Info("autoplay: the pilot pressed the attack " + std::to_string(s.presses) + " times, fired " +
            std::to_string(s.shots) + " shots, reloaded " + std::to_string(s.reloads) +
            " times early, kicked " + std::to_string(s.kicks) + " times, switched weapons " +
            std::to_string(s.swaps) + " times, threw " + std::to_string(s.throws) + " items");
  if (out_) *out_ << line << std::endl;
  if (onReport) onReport(report);
}

// Takes effect once, as done_ turns later calls away. EndFrame will not reach the pilot again, so
// it is released here, with null when no campaign game is found.
void Autoplay::Stop() {
  if (done_) return;
  done_ = true;
  pilot_.Release(CampaignGame::Find() ? CampaignGame::Find()->player.get() : nullptr);
  if (settings_.quitWhenDone) AppServices::Quit();
}
