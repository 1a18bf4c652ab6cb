/*
 * Builds a child object with a sprite renderer from the piece's values. The piece itself stays
 * unchanged, so it can be placed many times, each call adding a new child.
 */
#include "world/SpritePiece.h"

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

SpriteRenderer* SpritePiece::Place(GameObject* parent, const std::string& name) const {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalRotation(rotation);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = SpriteLibrary::Get(sprite);
  r->SetSortingLayer(sortingLayer);
  r->sortingOrder = sortingOrder;
  r->color = color;
  return r;
}
