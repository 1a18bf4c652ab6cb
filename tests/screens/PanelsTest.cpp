// Every panel the game opens, on its real screen: it closes on Escape and on
// the pad's East, its keys' focus starts on what the player most likely wants,
// and it fits the view at every interface size the settings offer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "campaign/Alert.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "player/KeyboardHandler.h"
#include "screens/AdvertPanel.h"
#include "screens/CampaignPrepare.h"
#include "screens/CampaignShop.h"
#include "screens/MainMenu.h"
#include "screens/SettingsPanel.h"
#include "state/Item.h"
#include "tools/Turret.h"

using namespace engine;

namespace {

// Shown: active in the scene and under enabled canvases.
bool Shown(const GameObject* o) {
  // A null counts as not shown, so the result of a lookup that found nothing can be passed
  // straight in.
  if (!o || !o->activeInHierarchy()) return false;
  // The walk starts at the object itself and goes up to the root. One disabled canvas on the way
  // is enough to hide it; objects without a canvas are passed over.
  for (const GameObject* p = o; p; p = p->parent())
    if (const auto* c = p->GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

GameObject* Named(const char* name) {
  return GameObject::FindByName(name);
}

// One row of the table both loop tests run through: load `screen`, call `open`, then find `panel`
// by name. The same `open` can run more than once and after a fresh load, so it must look up its
// objects when called and not keep pointers from an earlier screen.
struct PanelCase {
  const char* name;
  const char* screen;
  std::function<void()> open;
  const char* panel;       // the object that is shown while the panel is open
  // An empty string leaves the starting focus of that panel unchecked.
  const char* firstFocus;  // the widget the keys' focus starts on
  bool closes = true;      // false: no way back but its buttons (game over)
};

// Fills the campaign record before a test loads a screen, and puts the interface scale and the
// window metrics back afterwards, since both are static state that would carry over into the next
// test.
class PanelsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A campaign with something bought and money left, so every between-days panel has content.
    CampaignModel& c = DO::Campaign();
    c.day = 3;
    // Together with day 3 this must leave at least one item buyable: the shop details case and the
    // shop focus test both look for an entry that costs no more than the balance.
    c.balance = 400;
    c.totalIncome = 500;
    c.dayFinish = true;
    c.primaryWeapon = "Glock17";
    c.availableItems = {"Glock17"};
    DO::SaveCampaign();
  }
  void TearDown() override {
    // The size test ends at scale 1.5 in a 2560x1440 window. Undoing that here also covers a test
    // that a failed ASSERT leaves early.
    if (RenderSystem* r = RenderSystem::Find()) r->SetUiScale(1);
    Screen::Reset();
    GameFixture::TearDown();
  }
  // Runs three frames after the load so the screen has settled before a test calls into it; most
  // `open` functions use what they find without a null check.
  void Load(const char* screen) {
    engine.screens().Load(screen);
    engine.RunFrames(3);
  }
  // Press and release each get their own frame, so the button is down for one frame and up again
  // before the next Tap.
  void Tap(GamepadButton b) {
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, true));
    engine.Frame(1.0f / 60);
    Input::Feed(InputEvent::GamepadButtonEvent(0, b, false));
    engine.Frame(1.0f / 60);
  }
  // Gives "" when nothing has the focus, so a comparison fails with readable text. Two widgets of
  // the same name look alike here; tests that need the exact widget compare pointers instead.
  static std::string Focus() {
    GameObject* f = UiSystem::Instance().navigationFocus();
    return f ? f->name() : "";
  }

  static std::vector<PanelCase> Cases() {
    // These three are lookups, not pointers, because the table is built before its first screen is
    // loaded and each row must find the objects of the screen open at that moment.
    auto game = [] { return CampaignGame::Find(); };
    auto shop = [] { return GameObject::FindObjectOfType<CampaignShop>(); };
    auto prepare = [] { return GameObject::FindObjectOfType<CampaignPrepare>(); };
    return {
        {"settings over the menu", "Main", [] { SettingsPanel::Open(); }, "SettingsCanvas", "Volume"},
        {"name dialog", "Main", [] { MainMenu::Instance->Naming(); }, "NamingView", "Input"},
        {"new campaign question", "Main", [] { MainMenu::Instance->NewCampaign(); }, "ConfirmNewCampaign",
         "No"},
        {"pause", "CampaignGame", [game] { game()->Pause(); }, "PauseCanvas", "Resume"},
        {"settings over the pause", "CampaignGame",
         [game] {
           // The pause has to be open first: the test checks that PauseCanvas is shown again once
           // the settings above it close.
           game()->Pause();
           SettingsPanel::Open();
         },
         "SettingsCanvas", "Volume"},
        {"help", "CampaignGame", [game] { game()->ShowIntro(); }, "IntroCanvas", "Close"},
        {"help offer", "CampaignGame", [game] { game()->checkIntroCanvas->SetActive(true); },
         "CheckIntroCanvas", "Show"},
        {"turret's gun picker", "CampaignGame",
         [] {
           GameObject* o = Templates::Instantiate("Tools/Turret", Vec3{0, -1.5f, 0});
           // If the template or its Turret is missing, nothing opens and the row fails at the
           // test's Shown check instead of crashing here.
           if (Turret* t = o ? o->GetComponentInChildren<Turret>() : nullptr) t->ShowWeaponList();
         },
         "TurretWeaponList", ""},
        {"advert", "Main", [] { AdvertPanel::Show("Test", nullptr, 5); }, "AdvertCanvas", "Skip"},
        {"game over", "CampaignGame", [game] { game()->Gameover(); }, "GameOverCanvas", "", false},
        {"playground settings", "PlaygroundGame", [] { KeyboardHandler::openPlaygroundSettings(); },
         "PlaygroundSettingCanvas", ""},
        {"shop details", "CampaignShop",
         [shop] {
           // An item the player can buy now: its Buy button waits for the press.
           for (const CampaignShop::Entry& e : shop()->entries)
             if (e._item->cost <= DO::Campaign().balance && e._item->buyableAfterDay <= DO::Campaign().day &&
                 shop()->OutOfStockReason(*e._item).empty())
               return shop()->ShowItemDetails(e.item.get());
         },
         "Details", "Buy"},
        {"shop refusal", "CampaignShop", [shop] { shop()->alert->Show("No"); }, "Alert", "OK"},
        {"item picker", "CampaignPrepare",
         [prepare] { prepare()->OpenItemList(prepare()->primaryWeaponItemView.get()); }, "ItemListCanvas",
         "Button"},
        {"preparation refusal", "CampaignPrepare", [prepare] { prepare()->alert->Show("No"); }, "Alert",
         "OK"},
    };
  }
};

TEST_F(PanelsTest, EscapeAndThePadsEastCloseEveryPanelAndTheFocusStartsOnItsMainThing) {
  for (const PanelCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Load(c.screen);
    // Way 0 is Escape, way 1 is East. The screen is not loaded again in between, so the second
    // round also proves that a closed panel can be opened again.
    for (int way = 0; way < 2; ++way) {
      c.open();
      engine.RunFrames(2);
      // Held by reference: a panel may destroy itself on closing (an advert).
      const Ref<GameObject> panel(Named(c.panel));
      ASSERT_TRUE(Shown(panel.get()));
      // Remembered before the key press, to tell afterwards whether the same modal is still on top
      // or another one has taken its place.
      const Ref<ModalPanel> top(UiSystem::Instance().TopModal());
      ASSERT_NE(top, nullptr) << "a panel takes the keys and the pointer";
      if (*c.firstFocus) {
        EXPECT_EQ(Focus(), c.firstFocus);
      }
      if (way == 0) {
        Press(Key::Escape);
      } else {
        Tap(GamepadButton::East);
      }
      engine.RunFrames(2);
      if (!c.closes) {
        EXPECT_TRUE(Shown(panel.get())) << "stays until one of its buttons is chosen";
        // The panel is still open at this point, so a second round could not open it afresh; such
        // a row is tried with Escape alone.
        break;
      }
      // Fails only if the panel is still shown and the same modal is still on top. A modal left
      // open underneath, such as the pause below the settings, therefore does not count as a
      // failure.
      EXPECT_FALSE(Shown(panel.get()) && UiSystem::Instance().TopModal() == top.get())
          << (way == 0 ? "Escape" : "East") << " leaves it open";
      // Settings over the pause goes back to the pause, not further.
      if (std::string(c.name) == "settings over the pause") {
        EXPECT_TRUE(Shown(Named("PauseCanvas")));
      }
      // Closing the settings leaves the pause open. Resuming lets the next round call Pause() on a
      // running game.
      if (UiSystem::ModalOpen() && std::string(c.screen) == "CampaignGame") CampaignGame::Find()->Resume();
      engine.RunFrames(1);
    }
  }
}

TEST_F(PanelsTest, EveryPanelFitsTheViewAtEveryInterfaceSize) {
  const float uiScales[] = {0.75f, 1, 1.25f, 1.5f};  // the settings' slider, end to end
  const int windows[][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}};
  for (const PanelCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Load(c.screen);
    c.open();
    engine.RunFrames(2);
    ASSERT_TRUE(Shown(Named(c.panel)));
    // The panel is opened once and stays open through all 3 x 4 = 12 combinations of window and
    // size, so its layout has to follow each change live.
    for (const auto& w : windows) {
      ScreenMetrics m;
      m.windowWidth = w[0];
      m.windowHeight = w[1];
      // Only the width sets the scale. All three windows are 16:9, so the one ratio suits the
      // height too.
      m.scale = static_cast<float>(w[0]) / Screen::kReferenceWidth;
      Screen::Set(m);
      for (float s : uiScales) {
        RenderSystem::Current().SetUiScale(s);
        engine.RunFrames(1);
        int outside = 0;
        // Goes through everything drawn, not just the panel, so a stray widget of the screen
        // behind it fails the row as well.
        for (const UiSystem::DrawnRect& d : UiSystem::Instance().DrawnRects()) {
          const UiRect& r = d.rect;
          // Half a unit of slack for rounding: an edge at -0.4 passes, one at -0.6 fails.
          const float e = 0.5f;
          if (r.x >= -e && r.y >= -e && r.xMax() <= Screen::viewWidth() + e &&
              r.yMax() <= Screen::viewHeight() + e)
            continue;
          // Reports at most three rects for each window and size to keep the log short; the count
          // starts again with the next size.
          if (++outside <= 3)
            ADD_FAILURE() << "window " << w[0] << "x" << w[1] << " interface " << s << ": "
                          << d.object->name() << " at " << r.x << "," << r.y << " " << r.width << "x"
                          << r.height << " leaves the view";
        }
      }
    }
  }
}

TEST_F(PanelsTest, TheNameIsTypedAtOnceAndEnterKeepsIt) {
  Load("Main");
  MainMenu::Instance->Naming();
  engine.RunFrames(1);
  Input::Feed(InputEvent::TextEvent("Ada"));
  engine.RunFrames(1);
  EXPECT_EQ(MainMenu::Instance->namingInput->text(), "Ada") << "typing goes into the field without a click";
  Press(Key::Enter);
  EXPECT_EQ(DO::Player().playerName, "Ada");
  EXPECT_FALSE(Shown(Named("NamingView")));
  EXPECT_TRUE(Shown(Named("MenuView")));

  // An empty name is refused and the field stays ready for typing.
  MainMenu::Instance->Naming();
  // Empties the field first, so that Enter meets an empty name and not the "Ada" kept above.
  MainMenu::Instance->namingInput->SetTextWithoutNotify("");
  engine.RunFrames(1);
  Press(Key::Enter);
  EXPECT_TRUE(Shown(Named("NamingView")));
  // No click comes before this text, so the name becomes exactly "Bo" only if the refusal left the
  // field focused and empty.
  Input::Feed(InputEvent::TextEvent("Bo"));
  engine.RunFrames(1);
  Press(Key::Enter);
  EXPECT_EQ(DO::Player().playerName, "Bo");

  // The arrows leave the field for the buttons.
  MainMenu::Instance->Naming();
  engine.RunFrames(1);
  Press(Key::Down);
  EXPECT_EQ(Focus(), "OK");
  // The keys' focus and the field's own typing focus are checked separately: moving to OK must
  // also make the field let go.
  EXPECT_FALSE(MainMenu::Instance->namingInput->isFocused());
}

TEST_F(PanelsTest, TheShopStartsOnTheFirstAffordableItemAndKeepsTheFocusAfterABuy) {
  Load("CampaignShop");
  auto* shop = GameObject::FindObjectOfType<CampaignShop>();
  ASSERT_NE(shop, nullptr);
  Press(Key::Down);  // shows the focus
  GameObject* first = UiSystem::Instance().navigationFocus();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->name(), "FinishShopping");
  const CampaignShop::Entry* entry = nullptr;
  // Matches by pointer; `entry` stays null if the focus landed on something that is not an entry's
  // view.
  for (const CampaignShop::Entry& e : shop->entries)
    if (e.itemView.get() == first) entry = &e;
  ASSERT_NE(entry, nullptr) << first->name() << " is not a shop entry";
  EXPECT_LE(entry->_item->cost, DO::Campaign().balance);
  // Only entries before the focused one matter. One of them is a miss if its money button is
  // present, active and interactable and its cost is within the balance; with 400 to spend, an
  // item at 450 may rightly come earlier.
  for (const CampaignShop::Entry& e : shop->entries) {
    if (&e == entry) break;
    GameObject* money = e.itemView->Find("Action/MoneyButton");
    const bool earlierAffordable = money && money->activeSelf() &&
                                   money->GetComponent<Button>()->interactable &&
                                   e._item->cost <= DO::Campaign().balance;
    EXPECT_FALSE(earlierAffordable) << e.itemView->name() << " comes first and is affordable";
  }
  // Its details, bought there: the focus is back on the entry, not on "Done shopping".
  Press(Key::Enter);
  ASSERT_TRUE(Shown(Named("Details")));
  EXPECT_EQ(Focus(), "Buy");
  Press(Key::Enter);
  EXPECT_FALSE(Shown(Named("Details")));
  // Compares the object, not its name, so the entry's view has to outlive the purchase; a shop
  // that rebuilt its entries would fail here.
  EXPECT_EQ(UiSystem::Instance().navigationFocus(), first);
}

TEST_F(PanelsTest, TheItemPickerStartsOnWhatTheSlotHoldsAndGivesTheFocusBack) {
  // Set before the load so the screen starts from them. The slots hold different guns, which lets
  // the check below tell whose list was opened.
  DO::Campaign().availableItems = {"Glock17", "M686"};
  DO::Campaign().secondaryWeapon = "M686";
  Load("CampaignPrepare");
  auto* prepare = GameObject::FindObjectOfType<CampaignPrepare>();
  ASSERT_NE(prepare, nullptr);
  Press(Key::Left);  // shows the focus on Start day, then on to a slot
  Press(Key::Up);
  GameObject* slot = UiSystem::Instance().navigationFocus();
  ASSERT_NE(slot, nullptr);
  Press(Key::Enter);
  ASSERT_TRUE(prepare->listOpen());
  GameObject* focus = UiSystem::Instance().navigationFocus();
  ASSERT_NE(focus, nullptr);
  // The slot reached depends on the layout, so the expected gun is derived from its name: Glock17,
  // from SetUp, for PrimaryWeapon, and M686 otherwise.
  const std::string held = slot->name() == "PrimaryWeapon" ? "Glock17" : "M686";
  // The focus sits on the button inside a list entry, and it is the entry, its parent, that
  // carries the item's name.
  EXPECT_EQ(focus->parent()->name(), held) << "in the " << slot->name() << " list";
  Press(Key::Escape);
  EXPECT_FALSE(prepare->listOpen());
  EXPECT_EQ(UiSystem::Instance().navigationFocus(), slot) << "back on the slot the list was opened from";
}

TEST_F(PanelsTest, SettingsHidesWhatItCovers) {
  Load("CampaignGame");
  CampaignGame::Find()->Pause();
  SettingsPanel::Open();
  engine.RunFrames(2);
  // Nothing of the pause panel reads through: the settings' box is opaque.
  GameObject* box = Named("SettingsCanvas")->Find("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetComponent<Image>()->color.a, 1);
  // And the pad's layout has the room its words take, clear of the touch heading.
  auto* pad = box->Find("GamepadLayout")->GetComponent<Text>();
  const UiRect padBox = pad->gameObject()->GetComponent<RectTransform>()->rect();
  const UiRect touch = box->Find("TouchTitle")->GetComponent<RectTransform>()->rect();
  // The height the text needs for its words must not exceed the height of the box it is given.
  EXPECT_LE(pad->preferredHeight(), padBox.height);
  // The pad's box must end before the touch heading begins: a box at y 300 that is 120 high needs
  // the heading at 420 or beyond.
  EXPECT_LE(padBox.yMax(), touch.y);
}

}  // namespace
