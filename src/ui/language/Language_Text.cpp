/*
 * Puts the current font on the label under the font's own name; without a current font the label
 * keeps its own.
 */
#include "ui/language/Language_Text.h"

#include "config/language/FontDefine.h"
#include "engine/media/Font.h"
#include "engine/ui/TextLabel.h"

namespace Vantor {

void Language_Text::BeforeFill(Engine::TextLabel& label) {
    if (auto font = FontDefine::CurrentFont()) label.SetFont(font, font->Name());
}

}  // namespace Vantor
