#include "creatures/ZombieKinds.h"

#include <map>
#include <optional>
#include <set>

#include "creatures/ZombieRig.h"
#include "engine/base/JsonRecord.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Copies in a day's spawn pool: none before `from`, `start` on that day, rising to `peak` by day `full`.
struct DeployDesign {
  float from = 0, start = 0, full = 0, peak = 0;

  template <class V>
  void Visit(V& v) {
    v("from", from);
    v("start", start);
    v("full", full);
    v("peak", peak);
  }
};

// One row of assets/zombies/kinds.json (see assets/zombies/README.md); the
// defaults are ZombieKind's.
struct KindDesign {
  ZombieKind kind;
  std::string frame = "human", gear = "none";
  std::string skin = kind.skin.ToHex(), shirt = kind.shirt.ToHex(), pants = kind.pants.ToHex();
  DeployDesign deploy;

  template <class V>
  void Visit(V& v) {
    v("name", kind.name);
    v("frame", frame);
    v("gear", gear);
    v("scale", kind.scale);
    v("skin", skin);
    v("shirt", shirt);
    v("pants", pants);
    v("health", kind.health);
    v("damage", kind.damage);
    v("money", kind.money);
    v("speed", kind.speed);
    v("speedDeviation", kind.speedDeviation);
    v("vomitChance", kind.vomitChance);
    v("attackSleep", kind.attackSleep);
    v("armBrokenChance", kind.armBrokenChance);
    v("legBrokenChance", kind.legBrokenChance);
    v("fireproof", kind.fireproof);
    v("headRatio", kind.headRatio);
    v("knockbackChance", kind.knockbackChance);
    v("resistanceScale", kind.resistanceScale);
    v("deploy", deploy);
    v("deployAfterDay", kind.deployAfterDay);
    v("voice", kind.voice);
    v("animSpeed", kind.animSpeed);
  }
};

const std::map<std::string, ZombieKind::Frame>& Frames() {
  static const std::map<std::string, ZombieKind::Frame> frames = {{"human", ZombieKind::Frame::Human},
                                                                  {"heavy", ZombieKind::Frame::Heavy},
                                                                  {"dog", ZombieKind::Frame::Dog}};
  return frames;
}

const std::map<std::string, ZombieKind::Gear>& Gears() {
  static const std::map<std::string, ZombieKind::Gear> gears = {
      {"none", ZombieKind::Gear::None},
      {"shield", ZombieKind::Gear::Shield},
      {"riderHelmet", ZombieKind::Gear::RiderHelmet},
      {"gear", ZombieKind::Gear::Gear}};
  return gears;
}

// The meaningful range of each number of a kind; outside it (a typo, a 0 or
// a negative) the kind is unusable: a zombie that cannot be hurt, never
// walks or bites without pause would leave its day running for ever.
struct NumberRange {
  const char* field;
  float ZombieKind::*value;
  float lo, hi;
  bool openLow;  // lo itself is outside
};
constexpr NumberRange kRanges[] = {
    {"scale", &ZombieKind::scale, 0.3f, 3, false},
    {"health", &ZombieKind::health, 0, 1e6f, true},
    {"damage", &ZombieKind::damage, 0, 1e4f, false},
    {"speed", &ZombieKind::speed, 0, 20, true},
    {"speedDeviation", &ZombieKind::speedDeviation, 1, 5, false},
    {"vomitChance", &ZombieKind::vomitChance, 0, 1, false},
    {"attackSleep", &ZombieKind::attackSleep, 0, 60, true},
    {"armBrokenChance", &ZombieKind::armBrokenChance, 0, 1, false},
    {"legBrokenChance", &ZombieKind::legBrokenChance, 0, 1, false},
    {"headRatio", &ZombieKind::headRatio, 0, 100, false},
    {"knockbackChance", &ZombieKind::knockbackChance, 0, 1, false},
    {"resistanceScale", &ZombieKind::resistanceScale, 0, 100, false},
    {"animSpeed", &ZombieKind::animSpeed, 0, 10, true},
};

bool InRanges(const ZombieKind& k, std::string& error) {
  for (const NumberRange& r : kRanges) {
    const float v = k.*r.value;
    if (v < r.lo || v > r.hi || (r.openLow && v == r.lo)) {
      error = std::string(r.field) + ": " + FloatText(v) + " is not in " + (r.openLow ? "(" : "[") +
              FloatText(r.lo) + ", " + FloatText(r.hi) + "]";
      return false;
    }
  }
  if (k.money < 0 || k.money > 1'000'000) {
    error = "money: " + std::to_string(k.money) + " is not in [0, 1000000]";
    return false;
  }
  return true;
}

// The kind of one entry, or the reason it is unusable.
std::optional<ZombieKind> ReadKind(const Json& entry, std::string& error) {
  KindDesign d;
  if (!FromJson(entry, d, &error)) return std::nullopt;
  if (!InRanges(d.kind, error)) return std::nullopt;
  if (d.kind.name.empty()) {
    error = "no name";
    return std::nullopt;
  }
  auto frame = Frames().find(d.frame);
  if (frame == Frames().end()) {
    error = "frame: \"" + d.frame + "\" is not human, heavy or dog";
    return std::nullopt;
  }
  auto gear = Gears().find(d.gear);
  if (gear == Gears().end()) {
    error = "gear: \"" + d.gear + "\" is not none, shield, riderHelmet or gear";
    return std::nullopt;
  }
  ZombieKind k = d.kind;
  k.frame = frame->second;
  k.gear = gear->second;
  k.skin = Color::FromHex(d.skin, k.skin);
  k.shirt = Color::FromHex(d.shirt, k.shirt);
  k.pants = Color::FromHex(d.pants, k.pants);
  if (entry.contains("deploy")) {
    const DeployDesign& c = d.deploy;
    k.deployPriority.AddKey(c.from - 1, 0, 0, 0);
    k.deployPriority.AddKey(c.from, c.start, 0, 0);
    k.deployPriority.AddKey(c.full, c.peak, 0, 0);
  }
  return k;
}

}  // namespace

std::vector<ZombieKind> ZombieKinds::FromText(const std::string& text, const std::string& file) {
  std::vector<ZombieKind> kinds;
  Json doc;
  std::string error;
  if (!ParseJson(text, doc, &error) || !doc.is_array()) {
    Log::Info("zombies: " + file + " is not a JSON array of kinds (" + error + "); no zombie comes");
    return kinds;
  }
  std::set<std::string> seen;
  for (size_t i = 0; i < doc.size(); ++i) {
    error.clear();
    std::optional<ZombieKind> kind = ReadKind(doc[i], error);
    if (!kind) {
      Log::Info("zombies: " + file + " entry " + std::to_string(i) + " is unusable (" + error + "); skipped");
      continue;
    }
    if (!seen.insert(kind->name).second) {
      Log::Info("zombies: " + file + " lists \"" + kind->name + "\" twice; the second is skipped");
      continue;
    }
    kinds.push_back(std::move(*kind));
  }
  return kinds;
}

const std::vector<ZombieKind>& ZombieKinds::All() {
  static const std::vector<ZombieKind> kinds = [] {
    const char* path = "zombies/kinds.json";
    std::optional<std::string> text = Assets::ReadText(path);
    if (!text) {
      Log::Info(std::string("zombies: ") + path + " could not be read; no zombie comes");
      return std::vector<ZombieKind>();
    }
    return FromText(*text, path);
  }();
  return kinds;
}

void ZombieKinds::Register() {
  ZombieRig::RegisterEffects();
  for (const ZombieKind& kind : All())
    Templates::Register("Zombies/" + kind.name, [&kind] { return ZombieRig::Build(kind); });
}
