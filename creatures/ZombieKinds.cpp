/*
 * Turns a JSON list of zombie designs into ZombieKind values and registers a build template for
 * each. Register asks All for the kinds; the first call reads the asset and hands its text to
 * FromText, which puts each array entry through ReadKind. There a KindDesign collects the raw
 * values, with frame, gear and colours still as strings, before they are converted. A bad entry
 * costs only itself, while an unreadable file or one that is not an array gives an empty list.
 */
#include "creatures/ZombieKinds.h"

#include <map>
#include <optional>
#include <set>

#include "creatures/ZombieRig.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"

using namespace engine;

namespace {

// Copies in a day's spawn pool: none before `from`, `start` on that day, rising to `peak` by day `full`.
struct DeployDesign {
  float from = 0, start = 0, full = 0, peak = 0;

  template <class V>
  void Visit(V& v) {
    v("from", from, 0.f, 100000.f);
    v("start", start, 0.f, 1000.f);
    v("full", full, 0.f, 100000.f);
    v("peak", peak, 0.f, 1000.f);
  }
};

// One row of assets/zombies/kinds.json (see assets/zombies/README.md); the
// defaults are ZombieKind's.
struct KindDesign {
  ZombieKind kind;
  std::string frame = "human", gear = "none";
  // Initialised from `kind`, so `kind` must stay declared above them; a colour the entry omits
  // thus keeps ZombieKind's default.
  std::string skin = kind.skin.ToHex(), shirt = kind.shirt.ToHex(), pants = kind.pants.ToHex();
  DeployDesign deploy;

  template <class V>
  void Visit(V& v) {
    v("name", kind.name);
    v("frame", frame);
    v("gear", gear);
    // The meaningful range of each number; outside it (a typo, a 0 or a
    // negative) the kind is unusable: a zombie that cannot be hurt, never
    // walks or bites without pause would leave its day running for ever.
    v("scale", kind.scale, 0.3f, 3.f);
    v("skin", skin);
    v("shirt", shirt);
    v("pants", pants);
    v("health", kind.health, 1.f, 1e6f);
    v("damage", kind.damage, 0.f, 1e4f);
    v("money", kind.money, 0, 1'000'000);
    v("speed", kind.speed, 0.01f, 20.f);
    v("speedDeviation", kind.speedDeviation, 1.f, 5.f);
    v("vomitChance", kind.vomitChance, 0.f, 1.f);
    v("attackSleep", kind.attackSleep, 0.01f, 60.f);
    v("armBrokenChance", kind.armBrokenChance, 0.f, 1.f);
    v("legBrokenChance", kind.legBrokenChance, 0.f, 1.f);
    v("fireproof", kind.fireproof);
    v("headRatio", kind.headRatio, 0.f, 100.f);
    v("knockbackChance", kind.knockbackChance, 0.f, 1.f);
    v("resistanceScale", kind.resistanceScale, 0.f, 100.f);
    v("deploy", deploy);
    v("deployAfterDay", kind.deployAfterDay, 0, 100000);
    v("voice", kind.voice);
    v("animSpeed", kind.animSpeed, 0.01f, 10.f);
  }
};

const std::map<std::string, ZombieKind::Frame>& Frames() {
  static const std::map<std::string, ZombieKind::Frame> frames = {{"human", ZombieKind::Frame::Human},
                                                                  {"heavy", ZombieKind::Frame::Heavy},
                                                                  {"dog", ZombieKind::Frame::Dog}};
  return frames;
}

// Names match exactly, case included: "riderhelmet" is refused. A new gear needs a row here and a
// mention in ReadKind's complaint.
const std::map<std::string, ZombieKind::Gear>& Gears() {
  static const std::map<std::string, ZombieKind::Gear> gears = {
      {"none", ZombieKind::Gear::None},
      {"shield", ZombieKind::Gear::Shield},
      {"riderHelmet", ZombieKind::Gear::RiderHelmet},
      {"gear", ZombieKind::Gear::Gear}};
  return gears;
}

// The kind of one entry; none when it is unusable (one line says why).
std::optional<ZombieKind> ReadKind(const Json& entry, const std::string& where) {
  KindDesign d;
  const JsonFields fields(entry, where, JsonFields::OnBad::SkipEntry);
  if (!entry.is_object()) {
    fields.Complain(JsonExcerpt(entry) + " is not a zombie kind");
    return std::nullopt;
  }
  fields.Read(d);
  // One bad number drops the whole entry instead of being clamped: speed 0 lies below the 0.01
  // minimum, so that kind is left out.
  if (fields.failed()) return std::nullopt;
  if (d.kind.name.empty()) {
    fields.Complain("no name");
    return std::nullopt;
  }
  auto frame = Frames().find(d.frame);
  if (frame == Frames().end()) {
    fields.Complain("frame \"" + Excerpt(d.frame) + "\" is not human, heavy or dog");
    return std::nullopt;
  }
  auto gear = Gears().find(d.gear);
  if (gear == Gears().end()) {
    fields.Complain("gear \"" + Excerpt(d.gear) + "\" is not none, shield, riderHelmet or gear");
    return std::nullopt;
  }
  ZombieKind k = d.kind;
  k.frame = frame->second;
  k.gear = gear->second;
  k.skin = Color::FromHex(d.skin, k.skin);
  k.shirt = Color::FromHex(d.shirt, k.shirt);
  k.pants = Color::FromHex(d.pants, k.pants);
  // With from 5, start 2, full 15 and peak 10 the keys are 0 at day 4, 2 at day 5 and 10 at day
  // 15. The zero key one day ahead of `from` keeps the kind out until then. Without "deploy" the
  // curve gets no keys at all.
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
    std::optional<ZombieKind> kind = ReadKind(doc[i], "zombies: " + file + " entry " + std::to_string(i));
    if (!kind) continue;
    // Names become template names, so they must be unique. Only entries that passed ReadKind claim
    // one: after an unusable first "Dog", a later valid "Dog" is still taken.
    if (!seen.insert(kind->name).second) {
      Log::Info("zombies: " + file + " lists \"" + kind->name + "\" twice; the second is skipped");
      continue;
    }
    kinds.push_back(std::move(*kind));
  }
  return kinds;
}

const std::vector<ZombieKind>& ZombieKinds::All() {
  // Filled once, on the first call; a failed read is kept as an empty list too, and later calls do
  // not try again.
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
  // The lambda keeps a reference to the kind, not a copy. That holds because All returns a static
  // vector that is never changed after it is built; looping over a temporary or a by-value `kind`
  // would leave it dangling.
  for (const ZombieKind& kind : All())
    Templates::Register("Zombies/" + kind.name, [&kind] { return ZombieRig::Build(kind); });
}
