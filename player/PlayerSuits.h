#pragma once
// Registers the suit templates "Suits/<Name>" from the designer table
// assets/suits/suits.json: one ragdoll per suit, its first child carrying the
// PlayerBody with the suit's bonuses, drawn in the suit's own colours and gear.
#include <string>
#include <vector>

class PlayerSuits {
 public:
  /// Registers every suit of the table (once per process; later calls do nothing).
  static void Register();
  /// Names of the registered suits, in table order.
  static const std::vector<std::string>& Names();
};
