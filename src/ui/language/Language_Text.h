#pragma once
// Fills its label with the language text of `key` in the current language's font, and again on every language change.
// A missing key is logged and the label kept.
#include <string>

#include "config/language/LanguageChangedEvent.h"
#include "framework/scene/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Vantor {

class Language_Text : public BaseBehaviour {
public:
    // The language key (template value); empty: the component does nothing.
    std::string key;
    // The label on this object, taken when the component is created.
    Engine::TextLabel* text() const;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Refresh();
    void OnLanguageChanged(LanguageChangedEvent& ev);
};

}  // namespace Vantor
