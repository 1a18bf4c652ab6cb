#include "screens/DesignerDataCheck.h"

#include "creatures/ZombieKinds.h"
#include "engine/anim/AnimatorController.h"
#include "state/ItemCatalogue.h"

using namespace engine;

namespace {

constexpr const char* kMend = " (the log names what is wrong); reinstall the game or mend the file";

// What the day's controller plays on the game screen's animator.
constexpr const char* kGameStates[] = {"GameStart", "WaveStart", "WaveRest", "GameOver", "Story"};

std::string GameScreenProblem() {
  const std::shared_ptr<const AnimatorController> ctl = AnimatorController::Get("game_screen");
  if (!ctl || ctl->layers.empty()) return "anim/game_screen.json has no usable layer";
  const AnimLayer& layer = ctl->layers.front();
  for (const char* name : kGameStates) {
    if (layer.FindState(name) < 0) return std::string("anim/game_screen.json has no state \"") + name + "\"";
  }
  // Day 1 waits for its story to end.
  const AnimState& story = layer.states[static_cast<size_t>(layer.FindState("Story"))];
  for (const AnimEvent& e : story.clip->events)
    if (e.function == "EndStory") return "";
  return "anim/game_screen.json: the \"Story\" state never calls EndStory";
}

}  // namespace

std::string DesignerDataCheck::Problem() {
  if (ItemCatalogue::names().empty()) return std::string("items/catalogue.json holds no usable item") + kMend;
  // A saved loadout or shelf holding an item that did not load would lose it at the next save.
  if (const int skipped = ItemCatalogue::skippedEntries(); skipped > 0) {
    return "items/catalogue.json has " + std::to_string(skipped) +
           (skipped == 1 ? " entry that does" : " entries that do") + " not load" + kMend;
  }
  if (ZombieKinds::All().empty())
    return std::string("zombies/kinds.json holds no usable zombie kind") + kMend;
  if (const std::string problem = GameScreenProblem(); !problem.empty()) return problem + kMend;
  return "";
}
