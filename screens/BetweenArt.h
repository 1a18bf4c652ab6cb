#pragma once
// Pictures of the screens between days, drawn by code once and kept in the
// sprite library: an icon for every kind of item ("ItemIcon/..."), the flags
// of the ranking rows ("Flags/<code>", lower-case country codes, and
// "Flags/Default"), and a padlock ("Between/Lock").
#include <string>

class Item;
namespace engine {
class GameObject;
}

struct BetweenArt {
  /// Registers the sprite builders. Safe to call again.
  static void Register();
  /// The icon sprite of an item: the look its template shows (a tool's "Sprite",
  /// else "Mask/Sprite", a gun's or blade's "Body"), else the icon of its kind.
  static std::string IconOf(const Item& item);
};
