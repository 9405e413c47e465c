// The backend choice at start: a run with no sound device to reach stays
// silent, and says why.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/media/AudioBackend.h"
#include "engine/media/AudioSystem.h"
#include "support/LogCapture.h"

namespace AudioTest {
namespace {

// One attempt to start the audio system, and the words its stated reason must contain.
struct ChoiceCase {
    const char* name;
    bool headless;
    const char* driver;  // SDL_AUDIODRIVER for the attempt
    const char* reason;  // part of SilentReason()
};

TEST(AudioSystemChoice, StaysSilentWithoutARealDevice) {
    // SDL's disk driver writes its sound to a file. The path is set before the first Init so that
    // it lands in the temp folder, and the process id keeps parallel runs apart.
    const std::filesystem::path diskFile =
        std::filesystem::temp_directory_path() / ("clawminer-audio-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    // The headless row also names the dummy driver, yet expects the reason "headless": that choice
    // comes before any look at the driver.
    const std::vector<ChoiceCase> cases = {
        {"headless never opens a device", true, "dummy", "headless"},
        {"the dummy driver plays nowhere", false, "dummy", "'dummy' plays nowhere"},
        {"the disk driver plays nowhere", false, "disk", "'disk' plays nowhere"},
        {"an unknown driver fails to open", false, "no-such-driver", "SDL audio"},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::LogCapture log;
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        // The driver variable has to be set before this call. The Shutdown at the end of the loop
        // lets the next case choose again.
        Engine::AudioSystem::Init(c.headless);
        EXPECT_TRUE(Engine::AudioSystem::IsSilent());
        EXPECT_TRUE(Engine::AudioSystem::Backend().IsSilent());
        EXPECT_NE(Engine::AudioSystem::SilentReason().find(c.reason), std::string::npos)
            << Engine::AudioSystem::SilentReason();
        // A headless run is silent by request and logs no warning; a failed or useless device logs
        // exactly one, with the same text as SilentReason().
        const std::vector<std::string> expected =
            c.headless ? std::vector<std::string>{}
                       : std::vector<std::string>{"audio: no sound device (" + Engine::AudioSystem::SilentReason() +
                                                  "); playing silently"};
        EXPECT_EQ(log.Texts(Engine::LogLevel::Warning), expected);
        Engine::AudioSystem::Shutdown();
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Removing a file that was never written is no error.
    std::filesystem::remove(diskFile);
}

}  // namespace
}  // namespace AudioTest
