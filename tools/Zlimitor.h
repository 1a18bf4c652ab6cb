#pragma once
// An empty marker that level designers may put on an object; nothing in the
// game looks it up.
#include "engine/scene/Component.h"

class Zlimitor : public engine::ComponentT<Zlimitor> {};
