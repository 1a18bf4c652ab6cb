#pragma once
// A canvas on the reference view and helpers to build widgets and to press,
// move and release pointers through the input queue.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override { Screen::Reset(); }

  /// An object with a RectTransform placed at a point of its parent.
  GameObject* Widget(const std::string& name, GameObject* parent, TextAnchor where, Vec2 offset, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
    o->AddComponent<RectTransform>()->Place(where, offset, size);
    return o;
  }
  /// A widget with an Image (a raycast target) covering it.
  GameObject* Panel(const std::string& name, GameObject* parent, UiRect r) {
    GameObject* o = Widget(name, parent, TextAnchor::UpperLeft, {r.x, r.y}, {r.width, r.height});
    o->AddComponent<Image>();
    return o;
  }

  void Frame() { engine.Frame(1.0f / 60); }
  void Down(Vec2 p, int id = kMousePointer) { Input::Feed(InputEvent::PointerDownEvent(id, p)); }
  void Move(Vec2 p, int id = kMousePointer) { Input::Feed(InputEvent::PointerMoveEvent(id, p)); }
  void Up(Vec2 p, int id = kMousePointer) { Input::Feed(InputEvent::PointerUpEvent(id, p)); }
  void Click(Vec2 p, int id = kMousePointer) {
    Down(p, id);
    Up(p, id);
    Frame();
  }

  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
