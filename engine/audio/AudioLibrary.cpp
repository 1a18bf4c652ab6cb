#include "engine/audio/AudioLibrary.h"

#include <map>
#include <set>

#include "engine/audio/StandardSounds.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

struct Entry {
  AudioLibrary::Builder builder;
  ClipPtr clip;
};

struct Registry {
  std::map<std::string, Entry, std::less<>> entries;
  std::set<std::string, std::less<>> reported;
  std::set<std::string, std::less<>> families;
  bool defaults = false;
};

Registry& Storage() {
  static Registry registry;
  return registry;
}

Registry& Reg() {
  Registry& registry = Storage();
  if (!registry.defaults) {
    registry.defaults = true;  // set first: registering calls back in here
    StandardSounds::RegisterAll();
  }
  return registry;
}

}  // namespace

void AudioLibrary::Register(std::string name, Builder builder) {
  Entry& e = Reg().entries[std::move(name)];
  e.builder = std::move(builder);
  e.clip.reset();
}

ClipPtr AudioLibrary::Get(std::string_view name) {
  Registry& r = Reg();
  auto it = r.entries.find(name);
  if (it != r.entries.end() && !it->second.clip && it->second.builder) it->second.clip = it->second.builder();
  if (it == r.entries.end() || !it->second.clip) {
    if (r.reported.insert(std::string(name)).second) {
      Log::Info("audio: no sound named \"" + std::string(name) + "\"; it stays silent");
    }
    return nullptr;
  }
  return it->second.clip;
}

bool AudioLibrary::Has(std::string_view name) {
  return Reg().entries.contains(name);
}

std::vector<std::string> AudioLibrary::Names(std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Reg().entries) {
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  }
  return out;
}

void AudioLibrary::BuildAll() {
  for (auto& [name, entry] : Reg().entries) {
    if (!entry.clip && entry.builder) entry.clip = entry.builder();
  }
}

void AudioLibrary::ClearBuilt() {
  for (auto& [name, entry] : Reg().entries) entry.clip.reset();
}

bool AudioLibrary::ClaimFamily(std::string_view family) {
  return Reg().families.emplace(family).second;
}

void AudioLibrary::Reset() {
  Storage() = Registry{};
}

}  // namespace engine
