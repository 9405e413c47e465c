#pragma once
// What the two label components share: fill the label on this object with
// the language text of `key` when created and on every language change. A
// missing key is logged and the label kept.

#include <string>

#include "config/language/LanguageChangedEvent.h"
#include "framework/scene/BaseBehaviour.h"

namespace Engine {
class TextLabel;
}

namespace Vantor {

class LanguageLabel : public BaseBehaviour {
public:
    // The language key (template value); empty: the component does nothing.
    std::string key;
    // The label on this object.
    Engine::TextLabel* text() const;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void OnCreate() override;
    // Runs before each fill; the plain label takes the language's font here.
    virtual void BeforeFill(Engine::TextLabel& /*label*/) {}

private:
    void Refresh();
    void OnLanguageChanged(LanguageChangedEvent& ev);
};

}  // namespace Vantor
