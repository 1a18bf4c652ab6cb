#include "engine/audio/AudioLibrary.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/audio/StandardSounds.h"
#include "engine/audio/Synth.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// A page runs on one thread (no cross-origin isolation needed to host it):
// the clips are made between frames instead (BuildQueued).
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

struct Entry {
  AudioLibrary::Builder builder;
  ClipPtr clip;
  uint64_t generation = 0;  // changes with every Register and ClearBuilt: older builds are dropped
  bool building = false;    // some thread is making the clip right now
};

struct Registry {
  std::mutex mutex;
  std::condition_variable changed;  // a build finished, or work arrived
  // Shared, so a thread making a clip keeps its entry even if the name is dropped meanwhile.
  std::map<std::string, std::shared_ptr<Entry>, std::less<>> entries;
  std::set<std::string, std::less<>> reported;
  std::set<std::string, std::less<>> families;  // builders that registered their whole family
  std::deque<std::string> queue;                // names for the background builders
  std::vector<std::thread> workers;
  int busyWorkers = 0;
  bool stopping = false;
  bool defaults = false;
  bool silent = false;

  ~Registry() {
    {
      std::lock_guard lock(mutex);
      // Set under the mutex so a worker cannot miss it between testing its condition and going to
      // sleep.
      stopping = true;
      queue.clear();
    }
    changed.notify_all();
    // A std::thread must be joined before it is destroyed, or the process terminates. A build
    // already running is finished first.
    for (std::thread& t : workers) t.join();
  }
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

// Makes the clip of `e` on this thread unless it exists; waits when another
// thread is making it. Called and returns with `lock` held.
void BuildLocked(Registry& r, Entry& e, std::unique_lock<std::mutex>& lock) {
  r.changed.wait(lock, [&] { return !e.building; });
  if (e.clip || !e.builder) return;
  e.building = true;
  const uint64_t generation = e.generation;
  const AudioLibrary::Builder builder = e.builder;
  const bool silent = r.silent;
  lock.unlock();
  ClipPtr clip;
  if (silent) {
    Synth::Measuring measuring;
    clip = builder();
  } else {
    clip = builder();
  }
  lock.lock();
  e.building = false;
  if (e.generation == generation) e.clip = std::move(clip);
  r.changed.notify_all();
}

void Work(Registry& r) {
  std::unique_lock lock(r.mutex);
  for (;;) {
    r.changed.wait(lock, [&] { return r.stopping || !r.queue.empty(); });
    if (r.stopping) return;
    const std::string name = std::move(r.queue.front());
    r.queue.pop_front();
    auto it = r.entries.find(name);
    // A queued name can be out of date by now: forgotten, already built through Get, or being
    // built on another thread.
    if (it == r.entries.end() || it->second->clip || it->second->building) continue;
    const std::shared_ptr<Entry> entry = it->second;
    // Raised under the same hold of the mutex that removed the name, so no waiter sees an empty
    // queue and zero busy workers while this clip is still to be made.
    ++r.busyWorkers;
    BuildLocked(r, *entry, lock);
    --r.busyWorkers;
    r.changed.notify_all();
  }
}

}  // namespace

void AudioLibrary::Register(std::string name, Builder builder) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  std::shared_ptr<Entry>& slot = r.entries[std::move(name)];
  // An existing entry is reused rather than replaced, so a thread building from it sees the new
  // generation.
  if (!slot) slot = std::make_shared<Entry>();
  Entry& e = *slot;
  e.builder = std::move(builder);
  e.clip.reset();
  ++e.generation;
}

ClipPtr AudioLibrary::Get(std::string_view name) {
  Registry& r = Reg();
  std::unique_lock lock(r.mutex);
  auto it = r.entries.find(name);
  if (it != r.entries.end()) {
    const std::shared_ptr<Entry> entry = it->second;
    BuildLocked(r, *entry, lock);
    if (entry->clip) return entry->clip;
  }
  // The insert succeeds only the first time, which limits the log to one line per name until
  // Reset.
  const bool first = r.reported.insert(std::string(name)).second;
  lock.unlock();
  if (first) Log::Info("audio: no sound named \"" + std::string(name) + "\"; it stays silent");
  return nullptr;
}

bool AudioLibrary::Has(std::string_view name) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  return r.entries.contains(name);
}

std::vector<std::string> AudioLibrary::Names(std::string_view prefix) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> out;
  for (const auto& [name, entry] : r.entries) {
    // A name shorter than the prefix compares unequal, and an empty prefix matches every name. The
    // map's order makes the result sorted.
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  }
  return out;
}

void AudioLibrary::BuildAll() {
  Registry& r = Reg();
  std::unique_lock lock(r.mutex);
  // Collected first because BuildLocked releases the mutex, and a Reset in that gap would
  // invalidate an iterator into the map.
  std::vector<std::shared_ptr<Entry>> all;
  for (auto& [name, entry] : r.entries) all.push_back(entry);
  for (const auto& entry : all) BuildLocked(r, *entry, lock);
}

void AudioLibrary::BuildInBackground(int threads) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  for (const auto& [name, entry] : r.entries) {
    if (!entry->clip && !entry->building && entry->builder) r.queue.push_back(name);
  }
  if (!kThreads) return;
  if (threads <= 0) threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, 4);
  while (int(r.workers.size()) < threads) r.workers.emplace_back(Work, std::ref(r));
  r.changed.notify_all();
}

size_t AudioLibrary::BuildQueued(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  Registry& r = Reg();
  std::unique_lock lock(r.mutex);
  // At least one clip a call, so the queue empties however slow each clip is.
  do {
    if (r.queue.empty()) break;
    const std::string name = std::move(r.queue.front());
    r.queue.pop_front();
    auto it = r.entries.find(name);
    if (it == r.entries.end() || it->second->clip || it->second->building) continue;
    const std::shared_ptr<Entry> entry = it->second;
    BuildLocked(r, *entry, lock);
  } while (Clock::now() < until);
  return r.queue.size();
}

void AudioLibrary::WaitForBackground() {
  Registry& r = Reg();
  std::unique_lock lock(r.mutex);
  if (r.workers.empty()) {
    lock.unlock();
    BuildQueued(1e9);
    return;
  }
  r.changed.wait(lock, [&] { return r.queue.empty() && r.busyWorkers == 0; });
}

void AudioLibrary::ClearBuilt() {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  for (auto& [name, entry] : r.entries) {
    entry->clip.reset();
    // Makes a build in progress drop its result, so no clip from before the clear turns up
    // afterwards.
    ++entry->generation;
  }
}

void AudioLibrary::SetSilent(bool silent) {
  {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (r.silent == silent) return;
    r.silent = silent;
  }
  ClearBuilt();
}

bool AudioLibrary::silent() {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  return r.silent;
}

bool AudioLibrary::ClaimFamily(std::string_view family) {
  Registry& r = Reg();
  std::lock_guard lock(r.mutex);
  return r.families.emplace(family).second;
}

void AudioLibrary::Reset() {
  // Builders still running keep their entries alive (shared); the queue is dropped first.
  Registry& r = Storage();
  std::unique_lock lock(r.mutex);
  r.queue.clear();
  r.changed.wait(lock, [&] { return r.busyWorkers == 0; });
  r.entries.clear();
  r.reported.clear();
  r.families.clear();
  r.defaults = false;
  r.silent = false;
}

}  // namespace engine
