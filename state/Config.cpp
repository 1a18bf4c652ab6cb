#include "state/Config.h"

#include <cstdlib>

// Links are settings of the deployment: an environment variable overrides the
// shipped value, so a distributor can point them elsewhere without a rebuild.
namespace {
std::string Setting(const char* name, const char* shipped) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string(shipped);
}
}  // namespace

std::string Config::urlHowToPlay() {
  return Setting("DEADLANES_URL_HOW_TO_PLAY", "https://deadlanes.example.org/how-to-play");
}
std::string Config::urlDiscord() {
  return Setting("DEADLANES_URL_CHAT", "https://deadlanes.example.org/chat");
}
std::string Config::urlMoreGame() {
  return Setting("DEADLANES_URL_MORE_GAMES", "");
}
