#pragma once
// The one way out of the game for advert traffic. Requests name a placement
// ("OpenPause", "WatchVidoGetGold2", ...) that the host shows; a rewarded
// video's reward action runs once when the host reports a completed view and
// never when the view is skipped or fails.
#include <functional>
#include <memory>
#include <string>

class AdHost {
 public:
  virtual ~AdHost() = default;
  /// Runs the host's method for an event placement.
  virtual void Event(const std::string& actionName) = 0;
  /// Shows a rewarded video; calls `completed` once if (and only if) it is watched to the end.
  virtual void Video(const std::string& actionName, std::function<void()> completed) = 0;
};

class OpenAD {
 public:
  /// Logs "<name> 播放广告" and asks the host to run `actionName`.
  static void AdEvent(const std::string& actionName);
  /// The same request without the log line; the flag travels no further.
  static void AdEvent(const std::string& actionName, bool openBanner);
  /// Asks the host for the rewarded video `actionName`; `action` runs once per completed view.
  static void ADVideo(const std::string& actionName, std::function<void()> action);

  /// The host; by default one that logs and grants nothing (no advert service here).
  static AdHost& Host();
  static void SetHost(AdHost* host);  // not owned; nullptr restores the default
};
