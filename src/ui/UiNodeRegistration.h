#pragma once

namespace Vantor {

// Registers the node, container and language components under their class
// names for templates: UINodeRef, UIContainerMono, SelectionBarMono,
// SelectionBarTemplateMono, VantorToggle,
// VantorSelectBar, TransformGrid, Language_Text, Language_RichText,
// Language_TextDynamic, Language_Image. Calling it again is harmless.
void InstallUiNodes();

}  // namespace Vantor
