#pragma once
// Registers the UI component types under the names templates use:
// Canvas, CanvasScaler, CanvasGroup, RectMask, Image, Text, StyledText,
// Button, Toggle, ToggleGroup, Slider, ScrollView, InputField,
// StyledInputField, ClickTrigger. The program's registration step calls it
// (tests too); calling it again is harmless.

namespace Engine {

void RegisterUiComponents();

}  // namespace Engine
