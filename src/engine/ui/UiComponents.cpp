/*
 * Fills the component registry with the UI types, one call for each, pairing a class with a string
 * key. The calls do not depend on each other's order.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClickTrigger.h"
#include "engine/ui/EntryField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

// The string is written out apart from the class, so renaming a class leaves its key alone, while
// changing the string breaks templates that use it. A new UI type needs its include above and a
// line here before a template can name it.
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<StyledText>("StyledText");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollView>("ScrollView");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<StyledInputField>("StyledInputField");
    ComponentRegistry::Register<ClickTrigger>("ClickTrigger");
}

}  // namespace Engine
