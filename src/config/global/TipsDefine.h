#pragma once
// Texts of alerts and money labels, looked up in the language table on
// first use and kept for the run (a later language change does not touch them).
// A key the table lacks gives an empty text.

#include <string>

namespace Vantor {

class TipsDefine {
public:
    // "Alert-NoAds": no rewarded video is available.
    static const std::string& No_Ads();
    // "Alert-NoMoney": the player cannot pay.
    static const std::string& NOT_EOUGHT_MONEY();
    // "Alert-NoObstacle": a prop has nothing to act on.
    static const std::string& NO_OBSTACLE();
    // "Alert-CannotSave": the save file cannot be opened, so progress is not saved.
    static const std::string& CANNOT_SAVE();
    // "LanguageSymbol": the currency symbol put before money amounts.
    static const std::string& LanguageSymbol();

private:
    struct Texts {
        std::string noAds;
        std::string notEnoughMoney;
        std::string noObstacle;
        std::string cannotSave;
        std::string languageSymbol;
    };
    static const Texts& texts();
};

}  // namespace Vantor
