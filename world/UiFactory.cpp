/*
 * Assembles menu widgets from plain game objects: a RectTransform first, then the graphics and
 * behaviour, handing back the object or component the caller goes on to configure. Panel is the
 * base of the button, slider and toggle, and Label gives the button and toggle their text. A
 * scrolling area takes two steps: ScrollView prepares the viewport and an empty content object,
 * and FitContent later ties the content's height and the scrolling to them.
 */
#include "world/UiFactory.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

GameObject* UiFactory::Canvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<RectTransform>();
  // Qualified, because inside this class the bare name Canvas means this function.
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
  // Text lets the pointer through, so a label lying over a button or toggle does not take its
  // clicks.
  t->raycastTarget = false;
  // With an empty term the given text stays; MakeButton and MakeToggle pass empty text and rely on
  // the term instead.
  if (!term.empty()) o->AddComponent<LocalizedText>()->SetTerm(term);
  return t;
}

Button* UiFactory::MakeButton(GameObject* parent, const std::string& name, const std::string& term,
                              TextAnchor where, Vec2 offset, Vec2 size, std::function<void()> onClick,
                              Color color) {
  GameObject* o = Panel(parent, name, where, offset, size, color);
  Button* b = o->AddComponent<Button>();
  // The letters scale with the button: a height of 50 gives a font size of 21.
  Label(o, "Text", "", size.y * 0.42f, Color::White, TextAnchor::MiddleCenter, TextAnchor::MiddleCenter,
        {0, 0}, size, term);
  auto* click = o->AddComponent<AudioSource>();
  click->playOnAwake = false;
  click->ignoreListenerPause = true;
  Ref<AudioSource> clickRef(click);
  // The source sits on the button itself, so the listener holds a Ref and checks it in case the
  // object is gone. The sound starts before the callback, which may tear down the screen. An empty
  // onClick is allowed and leaves just the click.
  b->onClick.AddListener([clickRef, onClick] {
    if (AudioSource* s = clickRef.get()) s->PlayOneShot(AudioLibrary::Get("UI/Click"), 0.6f);
    if (onClick) onClick();
  });
  return b;
}

Slider* UiFactory::MakeSlider(GameObject* parent, const std::string& name, Vec2 at, float min, float max,
                              bool wholeNumbers) {
  // The transparent track carries the Slider and is larger than the visible bar, 300 by 40 against
  // 280 by 10. The bar, fill and handle give up raycasts so that none of them comes between the
  // pointer and the track.
  GameObject* track = Panel(parent, name, TextAnchor::UpperLeft, at, {300, 40}, Color{0, 0, 0, 0});
  GameObject* bar = Panel(track, "Track", TextAnchor::MiddleCenter, {0, 0}, {280, 10}, Color{1, 1, 1, 0.18f});
  bar->GetComponent<Image>()->raycastTarget = false;
  GameObject* fill = Panel(bar, "Fill", TextAnchor::MiddleLeft, {0, 0}, {280, 10}, kAccent);
  fill->GetComponent<Image>()->raycastTarget = false;
  GameObject* handle = Panel(bar, "Handle", TextAnchor::MiddleCenter, {0, 0}, {22, 34}, Color::White);
  handle->GetComponent<Image>()->raycastTarget = false;
  auto* slider = track->AddComponent<Slider>();
  // Only the range is set here; the starting value is left to the caller.
  slider->minValue = min;
  slider->maxValue = max;
  slider->wholeNumbers = wholeNumbers;
  slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
  slider->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
  return slider;
}

Toggle* UiFactory::MakeToggle(GameObject* parent, const std::string& name, const std::string& term, Vec2 at,
                              Vec2 size) {
  GameObject* o = Panel(parent, name, TextAnchor::UpperLeft, at, size, Color{0, 0, 0, 0});
  GameObject* box = Panel(o, "Box", TextAnchor::MiddleLeft, {0, 0}, {32, 32}, Color{1, 1, 1, 0.2f});
  box->GetComponent<Image>()->raycastTarget = false;
  GameObject* check = Panel(box, "Check", TextAnchor::MiddleCenter, {0, 0}, {20, 20}, kAccent);
  check->GetComponent<Image>()->raycastTarget = false;
  // The text starts at 44, which is the 32-wide box plus a gap of 12, and takes the remaining
  // width: 256 for a toggle 300 wide. So size.x must be more than 44.
  Label(o, "Label", "", 22, Color::White, TextAnchor::MiddleLeft, TextAnchor::MiddleLeft, {44, 0},
        {size.x - 44, size.y}, term);
  auto* toggle = o->AddComponent<Toggle>();
  toggle->checkmark = Ref<Graphic>(check->GetComponent<Image>());
  return toggle;
}

// The viewport must already have its RectTransform, as ScrollGrid gives it; the mask then clips
// the content to that rectangle.
GameObject* UiFactory::ScrollView(GameObject* viewport) {
  viewport->AddComponent<Image>()->color = Color{0, 0, 0, 0.001f};  // takes the wheel and drags
  viewport->AddComponent<RectMask2D>();
  GameObject* content = GameObject::Create("Content", viewport);
  auto* rt = content->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  // As the anchors span the viewport's width, a zero here means exactly as wide as the viewport.
  // The height also starts at zero, until the fitter added by FitContent sets it.
  rt->sizeDelta = {0, 0};
  return content;
}

// Expects an object made by ScrollView: the ScrollRect goes on its parent, which stays still while
// the content moves.
void UiFactory::FitContent(GameObject* content) {
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  content->parent()->AddComponent<ScrollRect>()->content =
      Ref<RectTransform>(content->GetComponent<RectTransform>());
}

GameObject* UiFactory::ScrollGrid(GameObject* parent, const std::string& name, TextAnchor where, Vec2 offset,
                                  Vec2 size, Vec2 cell, int columns) {
  GameObject* viewport = GameObject::Create(name, parent);
  viewport->AddComponent<RectTransform>()->Place(where, offset, size);
  auto* grid = ScrollContent<GridLayoutGroup>(viewport);
  grid->cellSize = cell;
  grid->spacing = {12, 12};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // The column count is fixed, so the caller's width must hold them all: 4 columns of 100 with
  // gaps of 12 need 436.
  grid->constraintCount = columns;
  grid->childAlignment = TextAnchor::UpperCenter;
  grid->padding.top = 6;
  grid->padding.bottom = 6;
  return grid->gameObject();
}

GameObject* UiFactory::TemplateHolder(GameObject* parent) {
  GameObject* o = GameObject::Create("Templates", parent);
  o->AddComponent<RectTransform>()->Stretch();
  // Being inactive, the holder keeps the templates under it from drawing or updating, while their
  // own active flags stay untouched for the copies.
  o->SetActive(false);
  return o;
}
