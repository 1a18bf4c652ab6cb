/*
 * Reads a JSON object's list of template paths and keeps those that name a registered template.
 * Load fetches the text and FromText does the parsing and filtering, so both give the same result
 * for the same text.
 */
#include "world/Bookmark.h"

#include "engine/base/JsonUtil.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Templates.h"

using namespace engine;

Bookmark Bookmark::Load(const std::string& path) {
  std::optional<std::string> text = Assets::ReadText(path);
  if (!text) {
    Log::Info("bookmark " + path + ": the file does not read; it lists nothing");
    return {};
  }
  return FromText(*text, path);
}

Bookmark Bookmark::FromText(const std::string& text, const std::string& file) {
  Bookmark out;
  Json doc;
  std::string error;
  // The order matters: the key is indexed only once the document is known to be an object that
  // contains it.
  if (!ParseJson(text, doc, &error) || !doc.is_object() || !doc.contains("objectList") ||
      !doc["objectList"].is_array()) {
    Log::Info("bookmark " + file + ": no \"objectList\" list" + (error.empty() ? "" : " (" + error + ")") +
              "; it lists nothing");
    return out;
  }
  for (const Json& entry : doc["objectList"]) {
    if (!entry.is_string()) {
      Log::Info("bookmark " + file + ": an entry is not a template path; left out");
      continue;
    }
    const std::string path = entry.get<std::string>();
    // Checked at load time, so templates must be registered before the bookmark is read or their
    // entries are dropped.
    if (!Templates::Has(path)) {
      Log::Info("bookmark " + file + ": no template \"" + Excerpt(path) + "\"; left out");
      continue;
    }
    // Duplicates are kept: a path listed twice appears twice.
    out.objectList.push_back(path);
  }
  return out;
}
