/*
 * Ties component classes to the strings that templates use to ask for them, so a template can be
 * built without the building code knowing the C++ type. Registration has to come before the first
 * template that names one of these is built.
 */
#include "ui/UiNodeRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/container/SelectionBarMono.h"
#include "ui/container/SelectionBarTemplateMono.h"
#include "ui/container/TransformGrid.h"
#include "ui/container/UIContainerMono.h"
#include "ui/container/VantorSelectBar.h"
#include "ui/container/VantorToggle.h"
#include "ui/language/Language_Image.h"
#include "ui/language/Language_RichText.h"
#include "ui/language/Language_Text.h"
#include "ui/language/Language_TextDynamic.h"
#include "ui/node/UINodeRef.h"

namespace Vantor {

void InstallUiNodes() {
    using Engine::ComponentRegistry;
    // The string is what a template refers to, so it has to stay the same even if the class is
    // renamed.
    ComponentRegistry::Register<UINodeRef>("UINodeRef");
    ComponentRegistry::Register<UIContainerMono>("UIContainerMono");
    ComponentRegistry::Register<SelectionBarMono>("SelectionBarMono");
    ComponentRegistry::Register<SelectionBarTemplateMono>("SelectionBarTemplateMono");
    ComponentRegistry::Register<VantorToggle>("VantorToggle");
    ComponentRegistry::Register<VantorSelectBar>("VantorSelectBar");
    ComponentRegistry::Register<TransformGrid>("TransformGrid");
    ComponentRegistry::Register<Language_Text>("Language_Text");
    ComponentRegistry::Register<Language_RichText>("Language_RichText");
    ComponentRegistry::Register<Language_TextDynamic>("Language_TextDynamic");
    ComponentRegistry::Register<Language_Image>("Language_Image");
}

}  // namespace Vantor
