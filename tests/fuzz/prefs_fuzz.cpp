// The preference file, read from outside text: the parser alone, then a whole
// store opened over a folder (in memory) whose prefs.json holds the text and
// whose backup is good.
//
// Properties: the parser never crashes, at any depth (see Nested); values it accepts write a text that
// parses, with nothing skipped, to the same values and the same text; a store
// always opens, takes the file when it parses and the backup otherwise, moves
// a damaged file aside whole, and saves and reopens to the same values.
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/base/FileOps.h"
#include "engine/base/Prefs.h"

using engine::Prefs;

namespace {

// A folder in memory. Handles write into a buffer that lands in the file on close.
class MemoryFiles : public engine::FileOps {
 public:
  std::map<std::string, std::string> files;

  int OpenForWrite(const std::string& path, File* file) override {
    files[path].clear();
    open_[next_] = path;
    *file = next_++;
    return 0;
  }
  int Write(File file, std::string_view data) override {
    auto it = open_.find(file);
    if (it == open_.end()) return EBADF;
    files[it->second].append(data);
    return 0;
  }
  int Flush(File) override { return 0; }
  int Sync(File) override { return 0; }
  int Close(File file) override { return open_.erase(file) == 1 ? 0 : EBADF; }
  int Rename(const std::string& from, const std::string& to) override {
    auto it = files.find(from);
    if (it == files.end()) return ENOENT;
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return 0;
  }
  int SyncDir(const std::string&) override { return 0; }
  int ReadFile(const std::string& path, std::string* out) override {
    auto it = files.find(path);
    if (it == files.end()) return ENOENT;
    *out = it->second;
    return 0;
  }
  int Remove(const std::string& path) override { return files.erase(path) == 1 ? 0 : ENOENT; }
  bool Exists(const std::string& path) override { return path == "/prefs" || files.count(path) != 0; }
  int MakeDir(const std::string&) override { return 0; }

 private:
  std::map<File, std::string> open_;
  File next_ = 3;
};

const Prefs::Values& BackupValues() {
  static const Prefs::Values values{
      {"Player", std::string("{\"gold\":5}")}, {"IntroShown", 1}, {"audioListenerVolume", 0.5f}};
  return values;
}

void ParserRoundTrip(const std::string& text) {
  Prefs::Values values;
  std::string error;
  std::vector<std::string> skipped;
  if (!Prefs::Parse(text, values, &error, &skipped)) return;
  const std::string written = Prefs::Serialize(values);
  Prefs::Values again;
  skipped.clear();
  FUZZ_CHECK(Prefs::Parse(written, again, &error, &skipped), "its own text does not parse: " + error);
  FUZZ_CHECK(skipped.empty(), "its own text has skipped keys: " + skipped.front());
  FUZZ_CHECK(again == values, "its own text parses to other values: " + written);
  FUZZ_CHECK(Prefs::Serialize(again) == written, "writes another text the second time");
}

void OpenStore(const std::string& text) {
  MemoryFiles folder;
  folder.files["/prefs/prefs.json"] = text;
  folder.files["/prefs/prefs.json.bak"] = Prefs::Serialize(BackupValues());
  Prefs::Values parsed;
  const bool good = Prefs::Parse(text, parsed, nullptr, nullptr);
  {
    auto store = Prefs::OpenFile("/prefs", folder);
    if (good) {
      FUZZ_CHECK(store->values() == parsed, "a file that parses did not become the store");
    } else {
      FUZZ_CHECK(store->values() == BackupValues(), "a damaged file did not give way to the backup");
      FUZZ_CHECK(folder.files.count("/prefs/prefs.json.damaged-1") == 1 &&
                     folder.files["/prefs/prefs.json.damaged-1"] == text,
                 "the damaged file was not moved aside whole");
    }
    store->SetString("Campaign", text);  // outside text as a value, too
    FUZZ_CHECK(store->Save(), "the store does not save");
    const Prefs::Values saved = store->values();
    auto reopened = Prefs::OpenFile("/prefs", folder);
    FUZZ_CHECK(reopened->values() == saved, "the saved store reopens to other values");
  }
  for (const auto& [name, content] : folder.files)
    FUZZ_CHECK(name.find(".tmp-") == std::string::npos, "a temporary was left behind: " + name);
}

// Hand-edited files nested deeper than any call stack, beyond what -max_len
// lets an input reach: an input opening with the byte 0x01 is also tried as a
// value under a typed key, wrapped in 100,000 levels of arrays or objects (by
// the low bit of its second byte). The depth is fixed, so that it adds no
// coverage of its own and deep inputs stay few in the corpus.
std::string Nested(const uint8_t* data, size_t size) {
  constexpr size_t kDepth = 100000;
  const bool objects = (data[1] & 1) != 0;
  std::string text = R"({"format":1,"values":{"good":{"int":1},"deep":{"int":)";
  text.reserve(text.size() + kDepth * 6 + size);
  for (size_t i = 0; i < kDepth; ++i) text += objects ? "{\"a\":" : "[";
  text += fuzz::Text(data + 2, size - 2);
  for (size_t i = 0; i < kDepth; ++i) text += objects ? '}' : ']';
  return text + "}}}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  const std::string text = fuzz::Text(data, size);
  ParserRoundTrip(text);
  OpenStore(text);
  if (size >= 2 && data[0] == 0x01) {
    const std::string deep = Nested(data, size);
    ParserRoundTrip(deep);
    OpenStore(deep);
  }
  return 0;
}
