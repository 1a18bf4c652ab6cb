#include "app/FrontEnd.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiSystem.h"

namespace app {

void FrontEnd::InstallSystems(engine::Engine&) {
  // Created up front, in frame order: input first (it reads the events of the
  // frame), then widgets, sound and drawing.
  engine::InputSystem::Instance();
  engine::UiSystem& ui = engine::UiSystem::Instance();
  engine::AudioSystem::Instance();
  engine::AudioLibrary::BuildInBackground();  // every clip is made while the first screen loads
  engine::RenderSystem& render = engine::RenderSystem::Current();
  ui.SetSpriteResolver([](const std::string& name) { return engine::SpriteLibrary::Get(name).texture(); });
  painter_ = render.AddPainter(100, [](engine::DrawList& list) {
    if (engine::UiSystem* u = engine::UiSystem::Find()) u->Paint(list);
  });
}

bool FrontEnd::hasWindow() const {
  return app_ != nullptr;
}

}  // namespace app
