/*
 * Looks up the RectTransform by its exact class at every call and keeps no pointer; without one,
 * callers get null or an empty rectangle.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLookup.h"

namespace engine {

RectTransform* UiBehaviour::rectTransform() const {
  return gameObject() ? FindExact<RectTransform>(gameObject()) : nullptr;
}

UiRect UiBehaviour::screenRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->screenRect() : UiRect{};
}

}  // namespace engine
