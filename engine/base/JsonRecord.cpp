/*
 * Turns a failure while reading a record into one line of text that names the field, following
 * parent links that lead from the failing value up to the root.
 */
#include "engine/base/JsonRecord.h"

#include <vector>

namespace engine::json_detail {

std::string PathText(const PathNode* node) {
  std::vector<const PathNode*> chain;
  // The links run from the inside out, so they are collected and then walked in reverse: x, pos,
  // index 1, stageItems becomes "stageItems[1].pos.x".
  for (; node != nullptr; node = node->parent) chain.push_back(node);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const PathNode* n = *it;
    if (n->key.empty()) {
      text += '[';
      text += std::to_string(n->index);
      text += ']';
    } else {
      if (!text.empty()) text += '.';
      text += n->key;
    }
  }
  return text;
}

bool Fail(const PathNode* node, std::string_view what, std::string* error) {
  if (error != nullptr) {
    std::string path = PathText(node);
    *error = path.empty() ? std::string(what) : path + ": " + std::string(what);
  }
  return false;
}

bool FailType(const PathNode* node, std::string_view expected, const Json& got, std::string* error) {
  return Fail(node, "expected " + std::string(expected) + ", got " + JsonTypeName(got), error);
}

}  // namespace engine::json_detail
