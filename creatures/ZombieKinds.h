#pragma once
// The zombie kinds under "Zombies/": each kind's designer values (how it plays,
// when it comes, how it looks), read from assets/zombies/kinds.json, and the
// registration of their templates.
#include <string>
#include <vector>

#include "creatures/ZombieKind.h"

struct ZombieKinds {
  /// Every kind the game knows, in the order the playground lists them (the
  /// file's order), read once. A file that cannot be read gives none (logged).
  static const std::vector<ZombieKind>& All();
  /// The kinds of a kinds file's text. An entry that does not read (a wrong type,
  /// no name, an unknown frame or gear, a name listed twice) is logged and
  /// skipped; the others still load. `file` names the text in the log.
  static std::vector<ZombieKind> FromText(const std::string& text, const std::string& file);
  /// Registers every kind's template as "Zombies/<name>" and the effects they use. Safe to call again.
  static void Register();
};
