#include "world/OpenAD.h"

#include "engine/base/Log.h"

namespace {

// Without an advert service nothing is shown, so nothing is ever completed.
class SilentHost : public AdHost {
 public:
  void Event(const std::string&) override {}
  void Video(const std::string& actionName, std::function<void()>) override {
    engine::Log::Info("advert \"" + actionName + "\": no advert service; no reward");
  }
};

SilentHost g_silent;
AdHost* g_host = &g_silent;

}  // namespace

AdHost& OpenAD::Host() {
  return *g_host;
}
void OpenAD::SetHost(AdHost* host) {
  g_host = host ? host : &g_silent;
}

void OpenAD::AdEvent(const std::string& actionName) {
  engine::Log::Info(actionName + " 播放广告");
  g_host->Event(actionName);
}

void OpenAD::AdEvent(const std::string& actionName, bool /*openBanner*/) {
  g_host->Event(actionName);
}

void OpenAD::ADVideo(const std::string& actionName, std::function<void()> action) {
  // The host may call back more than once by mistake; the reward still runs once.
  auto once = std::make_shared<std::function<void()>>(std::move(action));
  g_host->Video(actionName, [once] {
    if (*once) {
      auto reward = std::move(*once);
      *once = nullptr;
      reward();
    }
  });
}
