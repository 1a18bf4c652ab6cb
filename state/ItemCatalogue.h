#pragma once
// Reads the designer's catalogue (assets/items/catalogue.json) and registers
// one template per item under "Items/<name>", each an object named by the
// item name that carries its Item. Entries that do not read are logged and
// skipped; the rest of the catalogue still loads.
#include <string>
#include <vector>

class ItemCatalogue {
 public:
  /// Registers the catalogue's templates; returns the item names in load order.
  static std::vector<std::string> Register(const std::string& assetPath = "items/catalogue.json");
  /// Same, from JSON text (tests).
  static std::vector<std::string> RegisterFromText(const std::string& text);
  /// The item names of the last registration, in load order.
  static const std::vector<std::string>& names();
  /// How many entries of the last registration were skipped (did not read, no name, twice).
  static int skippedEntries();
  /// Forgets the names, as a new process starts (tests; Templates::Reset drops the templates).
  static void Reset();
};
