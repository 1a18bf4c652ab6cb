#pragma once
// A designer's list of asset references, kept as a data asset: a file of
// the game data naming the templates one part of a screen draws from (the
// sidewalk's props, say), so that designers add or drop an asset by editing
// the list. The file reads
//
//   {"objectList": ["Street/Props/Bin", "Street/Props/Car", ...]}
//
// An entry that is not a text, or names no template, is logged and left out;
// a file that does not read gives an empty list (logged), never a failure.
#include <string>
#include <vector>

class Bookmark {
 public:
  std::vector<std::string> objectList;  // template paths, in the file's order

  /// The bookmark in the game data file `path` (e.g. "street/props.json").
  static Bookmark Load(const std::string& path);
  /// The bookmark of a file's text; `file` names it in the log.
  static Bookmark FromText(const std::string& text, const std::string& file);
};
