#include "engine/base/AppServices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/base/FileOps.h"
#include "engine/base/Log.h"

#ifndef DL_VERSION
#define DL_VERSION "0.0.0"
#endif

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr int kPlatformWebBrowser = 17;
#else
constexpr int kPlatformLinuxDesktop = 13;
#endif

bool& QuitFlag() {
  static bool quit = false;
  return quit;
}

AppServices::UrlLauncher& Launcher() {
  static AppServices::UrlLauncher launcher;
  return launcher;
}

#ifdef __EMSCRIPTEN__
// In a browser a link opens in a new tab, with no way back into the game's page.
bool LaunchBrowser(const std::string& url) {
  // A tap's activation lasts a few seconds, so the browser lets the frame after it open a tab.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
  return true;
}
#else
// Starts xdg-open with the link as its only argument and reaps it on a
// detached thread, so the game neither waits nor leaves a zombie process.
bool LaunchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = -1;
  const int err = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (err != 0) {
    Log::Info("open link: could not start xdg-open: " + FileOps::ErrorText(err));
    return false;
  }
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
#endif

// Fills `out` from the system's random source; false when it is unavailable.
bool SystemRandom(unsigned char* out, size_t size) {
#ifdef __EMSCRIPTEN__
  // The browser's crypto.getRandomValues, 256 bytes a call at most.
  for (size_t done = 0; done < size; done += 256) {
    if (::getentropy(out + done, std::min<size_t>(256, size - done)) != 0) return false;
  }
  return true;
#else
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::getrandom(out + done, size - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
#endif
}

// Stand-in when getrandom fails: unique within the process and unlikely to
// repeat across processes, though not unpredictable.
void FallbackRandom(unsigned char* out, size_t size) {
  static std::uint64_t counter = 0;
  // Mixes the clock, the process id and a call counter, so two calls within one clock tick still
  // start from different values. The loop is the SplitMix64 generator, which relies on unsigned
  // wrap-around, and keeps the low byte of each result.
  std::uint64_t x =
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^
      (static_cast<std::uint64_t>(::getpid()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
  for (size_t i = 0; i < size; ++i) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    out[i] = static_cast<unsigned char>(z ^ (z >> 31));
  }
}

}  // namespace

std::string AppServices::VersionText() {
  return DL_VERSION;
}

int AppServices::PlatformCode() {
#ifdef __EMSCRIPTEN__
  return kPlatformWebBrowser;
#else
  return kPlatformLinuxDesktop;
#endif
}

std::string AppServices::NewGuid() {
  unsigned char bytes[16];
  if (!SystemRandom(bytes, sizeof bytes)) {
    Log::Info("guid: the system random source failed (" + FileOps::ErrorText(errno) +
              "); using a time-based stand-in");
    FallbackRandom(bytes, sizeof bytes);
  }
  // The masks keep the random low bits and force the fixed high ones: 0xAB in byte 6 becomes 0x4B,
  // and 0xFF in byte 8 becomes 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // variant 10xx
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

bool AppServices::IsOpenableUrl(std::string_view url) {
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest[0] == '/') return false;  // no host
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
  }
  return true;
}

bool AppServices::OpenUrl(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    std::string shown;
    for (char c : url.substr(0, 200)) {
      const auto u = static_cast<unsigned char>(c);
      shown += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    Log::Info("open link: refused \"" + shown +
              "\": only http:// and https:// links without spaces or "
              "control characters are opened");
    return false;
  }
  const std::string link(url);
  if (const UrlLauncher& launcher = Launcher()) return launcher(link);
  return LaunchBrowser(link);
}

void AppServices::SetUrlLauncher(UrlLauncher launcher) {
  Launcher() = std::move(launcher);
}

// Only sets a flag, which stays set until ClearQuitRequest.
void AppServices::Quit() {
  QuitFlag() = true;
}
bool AppServices::QuitRequested() {
  return QuitFlag();
}
void AppServices::ClearQuitRequest() {
  QuitFlag() = false;
}

Action<>& AppServices::OnLowMemory() {
  static Action<> action;
  return action;
}

void AppServices::NotifyLowMemory() {
  OnLowMemory().Invoke();
}

}  // namespace engine
