#pragma once
// The shipped language table as its author wrote it, and a device language
// set for one test.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/services/Device.h"

namespace LanguageTest {

// The source file of the language table (CLAWMINER_SOURCE_DIR, else found
// from this file's place in tests/config/language/).
inline std::filesystem::path LanguageTableSource() {
    const char* root = std::getenv("CLAWMINER_SOURCE_DIR");
    const std::filesystem::path repo = root && *root
                                           ? std::filesystem::path(root)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    return repo / "content/bundles/config/Assets/Config/Language.csv";
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sets the device language while it lives; the locale's language after.
class DeviceLanguage {
public:
    explicit DeviceLanguage(const std::string& language) { Set(language); }
    ~DeviceLanguage() { Engine::Device::SetLanguageOverride(std::nullopt); }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;

    void Set(const std::string& language) { Engine::Device::SetLanguageOverride(language); }
};

}  // namespace LanguageTest
