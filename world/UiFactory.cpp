#include "world/UiFactory.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  auto* c = o->AddComponent<engine::Canvas>();
  c->sortingOrder = sortingOrder;
  return o;
}

GameObject* UiFactory::Panel(GameObject* parent, const std::string& name, TextAnchor where, Vec2 offset,
                             Vec2 size, Color color) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place(where, offset, size);
  o->AddComponent<Image>()->color = color;
  return o;
}

GameObject* UiFactory::Cover(GameObject* parent, const std::string& name, Color color) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Stretch();
  o->AddComponent<Image>()->color = color;
  return o;
}

Text* UiFactory::Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                       Color color, TextAnchor align, TextAnchor where, Vec2 offset, Vec2 boxSize,
                       const std::string& term) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<RectTransform>()->Place(where, offset, boxSize);
  Text* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = align;
  t->raycastTarget = false;
  if (!term.empty()) o->AddComponent<LocalizedText>()->SetTerm(term);
  return t;
}

Button* UiFactory::MakeButton(GameObject* parent, const std::string& name, const std::string& term,
                              TextAnchor where, Vec2 offset, Vec2 size, std::function<void()> onClick,
                              Color color) {
  GameObject* o = Panel(parent, name, where, offset, size, color);
  Button* b = o->AddComponent<Button>();
  Label(o, "Text", "", size.y * 0.42f, Color::White, TextAnchor::MiddleCenter, TextAnchor::MiddleCenter,
        {0, 0}, size, term);
  auto* click = o->AddComponent<AudioSource>();
  click->playOnAwake = false;
  click->ignoreListenerPause = true;
  Ref<AudioSource> clickRef(click);
  b->onClick.AddListener([clickRef, onClick] {
    if (AudioSource* s = clickRef.get()) s->PlayOneShot(AudioLibrary::Get("UI/Click"), 0.6f);
    if (onClick) onClick();
  });
  return b;
}
