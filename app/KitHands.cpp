/*
 * Handles items for the autoplay: each frame it continues a placing, else walks to a pickup, else
 * starts a new placing. It does not move the player itself but sets errands on the AutoPilot and
 * presses buttons through UiClicks. `placing_` and `fetching_` carry the job from one frame to the
 * next, so Fetch and Place reset them together with the errand when a job ends. The zombies
 * counted per lane decide where the next tool goes.
 */
#include "app/KitHands.h"

#include <algorithm>
#include <cmath>

#include "app/AutoPilot.h"
#include "app/UiClicks.h"
#include "bodies/Body.h"
#include "bodies/BodyPart.h"
#include "campaign/CampaignGame.h"
#include "campaign/ItemBar.h"
#include "creatures/GoldenEgg.h"
#include "creatures/Zombie.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "state/CampaignModel.h"
#include "state/DO.h"
#include "state/Item.h"
#include "state/ItemCache.h"
#include "tools/CellPhone.h"
#include "tools/Tool.h"
#include "world/Ground.h"

using namespace engine;

namespace {

// Tools that want more than a free spot: a gun given up to them, a start moved, a tiger to feed.
bool NeedsMore(const std::string& name) {
  return name == "Turret" || name == "CheckPoint" || name == "Milk" || name == "Smartwatch";
}

// Compares the summed channel differences with a small tolerance, so float rounding does not hide
// a match.
bool IsRed(const Color& c) {
  const Color& red = ItemBar::kEmpty;
  return std::fabs(c.r - red.r) + std::fabs(c.g - red.g) + std::fabs(c.b - red.b) + std::fabs(c.a - red.a) <
         1e-4f;
}

}  // namespace

bool KitHands::PlaceableTool(const std::string& name) {
  if (NeedsMore(name)) return false;
  // Filled on first need, so the lookup below works even if nothing has loaded the items yet.
  if (ItemCache::itemCache().empty()) ItemCache::LoadItemCache();
  const Item* item = ItemCache::FindItem(name);
  return item && item->type == ItemType::Tool && !ItemBar::IsThrowable(name);
}

// The lane loads are not reset here, so a new screen's first placings can still use the counts
// from earlier ones.
void KitHands::NewScreen() {
  counted_.clear();
  placed_.clear();
  tries_.clear();
  petName_.clear();
  petChecked_ = false;
  homeSet_ = false;
  placing_.clear();
  pickups_ = 0;
  fetching_ = false;
  givenUp_.clear();
}

void KitHands::Release(CampaignGame& game) {
  (void)game;
  if (!placing_.empty()) UiClicks::PressIn("ToolsConfirmView", "Cancel");
  placing_.clear();
}

void KitHands::Frame(CampaignGame& game, Player& player, AutoPilot& pilot) {
  // The player's x on the first frame of a screen is home; tools go a fixed distance from it,
  // wherever the player has wandered since.
  if (!homeSet_) {
    homeX_ = player.transform().position().x;
    homeSet_ = true;
  }
  CountLanes(game);
  KeepPetOn(game);
  if (player.isPlacingItem) return;  // the hands are busy with a throw or a placing
  if (!placing_.empty()) {
    Place(game, player, pilot);
    return;
  }
  if (Fetch(game, player, pilot)) return;
  StartPlacing(game, player, pilot);
}

void KitHands::CountLanes(CampaignGame& game) {
  for (const Ref<Zombie>& ref : game.zombies) {
    const Zombie* z = ref.get();
    if (!AutoPilot::Alive(z)) continue;
    // By handle, not address: a new zombie may take a dead one's memory.
    const std::pair<uint32_t, uint32_t> id{z->handle().index, z->handle().generation};
    const Body* body = z->body.get();
    // A zombie whose body parts are not there yet is not marked as counted, so a later frame tries
    // it again.
    if (counted_.count(id) || !body || body->bodyParts.empty() || !body->bodyParts.front()) continue;
    counted_.insert(id);
    ++laneLoad_[Ground::GroundLayerOfBody(body->bodyParts.front()->gameObject()->layer())];
  }
}

void KitHands::KeepPetOn(CampaignGame& game) {
  if (petChecked_) return;
  GameObject* bar = game.ItemBarView();
  if (!bar) return;
  // Set only once the bar exists: until then every frame looks again, afterwards the pet is left
  // alone for the rest of the screen.
  petChecked_ = true;
  const std::string& pet = DO::Campaign().pet;
  if (pet.empty() || pet == "Init") return;
  petName_ = pet;  // the chicken has no button: it only strolls along
  for (GameObject* button : bar->children()) {
    if (button->name() != pet) continue;
    const Image* image = button->GetComponent<Image>();
    // Red marks the pet as off, so a button of any other color is not pressed.
    if (image && IsRed(image->color)) {
      UiClicks::Press(button->GetComponent<Button>());
      Log::Info("autoplay: switched the " + pet + " on");
    }
  }
}

bool KitHands::Fetch(CampaignGame& game, Player& player, AutoPilot& pilot) {
  (void)game;
  const Vec3 me = player.transform().position();
  auto givenUp = [&](Vec2 p) {
    return std::any_of(givenUp_.begin(), givenUp_.end(),
                       [p](Vec2 g) { return std::fabs(g.x - p.x) < 0.5f && std::fabs(g.y - p.y) < 0.5f; });
  };
  bool found = false;
  Vec2 at;
  for (const GoldenEgg* egg : GameObject::FindObjectsOfType<GoldenEgg>()) {
    if (!egg->gameObject()->activeInHierarchy()) continue;
    const Vec2 p = egg->transform().position().xy();
    if (givenUp(p)) continue;
    if (!found || std::fabs(p.x - me.x) < std::fabs(at.x - me.x)) at = p;
    found = true;
  }
  // The phone once it has landed: picking it up in flight would waste the throw.
  if (const CellPhone* phone = CellPhone::Instance();
      !found && phone && phone->lastHit > 0 && !givenUp(phone->transform().position().xy())) {
    at = phone->transform().position().xy();
    found = true;
  }
  if (!found) {
    // This counts as a pickup only while an errand was running. Giving up clears `fetching_` as
    // well, so a target left behind is not counted.
    if (fetching_) {
      ++pickups_;  // what we walked to is gone: picked up
      pilot.ClearErrand();
      fetching_ = false;
    }
    return false;
  }
  if (!pilot.Safe()) return false;
  const double now = Time::time();
  // A target that moves more than 1 on either axis restarts the clock; smaller drifts keep it
  // running towards the timeout.
  if (!fetching_ || std::fabs(at.x - fetchAt_.x) > 1 || std::fabs(at.y - fetchAt_.y) > 1) {
    fetchAt_ = at;  // a new errand: its clock starts now
    fetchSince_ = now;
  } else if (now - fetchSince_ > fetchTimeout) {
    givenUp_.push_back(at);
    Log::Info("autoplay: left an egg or the phone out of reach");
    pilot.ClearErrand();
    fetching_ = false;
    return false;
  }
  // Snaps the errand to the lane's height. This must follow the checks above, because `fetchAt_`
  // and `givenUp_` hold the target's own position and would no longer match it.
  if (const GameObject* lane = Ground::LaneAtOrBelow(at.y + 0.3f)) at.y = lane->transform().position().y;
  pilot.SetErrand(at);
  fetching_ = true;
  return true;
}

float KitHands::TargetLaneHeight(int index, float fallback) const {
  std::vector<std::pair<int, int>> lanes(laneLoad_.begin(), laneLoad_.end());
  if (lanes.empty()) return fallback;
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // Busiest lane first, wrapping round: with loads of 3, 5 and 1 on layers 8, 9 and 10, indexes 0
  // to 3 give layers 9, 8, 10 and 9 again.
  const int layer = lanes[static_cast<size_t>(index) % lanes.size()].first;
  for (const Ref<GameObject>& strip : Ground::groundColliders)
    if (const GameObject* s = strip.get(); s && s->layer() == layer) return s->transform().position().y;
  return fallback;
}

void KitHands::StartPlacing(CampaignGame& game, Player& player, AutoPilot& pilot) {
  if (!pilot.Safe() || player.placingTool) return;
  GameObject* bar = game.ItemBarView();
  if (!bar) return;
  const std::vector<std::string>& owned = DO::Campaign().availableItems;
  for (GameObject* button : bar->children()) {
    const std::string& name = button->name();
    if (tries_[name] >= triesPerKind || !PlaceableTool(name) || ItemBar::CountOf(owned, name) <= 0) continue;
    // A press that lands is not enough: the player must now hold a tool to place, or the kind is
    // ruled out for this screen.
    if (!UiClicks::Press(button->GetComponent<Button>()) || !player.placingTool) {
      tries_[name] = triesPerKind;  // the bar refused it
      continue;
    }
    placing_ = name;
    // The number of tools already placed is the lane index, so successive tools spread over the
    // lanes.
    spot_ = {homeX_ + placeAhead,
             TargetLaneHeight(static_cast<int>(placed_.size()), player.transform().position().y)};
    placingSince_ = Time::time();
    pilot.SetErrand(spot_);
    return;
  }
}

void KitHands::Place(CampaignGame& game, Player& player, AutoPilot& pilot) {
  (void)game;
  if (!player.placingTool) {  // the ghost is gone (a throw key, the day's end)
    placing_.clear();
    pilot.ClearErrand();
    return;
  }
  const bool late = Time::time() - placingSince_ > placeTimeout || tries_[placing_] >= triesPerKind;
  if (!pilot.Safe() || late) {
    UiClicks::PressIn("ToolsConfirmView", "Cancel");
    // Only a late placing rules the kind out. One cancelled because of danger keeps its tries and
    // can start again once the pilot is safe.
    if (late) tries_[placing_] = triesPerKind;
    placing_.clear();
    pilot.ClearErrand();
    return;
  }
  pilot.SetErrand(spot_);
  if (!pilot.ErrandReached(player)) return;
  if (!UiClicks::PressIn("ToolsConfirmView", "Confirm")) return;
  // The player's state, not the press, proves the placing worked.
  if (player.isPlacingItem) {
    Log::Info("autoplay: placed a " + placing_);
    placed_.push_back(placing_);
    placing_.clear();
    pilot.ClearErrand();
    return;
  }
  // The spot is taken (or the gun is reloading): a little further on.
  spot_.x += retryStep;
  // Each refusal uses up one try; at `triesPerKind` the next frame counts as late and cancels.
  ++tries_[placing_];
}
