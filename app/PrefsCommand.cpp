/*
 * Runs one command on the preference store: list, get, delete or set. Results go to out and
 * complaints to err, and the return value is the exit code: 0 for success, 1 for a missing key or
 * a failed save, 2 for a value that does not fit its type. The caller must have checked the
 * command and its argument count, because any other first word is handled as set.
 */
#include "app/PrefsCommand.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "engine/base/CharConv.h"
#include "engine/base/JsonUtil.h"
#include "engine/base/Prefs.h"

namespace app {

namespace {

std::string ValueText(const engine::Prefs::Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
  return engine::FloatText(std::get<float>(v));
}

const char* TypeName(const engine::Prefs::Value& v) {
  return std::holds_alternative<std::string>(v) ? "string" : std::holds_alternative<int>(v) ? "int" : "float";
}

}  // namespace

bool PrefsCommandWrites(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "set" || args[0] == "delete");
}

int RunPrefsCommand(engine::Prefs& prefs, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  const std::string& cmd = args.at(0);
  if (cmd == "list") {
    for (const std::string& key : prefs.Keys()) {
      auto v = prefs.Get(key);
      if (v) out << key << "\t" << TypeName(*v) << "\t" << ValueText(*v) << "\n";
    }
    return 0;
  }
  if (cmd == "get") {
    auto v = prefs.Get(args[1]);
    if (!v) {
      err << "no preference named " << args[1] << "\n";
      return 1;
    }
    out << ValueText(*v) << "\n";
    return 0;
  }
  if (cmd == "delete") {
    // Deleting a key that is not there counts as success and skips the save.
    if (!prefs.HasKey(args[1])) return 0;
    prefs.DeleteKey(args[1]);
    if (!prefs.Save()) {
      err << "could not save the preference store (see the log)\n";
      return 1;
    }
    return 0;
  }
  // set KEY VALUE [--int|--float]
  const std::string& key = args[1];
  const std::string& value = args[2];
  std::string type = args.size() == 4 ? args[3] : "";
  if (type == "--int") {
    int n = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    // The whole text must be used up: "12abc" parses as 12 but leaves end at the 'a', so it is
    // refused before the store is touched.
    if (ec != std::errc() || end != value.data() + value.size()) {
      err << "prefs set: " << value << " is not a whole number\n";
      return 2;
    }
    prefs.SetInt(key, n);
  } else if (type == "--float") {
    float f = 0;
    auto [end, ec] = engine::FromChars(value.data(), value.data() + value.size(), f);
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(f)) {
      err << "prefs set: " << value << " is not a number\n";
      return 2;
    }
    prefs.SetFloat(key, f);
  } else {
    // Without a type option the value stays text, so setting 12 stores the string "12", not a
    // number.
    prefs.SetString(key, value);
  }
  if (!prefs.Save()) {
    err << "could not save the preference store (see the log)\n";
    return 1;
  }
  return 0;
}

}  // namespace app
