// The four alert and money texts: looked up once, in the language of their
// first use.

#include <gtest/gtest.h>

#include "config/global/TipsDefine.h"
#include "config/language/LanguageConfig.h"
#include "config/language/LanguageManager.h"
#include "language/LanguageTestSupport.h"
#include "support/LogCapture.h"

namespace {

using Vantor::LanguageManager;
using Vantor::TipsDefine;

// Reads the four texts while the device is set to English, switches it to French, and expects the
// English texts again. The texts are fixed at their first use in the process, so no earlier code
// in the same run may have asked for them in another language. The language is set before the
// table is loaded, because Load picks the column.
TEST(TipsDefine, TextsComeFromTheFirstLanguageAndStay) {
    TestSupport::LogCapture log;
    LanguageTest::DeviceLanguage device("English");
    Vantor::LanguageConfig::Load();
    EXPECT_EQ(TipsDefine::NOT_EOUGHT_MONEY(), LanguageManager::Instance().GetText("Alert-NoMoney"));
    const std::string english[] = {TipsDefine::No_Ads(), TipsDefine::NOT_EOUGHT_MONEY(), TipsDefine::NO_OBSTACLE(),
                                   TipsDefine::LanguageSymbol()};
    for (const std::string& text : english) EXPECT_FALSE(text.empty());
    EXPECT_EQ(TipsDefine::LanguageSymbol(), "$");

    device.Set("French");
    Vantor::LanguageConfig::Load();
    // Without a real difference between the two languages, the checks below would pass even if the
    // texts were looked up anew.
    ASSERT_NE(LanguageManager::Instance().GetText("Alert-NoMoney"), english[1]) << "French has its own text";
    EXPECT_EQ(TipsDefine::No_Ads(), english[0]);
    EXPECT_EQ(TipsDefine::NOT_EOUGHT_MONEY(), english[1]);
    EXPECT_EQ(TipsDefine::NO_OBSTACLE(), english[2]);
    EXPECT_EQ(TipsDefine::LanguageSymbol(), english[3]);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
