#pragma once
// The procedural sprites of the tools, throwables and blasts ("Tools/...",
// "Blast/..."), registered once with the sprite library.
struct ToolArt {
  static void Register();
};
