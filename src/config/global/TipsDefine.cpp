/*
 * Looks up five texts together in one static initialiser and returns references to them. Whichever
 * getter is called first reads them all, so that call must come after the language is chosen and
 * its table loaded.
 */
#include "config/global/TipsDefine.h"

#include <exception>

#include "config/language/LanguageManager.h"
#include "engine/core/Log.h"

namespace Vantor {

namespace {

// Logs a missing key as a warning and an exception as an error, and returns an empty text for
// both, so one bad key does not stop the others from being read.
std::string TextOf(const std::string& key) {
    try {
        if (auto text = LanguageManager::Instance().GetText(key)) return *text;
        Engine::Log::Warning("not found Language key:" + key);
    } catch (const std::exception& e) {
        Engine::Log::Error("language key " + key + ": " + e.what());
    }
    return {};
}

}  // namespace

const TipsDefine::Texts& TipsDefine::texts() {
    static const Texts t = [] {
        Texts r;
        r.noAds = TextOf("Alert-NoAds");
        r.notEnoughMoney = TextOf("Alert-NoMoney");
        r.noObstacle = TextOf("Alert-NoObstacle");
        r.cannotSave = TextOf("Alert-CannotSave");
        r.languageSymbol = TextOf("LanguageSymbol");
        return r;
    }();
    return t;
}

const std::string& TipsDefine::No_Ads() { return texts().noAds; }
const std::string& TipsDefine::NOT_EOUGHT_MONEY() { return texts().notEnoughMoney; }
const std::string& TipsDefine::NO_OBSTACLE() { return texts().noObstacle; }
const std::string& TipsDefine::CANNOT_SAVE() { return texts().cannotSave; }
const std::string& TipsDefine::LanguageSymbol() { return texts().languageSymbol; }

}  // namespace Vantor
