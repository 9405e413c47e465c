#pragma once
// Shows the language sprite of `key` on its image when it starts and again
// on every language change, sized to the sprite when asked.
#include <string>

#include "config/language/LanguageChangedEvent.h"
#include "framework/scene/BaseBehaviour.h"

namespace Engine {
class Image;
}

namespace Vantor {

class Language_Image : public BaseBehaviour {
public:
    // The language key (template value); empty: the component does nothing.
    std::string key;
    bool IsSetNativeSize = false;
    // The image on this object.
    Engine::Image* img() const;
    void SerializeFields(Engine::Fields& fields) override;

protected:
    void Start() override;

private:
    void Refresh();
    void OnLanguageChanged(LanguageChangedEvent& ev);
};

}  // namespace Vantor
