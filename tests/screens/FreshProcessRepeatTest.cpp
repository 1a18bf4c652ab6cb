#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "campaign/CampaignGame.h"
#include "creatures/Zombie.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/base/Localization.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "player/Player.h"
#include "screens/AddADManager.h"

using namespace engine;

namespace {

// One short seeded day in a fixture of its own, summed up as text: what a
// test in this process would see of the help's key names, the dog's art and
// voice, the menu's advert object settling, and the street after a few seconds.
class TinyGame : public GameFixture {
 public:
  std::string Play() {
    SetUp();
    std::ostringstream out;
    const std::string help = Localization::Global().Localize("HowToPlayText");
    out << "help keys named: " << (help.find("{KEY_") == std::string::npos) << "\n";
    Templates::Get("Pets/Dog");  // brings the pets' art and voices
    out << "dog sprite: " << SpriteLibrary::Has("Pets/DogTorso") << "\n";
    out << "dog snarl: " << AudioLibrary::Has("Animals/DogSnarl") << "\n";
    out << "advert settled before the menu: " << AddADManager::Await() << "\n";
    engine.screens().Load("Main");
    engine.RunGameSeconds(2);
    out << "advert settled on the menu: " << AddADManager::Await() << "\n";
    engine.screens().Load("CampaignGame");
    engine.RunGameSeconds(12);
    CampaignGame* game = CampaignGame::Find();
    out << "game: " << (game != nullptr) << "\n";
    if (game) {
      out << "wave " << game->waveCount << " zombies " << game->zombies.size() << "\n";
      if (Player* p = game->player.get()) out << "health " << std::lround(p->health) << "\n";
      for (const auto& z : game->zombies)
        if (z && z->gameObject())
          out << "zombie x " << std::lround(z->gameObject()->transform().position().x * 10) << "\n";
    }
    TearDown();
    return out.str();
  }
  void TestBody() override {}
};

// Two identical runs in one process: nothing the first one registers, claims
// or caches outside the registries that reset may change what the second sees.
TEST(FreshProcessRepeatTest, OneGameRunTwiceInAProcessGivesTheSameResult) {
  std::string first, second;
  {
    TinyGame run;
    first = run.Play();
  }
  {
    TinyGame run;
    second = run.Play();
  }
  EXPECT_NE(first.find("help keys named: 1\ndog sprite: 1\ndog snarl: 1\nadvert settled before the menu: 0\n"
                       "advert settled on the menu: 1\ngame: 1\n"),
            std::string::npos)
      << first;
  EXPECT_EQ(first, second);
}

}  // namespace
