// Device services: the language from the locale and its override, the unique
// id kept in the data folder, and the desktop's network switch.

#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/StorageTestSupport.h"

using namespace Engine;

namespace {

// Sets or unsets the locale variables for one case and puts them back after.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // nullopt stands for a variable that was not set, which is kept apart from one set to
            // an empty string. The destructor can then unset the first and restore the second.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < kNames.size(); ++i) Put(kNames[i], saved_[i]);
    }
    // Changes the environment of the whole process, so the change reaches other tests unless a
    // LocaleEnvironment is alive to undo it.
    static void Put(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    static constexpr std::array<const char*, 3> kNames{"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceLanguage, LocaleValuesMapToEnglishNames) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The encoding after the dot and the modifier after the @ are ignored, letter case does not
    // matter, and a hyphen works like an underscore. Both "id" and "in" mean Indonesian. Chinese
    // needs the rest of the value to choose between its two scripts, and a language not in the
    // table gives "Unknown", not English.
    const Case cases[] = {
        {"", "English"},          {"C", "English"},         {"POSIX", "English"},
        {"C.UTF-8", "English"},   {"en_US.UTF-8", "English"}, {"pt_BR.UTF-8", "Portuguese"},
        {"fi_FI", "Finnish"},     {"th_TH.TIS-620", "Thai"}, {"de_DE@euro", "German"},
        {"JA_jp", "Japanese"},    {"id", "Indonesian"},     {"in_ID", "Indonesian"},
        {"pt-BR", "Portuguese"},  {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.Big5", "ChineseTraditional"}, {"zh-Hant-HK", "ChineseTraditional"},
        {"xx_YY.UTF-8", "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
}

TEST(DeviceLanguage, EnvironmentPrecedenceAndOverride) {
    // Declared before the first Put, so it saves the original values and restores them however the
    // test ends.
    LocaleEnvironment restore;
    using Value = std::optional<std::string>;
    struct Case {
        Value lcAll, lcMessages, lang;
        const char* language;
    };
    // The first non-empty value wins, in the order LC_ALL, LC_MESSAGES, LANG. "C" counts as a
    // value: in the last case it settles on English and the German LANG is not looked at.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "English"},
        {std::nullopt, std::nullopt, "fi_FI.UTF-8", "Finnish"},
        {std::nullopt, "pt_BR.UTF-8", "fi_FI", "Portuguese"},
        {"th_TH", "pt_BR.UTF-8", "fi_FI", "Thai"},
        {"", "", "ru_RU", "Russian"},  // empty values count as unset
        {std::nullopt, std::nullopt, "POSIX", "English"},
        {"C", std::nullopt, "de_DE", "English"},
    };
    for (const Case& c : cases) {
        LocaleEnvironment::Put("LC_ALL", c.lcAll);
        LocaleEnvironment::Put("LC_MESSAGES", c.lcMessages);
        LocaleEnvironment::Put("LANG", c.lang);
        // The language follows the variables from one call to the next, so a value cached from an
        // earlier case would fail here.
        EXPECT_EQ(Device::Language(), c.language) << c.lcAll.value_or("-") << " " << c.lcMessages.value_or("-") << " "
                                                  << c.lang.value_or("-");
    }

    Device::SetLanguageOverride("Korean");
    EXPECT_EQ(Device::Language(), "Korean");
    // The override is process-wide and outranks the locale, so it must be taken off before other
    // tests ask for the language.
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::Language(), "English");  // the last case's locale again
}

class DeviceIdentity : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the data folder is pointed away from the
    // temporary folders before they go.
    ~DeviceIdentity() override { DataFolder::Reset(); }
    Testing::TempFolder first;
    Testing::TempFolder second;
    Testing::LogCapture log;
};

TEST_F(DeviceIdentity, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
    DataFolder::Set(first.Path().string());
    const std::string id = Device::UniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    // The file holds the bare id, with no line break or other text around it.
    EXPECT_EQ(Files::ReadText(first / Device::UniqueIdFileName), id);

    // Another data folder is another installation; coming back reads the file again.
    DataFolder::Set(second.Path().string());
    const std::string other = Device::UniqueIdentifier();
    EXPECT_NE(other, id);
    DataFolder::Set(first.Path().string());
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    // A missing file is the normal first start, so making an id for it logs nothing; only a
    // damaged file gives a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceIdentity, DamagedIdFileIsReplaced) {
    // The cases are an empty file, plain text, the right length with one letter that is not
    // hexadecimal, and hexadecimal digits that run two characters too long.
    for (const char* damaged : {"", "not-an-id", "0123456789abcdef0123456789abcdeg", "0123456789abcdef0123456789abcdef00"}) {
        SCOPED_TRACE(damaged);
        // One capture serves all the cases and keeps growing, so each case compares with the count
        // at its own start.
        const size_t linesBefore = log.Lines().size();
        ASSERT_TRUE(Files::WriteAtomic(second / Device::UniqueIdFileName, std::string_view(damaged)));
        DataFolder::Set(first.Path().string());
        (void)Device::UniqueIdentifier();  // the cache now holds the other folder's id
        // Changing the folder is what makes the next call read the file; without the detour
        // through the first folder, a cached id could be returned and the damage never noticed.
        DataFolder::Set(second.Path().string());
        const std::string id = Device::UniqueIdentifier();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_NE(id, damaged);
        // The new id has replaced the damaged text on disk, so the next start will find a good
        // file.
        EXPECT_EQ(Files::ReadText(second / Device::UniqueIdFileName), id);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), linesBefore + 1);
        EXPECT_EQ(lines.back().level, LogLevel::Warning);
        EXPECT_EQ(lines.back().text, "device: the unique id file " + (second / Device::UniqueIdFileName).string() +
                                         " is damaged; making a new id");
    }
}

TEST(DeviceInfo, DescribesTheDesktopAndItsNetworkSwitch) {
    EXPECT_FALSE(Device::Model().empty());
    EXPECT_FALSE(Device::Name().empty());
    EXPECT_NE(Device::OperatingSystem().find(' '), std::string::npos) << Device::OperatingSystem();
    EXPECT_EQ(Device::PackageId, "com.clawminer.game");

    EXPECT_EQ(Device::Reachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The switch is process-wide and is turned on again below, because the first check in this
    // test expects a connected start.
    Device::SetNetworkEnabled(false);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    Device::SetNetworkEnabled(true);
    EXPECT_STREQ(NetworkReachabilityName(Device::Reachability()), "ReachableViaLocalAreaNetwork");
}

}  // namespace

TEST_F(DeviceIdentity, AdvertisingIdIsKeptAndFollowsTheTrackingSwitch) {
    DataFolder::Set(first.Path().string());
    const std::string id = Device::AdvertisingId();
    // A UUID is 32 hexadecimal digits and four hyphens. The version digit opens the third group,
    // at index 8 + 1 + 4 + 1 = 14.
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4') << id;  // a version 4 UUID
    EXPECT_EQ(Device::AdvertisingId(), id);
    EXPECT_EQ(Files::ReadText(first / Device::AdvertisingIdFileName), id);
    // The two ids must be independent. The first eight characters are compared because the UUID
    // has no hyphen before index 8, so the formats match that far.
    EXPECT_NE(id.substr(0, 8), Device::UniqueIdentifier().substr(0, 8));

    // Turning tracking off hides the id without discarding it: the same one comes back when
    // tracking is turned on again.
    Device::SetAdTrackingEnabled(false);
    EXPECT_EQ(Device::AdvertisingId(), "");
    Device::SetAdTrackingEnabled(true);
    EXPECT_EQ(Device::AdvertisingId(), id);

    // A damaged file gets a new id, logged.
    ASSERT_TRUE(Files::WriteAtomic(second / Device::AdvertisingIdFileName, std::string_view("not-a-uuid")));
    DataFolder::Set(second.Path().string());
    const std::string fresh = Device::AdvertisingId();
    EXPECT_EQ(fresh.size(), 36u);
    EXPECT_NE(fresh, id);
    // The single line is for the damaged file; making the ids in the first folder logged nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DeviceInfo, BuildVersionAndNoAndroidId) {
    EXPECT_EQ(Device::AppVersion().find_first_not_of("0123456789."), std::string::npos) << Device::AppVersion();
    // Needed beside the check above, which an empty version would pass.
    EXPECT_FALSE(Device::AppVersion().empty());
    EXPECT_FALSE(Device::AndroidId().has_value());
}
