#pragma once
// Services of the host application: version, platform, GUIDs, links,
// quitting and the low-memory notice. Single-threaded.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Action.h"

namespace engine {

class AppServices {
 public:
  // Starts an outside program for a link that already passed the checks;
  // true when it was started.
  using UrlLauncher = std::function<bool(const std::string& url)>;

  // The build's version text ("0.1.0").
  static std::string VersionText();
  // 13: desktop Linux; 17: a web browser.
  static int PlatformCode();

  // A fresh version-4 GUID: 36 lower-case characters, 8-4-4-4-12 hex digits,
  // from the system's random source (never from the seedable game
  // generator, so seeding the game does not repeat GUIDs).
  static std::string NewGuid();

  // Opens an http:// or https:// link in the desktop browser (in the browser
  // build: a new tab, without access to the game's page). Anything else,
  // and links with spaces, control or non-ASCII characters, is refused with
  // a log line. The link is passed as one argument to xdg-open, with no
  // shell. True when the launcher started.
  static bool OpenUrl(std::string_view url);
  // Whether OpenUrl would accept the link.
  static bool IsOpenableUrl(std::string_view url);
  // Replaces the launcher (tests); an empty function restores xdg-open.
  static void SetUrlLauncher(UrlLauncher launcher);

  // Asks the main loop to stop; it reads QuitRequested() once per frame.
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  // Fired when the system reports low memory: caches should drop what they
  // can. The front end calls NotifyLowMemory.
  static Action<>& OnLowMemory();
  static void NotifyLowMemory();
};

}  // namespace engine
