#pragma once
// Puts the opening story on a campaign day's game screen: the first zombie,
// the bus with its riders (hidden until they arrive), the camera's target,
// the dialogue bubbles, the Continue and Skip buttons. The screen animation
// "Story" runs it (assets/anim/game_screen.json).
namespace engine {
class GameObject;
}
class CampaignGame;

class StoryScene {
 public:
  /// The lines of the story, each a bubble named after its speaker ("Player_…", "Driver_…");
  /// the localised text is the term "Story/" + name.
  static const char* const kLines[];

  /// Builds the story's objects and widgets and wires them into `game` (not yet awake).
  static void Build(CampaignGame& game, engine::GameObject* canvas);
};
