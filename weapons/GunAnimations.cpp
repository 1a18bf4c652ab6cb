/*
 * Turns a shared animation document for a gun family into the animator controller of one gun. The
 * cached JSON of the family is copied, its placeholders are filled with the gun's name, hand path,
 * hand positions and cocking sound, and the result is parsed and registered under "gun_" plus the
 * name. Edits must stay on the copy, because later guns of the same family start from the cached
 * document. If the family document cannot be loaded, the result is null.
 */
#include "weapons/GunAnimations.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/anim/AnimatorController.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"

using namespace engine;

namespace {

const char* const kFamilies[] = {"magazine", "revolver", "pump", "break", "bolt", "bow", "rocket"};

// The parsed family file, read once; null when it cannot be read.
const Json* Family(const std::string& family) {
  static std::map<std::string, std::unique_ptr<Json>> cache;
  auto it = cache.find(family);
  if (it != cache.end()) return it->second.get();
  std::unique_ptr<Json> doc;
  if (std::optional<std::string> text = Assets::ReadText("anim/gun_" + family + ".json")) {
    doc = std::make_unique<Json>();
    std::string error;
    if (!ParseJson(*text, *doc, &error)) {
      Log::Info("gun animations: anim/gun_" + family + ".json does not parse (" + error +
                "); those guns are not animated");
      doc.reset();
    } else if (!doc->is_object()) {
      Log::Info("gun animations: anim/gun_" + family + ".json holds " + JsonExcerpt(*doc) +
                ", not an object; those guns are not animated");
      doc.reset();
    }
  }
  // A failed load is stored as null too, so a bad file is read and logged once per family. The map
  // owns the document and nothing erases entries, so the returned pointer stays valid.
  return cache.emplace(family, std::move(doc)).first->second.get();
}

void FillName(Json& value, const std::string& gun) {
  if (!value.is_string()) return;
  std::string s = value.get<std::string>();
  // Replaces only the first placeholder in the string; 5 is the length of "{GUN}".
  if (size_t at = s.find("{GUN}"); at != std::string::npos) value = s.replace(at, 5, gun);
}

}  // namespace

std::shared_ptr<const AnimatorController> GunAnimations::For(const Fit& fit) {
  const std::string id = "gun_" + fit.name;
  std::string family = fit.family;
  // Checked before the file name is built, so only a listed family reaches the asset path.
  if (std::find(std::begin(kFamilies), std::end(kFamilies), family) == std::end(kFamilies)) {
    Log::Info("gun animations: " + fit.name + " has an unknown family \"" + family +
              "\"; it loads like a magazine gun");
    family = "magazine";
  }
  const Json* source = Family(family);
  if (!source) return nullptr;
  Json doc = *source;
  doc["name"] = id;
  if (doc.contains("clips") && doc["clips"].is_object()) {
    for (auto& [clipName, clip] : doc["clips"].items()) {
      if (clip.contains("tracks") && clip["tracks"].is_array())
        for (Json& track : clip["tracks"]) {
          // Quiet reads: the clip's own loader names whatever is wrong with a track.
          const auto text = [&track](const char* key) {
            const auto it = track.find(key);
            return it != track.end() && it->is_string() ? it->get<std::string>() : std::string();
          };
          if (!track.is_object() || text("path") != "{HAND}") continue;
          track["path"] = fit.handPath;
          // Any property other than "position.y" is scaled along x.
          const bool y = text("property") == "position.y";
          const float from = y ? fit.rest.y : fit.rest.x, to = y ? fit.handler.y : fit.handler.x;
          if (track.contains("keys") && track["keys"].is_array())
            for (Json& key : track["keys"]) {
              float share = 0;  // a number past the float range stays for the clip's loader to refuse
              // The second element of a key is a share of the way from the rest position (0) to
              // the magazine handler (1). With rest 0.2 and handler 0.1, a share of 0.5 becomes
              // 0.2 + 0.5 * (0.1 - 0.2) = 0.15.
              if (key.is_array() && key.size() == 2 && JsonToFloat(key[1], share))
                key[1] = from + share * (to - from);
            }
        }
      if (clip.contains("events") && clip["events"].is_array())
        for (Json& event : clip["events"])
          if (event.is_object() && event.contains("string") && event["string"] == "{COCKAUDIO}")
            event["string"] = fit.cockAudio.empty() ? std::string("Weapons/ReloadClick") : fit.cockAudio;
    }
  }
  if (doc.contains("layers") && doc["layers"].is_array())
    for (Json& layer : doc["layers"]) {
      if (layer.contains("states") && layer["states"].is_array())
        for (Json& state : layer["states"])
          if (state.is_object() && state.contains("name")) FillName(state["name"], fit.name);
      if (layer.contains("transitions") && layer["transitions"].is_array())
        for (Json& t : layer["transitions"])
          if (t.is_object()) {
            // Both ends get the same substitution as the state names above, so transitions still
            // match their states.
            if (t.contains("from")) FillName(t["from"], fit.name);
            if (t.contains("to")) FillName(t["to"], fit.name);
          }
    }
  std::shared_ptr<const AnimatorController> controller =
      AnimatorController::FromJson(doc, "anim/gun_" + family + ".json");
  if (controller) AnimatorController::Register(id, controller);
  return controller;
}
