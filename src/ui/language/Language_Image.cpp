/*
 * Looks up the sprite name for `key` in the current language, resolves it to a sprite and puts it
 * on the image. Start does this once and then subscribes, so each later language change runs the
 * same Refresh.
 */
#include "ui/language/Language_Image.h"

#include "config/assets/ISpriteManager.h"
#include "config/language/LanguageManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Fields.h"
#include "engine/ui/Image.h"
#include "framework/GI.h"

namespace Vantor {

Engine::Image* Language_Image::img() const { return GetEntity().GetComponent<Engine::Image>(); }

void Language_Image::Start() {
    if (key.empty()) return;
    Refresh();
    AddEvent(this, &Language_Image::OnLanguageChanged);
}

void Language_Image::OnLanguageChanged(LanguageChangedEvent&) { Refresh(); }

void Language_Image::Refresh() {
    Engine::Image* image = img();
    ILanguageManager* language = GI::Language();
    if (!image || !language) return;
    const std::optional<std::string> name = language->GetSprite(key);
    if (!name || name->empty()) return;
    ISpriteManager* sprites = GI::SpriteMgr();
    // Without a sprite manager the image gets a null sprite, whereas a missing or empty name above
    // leaves the old sprite in place.
    image->SetSprite(sprites ? sprites->GetSprite(*name) : nullptr);
    if (IsSetNativeSize) image->SetNativeSize();
}

void Language_Image::SerializeFields(Engine::Fields& fields) {
    BaseBehaviour::SerializeFields(fields);
    fields("key", key);
    fields("IsSetNativeSize", IsSetNativeSize);
}

}  // namespace Vantor
