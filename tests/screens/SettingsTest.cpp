/*
 * Checks that the stored language, key bindings and volumes reach the running game, and that
 * choices made while it runs are stored. Tests write raw values into the prefs and then load a
 * screen or call the loading function, or they act on the settings panel and read the prefs back.
 * Bad stored values must fall back to defaults without spoiling the good ones beside them. The
 * chosen language belongs to the whole process, so the fixture puts English back after every test.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "GameFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Localization.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyBindings.h"
#include "player/KeyboardHandler.h"
#include "player/Player.h"
#include "screens/GameLanguage.h"
#include "screens/MenuSettings.h"
#include "screens/SettingsPanel.h"
#include "weapons/Weapon.h"

using namespace engine;

namespace {

class SettingsTest : public GameFixture {
 protected:
  void TearDown() override {
    Localization::Global().SetLanguage("en");
    GameFixture::TearDown();
  }
  // Runs three frames after the load, so that objects of the new screen can be looked up by name.
  void Load(const std::string& screen) {
    engine.screens().Load(screen);
    engine.RunFrames(3);
  }
  // Gives the text of the object's "Text" child, or an empty string when either is missing; a test
  // should therefore make sure a text is not empty before comparing with it.
  static std::string TextOf(const char* object) {
    GameObject* o = GameObject::FindByName(object);
    GameObject* label = o ? o->Find("Text") : nullptr;
    return label ? label->GetComponent<Text>()->text : "";
  }
};

TEST_F(SettingsTest, TheStartLanguageIsTheStoredChoiceElseTheLocale) {
  // A null pointer stands for a variable that is not set and "" for one set to nothing; an empty
  // `stored` means no stored choice.
  struct Case {
    const char* stored;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  };
  const Case cases[] = {
      {"", nullptr, nullptr, nullptr, "en"},
      {"", nullptr, nullptr, "zh_CN.UTF-8", "zh"},
      {"", "", "", "zh_TW", "zh"},                        // empty values do not count
      {"", "en_US.UTF-8", nullptr, "zh_CN.UTF-8", "en"},  // LC_ALL decides first
      {"", nullptr, "zh_CN", "en_GB", "zh"},              // then LC_MESSAGES
      {"", "C", nullptr, "zh_CN", "en"},                  // the C locale is English
      {"", "POSIX", nullptr, "zh_CN", "en"},
      {"", nullptr, nullptr, "fr_FR.UTF-8", "en"},  // no French texts
      {"zh", "en_US", nullptr, nullptr, "zh"},      // the player's choice wins
      {"en", nullptr, nullptr, "zh_CN", "en"},
      {"xx", nullptr, nullptr, "zh_CN", "zh"},  // a stored language without texts is passed over
  };
  // The game's own start-up reads the process environment: each case sets it and starts the language.
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  // The values are copied because setenv may invalidate what getenv returned, and `had` tells an
  // unset variable from an empty one so both can be put back as they were.
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored ") + c.stored + " LANG " + (c.lang ? c.lang : "-"));
    if (*c.stored) {
      prefs->SetString(GameLanguage::kPrefsKey, c.stored);
    } else {
      // The key is removed because an earlier row may have stored a language that would decide
      // this one too.
      prefs->DeleteKey(GameLanguage::kPrefsKey);
    }
    // The rule is checked first with plain arguments, then once more with the same three values in
    // the environment.
    EXPECT_EQ(GameLanguage::StartLanguage(c.lcAll, c.lcMessages, c.lang), c.expected);
    const char* values[] = {c.lcAll, c.lcMessages, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) {
        setenv(names[i], values[i], 1);
      } else {
        unsetenv(names[i]);
      }
    }
    GameLanguage::ApplyAtStart();
    EXPECT_EQ(Localization::Global().CurrentLanguage(), c.expected) << "at start-up";
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      setenv(names[i], saved[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
  Localization::Global().SetLanguage("en");
}

TEST_F(SettingsTest, ChoosingALanguageRelocalisesTheOpenScreenAndIsKept) {
  Load("Main");
  const std::string english = TextOf("NewCampaign");
  // An empty text here would let the later comparison with the Chinese one pass without proving
  // anything.
  ASSERT_FALSE(english.empty());
  SettingsPanel::Open();
  engine.RunFrames(1);
  ASSERT_TRUE(UiSystem::ModalOpen());
  ASSERT_TRUE(GameLanguage::Choose("zh"));
  // No frame runs between the choice and this check, so the open screen has to change within
  // Choose itself.
  EXPECT_EQ(TextOf("NewCampaign"), Localization::Global().Get("NewCampaign"));
  EXPECT_NE(TextOf("NewCampaign"), english) << "the menu behind the panel still speaks English";
  EXPECT_EQ(TextOf("Done"), "完成");
  EXPECT_EQ(prefs->GetString(GameLanguage::kPrefsKey), "zh");
  // A language without texts is refused, and the refusal leaves the current one in place.
  EXPECT_FALSE(GameLanguage::Choose("xx"));
  EXPECT_EQ(Localization::Global().CurrentLanguage(), "zh");
}

TEST_F(SettingsTest, ARebindingIsRefusedWhenTheKeyIsTaken) {
  struct Case {
    const char* action;
    Key key;
    KeyBindings::Result result;
    const char* holder;
  };
  // Only the last row is accepted, so the earlier refusals all meet the default bindings. InUse is
  // the one result that names a holder. M is refused for Item1 as well as for Menu, so both the
  // action and its key are fixed.
  const Case cases[] = {
      {"Reload", Key::Space, KeyBindings::Result::InUse, "Kick"},
      {"Reload", Key::Digit3, KeyBindings::Result::InUse, "Item3"},
      {"Kick", Key::W, KeyBindings::Result::Reserved, ""},
      {"Kick", Key::Escape, KeyBindings::Result::Reserved, ""},
      {"Menu", Key::M, KeyBindings::Result::Fixed, ""},
      {"Item1", Key::M, KeyBindings::Result::Fixed, ""},
      {"Reload", Key::T, KeyBindings::Result::Bound, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " to " + std::string(KeyName(c.key)));
    std::string holder;
    EXPECT_EQ(KeyBindings::Rebind(c.action, c.key, &holder), c.result);
    EXPECT_EQ(holder, c.holder);
  }
  EXPECT_EQ(prefs->GetString(KeyBindings::kPrefsKey), "Reload=T") << "only the accepted one is stored";
  EXPECT_EQ(KeyBindings::Load().at("Kick"), Key::Space);
  KeyBindings::Reset();
  EXPECT_FALSE(prefs->HasKey(KeyBindings::kPrefsKey));
  // With the stored key gone, Reload is back on its default.
  EXPECT_EQ(KeyBindings::Load().at("Reload"), Key::R);
}

TEST_F(SettingsTest, StoredBindingsWithUnknownNamesKeepTheDefaults) {
  // One good entry among bad ones: an unknown action, an unknown key, a reserved key, an empty
  // entry and a name without a key. Each bad one is passed over by itself.
  prefs->SetString(KeyBindings::kPrefsKey, "Reload=T;Jump=J;Kick=NoSuchKey;Kick2=W;;SwitchWeapon");
  const KeyBindings::Map keys = KeyBindings::Load();
  EXPECT_EQ(keys.at("Reload"), Key::T);
  EXPECT_EQ(keys.at("Kick"), Key::Space);
  EXPECT_EQ(keys.at("Kick2"), KeyboardHandler::DefaultKey("Kick2"));
  EXPECT_EQ(keys.at("SwitchWeapon"), Key::Q);
  EXPECT_EQ(keys.count("Jump"), 0u);
}

// A hand-edited value of any size costs the log a few short lines.
TEST_F(SettingsTest, StoredBindingsOfAnySizeLogAFewShortLines) {
  // One overlong name and 100,000 unknown actions come before the good entry, which must still be
  // reached.
  std::string stored = std::string(200000, 'x') + ";";
  for (int i = 0; i < 100000; ++i) stored += "Jump=J;";
  prefs->SetString(KeyBindings::kPrefsKey, stored + "Reload=T");
  Log::Capture log;
  EXPECT_EQ(KeyBindings::Load().at("Reload"), Key::T);
  // There are 100,001 bad entries: three are logged one by one, and the fourth line sums up the
  // other 99,998.
  EXPECT_EQ(log.lines().size(), 4u);
  for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
  EXPECT_TRUE(log.Contains("… and 99,998 more"));
}

// The key pressed at the panel is stored, and the running game answers it at once.
TEST_F(SettingsTest, AKeyReboundInThePausedGameReloadsTheGun) {
  DO::Campaign().day = 2;
  Load("CampaignGame");
  CampaignGame* game = CampaignGame::Find();
  ASSERT_NE(game, nullptr);
  Player* player = game->player.get();
  ASSERT_NE(player->weapon.get(), nullptr);
  // A magazine with one round left has room to reload, so IsReloading can answer to the key.
  player->weapon->ammo = 1;
  game->Pause();
  SettingsPanel::Open();
  engine.RunFrames(1);
  SettingsPanel* panel = SettingsPanel::Get();
  panel->BeginRebind("Reload");
  Press(Key::T);
  EXPECT_EQ(KeyBindings::Load().at("Reload"), Key::T);
  EXPECT_EQ(prefs->GetString(KeyBindings::kPrefsKey), "Reload=T");
  EXPECT_FALSE(player->IsReloading()) << "the key was the panel's, not the game's";
  Press(Key::Escape);  // Done: the panel closes, the pause panel is back on top
  EXPECT_FALSE(GameObject::FindByName("SettingsCanvas")->GetComponent<Canvas>()->enabled());
  EXPECT_TRUE(game->isPaused());
  // The first Escape closed only the settings; this second one resumes the game, and only then are
  // the reload keys tried.
  Press(Key::Escape);
  ASSERT_FALSE(game->isPaused());
  Press(Key::R);
  EXPECT_FALSE(player->IsReloading()) << "R no longer reloads";
  Press(Key::T);
  EXPECT_TRUE(player->IsReloading());
}

TEST_F(SettingsTest, TheStoredVolumesApplyAtStart) {
  // Three different values, so that a volume applied to the wrong group would show.
  prefs->SetFloat(Setting::kVolumeKey, 0.3f);
  prefs->SetFloat(Setting::kMusicKey, 0.5f);
  prefs->SetFloat(Setting::kEffectsKey, 0.25f);
  Load("Main");
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
  EXPECT_FLOAT_EQ(AudioSystem::Instance().groupVolume(AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(AudioSystem::Instance().groupVolume(AudioGroup::Effects), 0.25f);
  // Opening the panel (which wakes the sound switch) keeps what plays.
  SettingsPanel::Open();
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

}  // namespace
