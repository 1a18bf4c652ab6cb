/*
 * Gives the three outside links, each through one call to Link, which asks the environment first
 * and then the links file. Nothing is cached, so each call reads the settings again. A link that
 * cannot be used comes back as an empty string.
 */
#include "state/Config.h"

#include <cstdlib>
#include <optional>

#include "engine/base/AppServices.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/scene/Assets.h"

// Links are settings of the deployment: the packager's links file
// (assets/links/links.json) names them, an environment variable overrides the
// file, and a link that neither sets is not configured (its button hides).
namespace {

constexpr const char* kLinksFile = "links/links.json";

// An absent file or key returns empty without a log line, since an unconfigured link is normal;
// only a malformed file or a value that is not text is logged.
std::string FromFile(const char* key) {
  std::optional<std::string> text = engine::Assets::ReadText(kLinksFile);
  if (!text) return "";
  engine::Json links;
  std::string error;
  if (!engine::ParseJson(*text, links, &error) || !links.is_object()) {
    engine::Log::Info(std::string("links: ") + kLinksFile + " is not a JSON object; no outside links");
    return "";
  }
  auto it = links.find(key);
  if (it == links.end()) return "";
  if (!it->is_string()) {
    engine::Log::Info(std::string("links: ") + kLinksFile + ": \"" + key + "\" is " +
                      engine::JsonExcerpt(*it) + ", not a web address; the link stays hidden");
    return "";
  }
  return it->get<std::string>();
}

std::string Link(const char* key, const char* variable) {
  const char* v = std::getenv(variable);
  // A variable set to an empty string counts as unset and falls back to the file. A non-empty one
  // that fails the check below does not fall back: the link ends up empty.
  std::string url = v && *v ? std::string(v) : FromFile(key);
  if (!url.empty() && !engine::AppServices::IsOpenableUrl(url)) {
    engine::Log::Info(std::string("links: \"") + key + "\" is not a web address; the link stays hidden");
    url.clear();
  }
  return url;
}

}  // namespace

std::string Config::urlHowToPlay() {
  return Link("howToPlay", "DEADLANES_URL_HOW_TO_PLAY");
}
std::string Config::urlDiscord() {
  return Link("chat", "DEADLANES_URL_CHAT");
}
std::string Config::urlMoreGame() {
  return Link("moreGames", "DEADLANES_URL_MORE_GAMES");
}
