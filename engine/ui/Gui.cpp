/*
 * Packs its arguments into a GuiLabel and queues it on the UiSystem, drawing nothing itself.
 */
#include "engine/ui/Gui.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void Gui::Label(const UiRect& rect, std::string text, float fontSize, Color color, TextAnchor alignment) {
  UiSystem::Instance().AddLabel(GuiLabel{rect, std::move(text), fontSize, color, alignment});
}

}  // namespace engine
