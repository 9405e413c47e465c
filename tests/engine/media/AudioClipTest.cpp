// Clip lengths read from the data's headers: what tells a silent run when a
// one-shot ends.

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace AudioTest {
namespace {

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    PutU32(out, static_cast<uint32_t>(v));
    PutU32(out, static_cast<uint32_t>(v >> 32));
}

// One Ogg page carrying a single packet (no CRC: the length reader does not check it).
void PutOggPage(std::vector<uint8_t>& out, uint64_t granule, uint32_t sequence, const std::vector<uint8_t>& packet) {
    PutTag(out, "OggS");
    out.push_back(0);  // version
    out.push_back(sequence == 0 ? 2 : 0);
    PutU64(out, granule);
    PutU32(out, 0x1234);  // stream serial
    PutU32(out, sequence);
    PutU32(out, 0);  // CRC
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis stream with the identification header and a last page at `samples`.
std::vector<uint8_t> MakeOgg(uint32_t rate, uint64_t samples, bool endWithOpenPage) {
    std::vector<uint8_t> ident{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    PutU32(ident, rate);
    ident.resize(30, 0);
    std::vector<uint8_t> out;
    PutOggPage(out, 0, 0, ident);
    PutOggPage(out, samples / 2, 1, std::vector<uint8_t>(40, 0x55));
    PutOggPage(out, samples, 2, std::vector<uint8_t>(40, 0x66));
    // A page on which no packet ends carries granule -1 and says nothing.
    if (endWithOpenPage) PutOggPage(out, ~uint64_t{0}, 3, std::vector<uint8_t>(40, 0x77));
    return out;
}

struct LengthCase {
    const char* name;
    std::vector<uint8_t> bytes;
    double length;  // negative: not a readable sound
};

TEST(AudioClipLength, ReadFromHeaders) {
    std::vector<uint8_t> riffWithoutFormat = MakeWav({.seconds = 0.1});
    std::copy_n("JUNK", 4, riffWithoutFormat.begin() + 12);  // "fmt " renamed: the data chunk has no rate

    const std::vector<LengthCase> cases = {
        {"mono 22050 Hz", MakeWav({.seconds = 1.0}), 1.0},
        {"stereo 44100 Hz", MakeWav({.seconds = 0.25, .rate = 44100, .channels = 2}), 0.25},
        {"padded chunk before fmt", MakeWav({.seconds = 0.5, .extraChunkFirst = true}), 0.5},
        // 0.5 s of 16-bit mono at 22050 Hz is 22050 bytes; 4410 missing bytes are 0.1 s.
        {"truncated data counts what is there", MakeWav({.seconds = 0.5, .dropTail = 4410}), 0.4},
        {"ogg vorbis", MakeOgg(44100, 44100 * 3, false), 3.0},
        {"ogg ending with an open page", MakeOgg(22050, 22050, true), 1.0},
        {"ogg with zero rate", MakeOgg(0, 100, false), -1},
        {"RIFF without fmt", riffWithoutFormat, -1},
        {"header cut short", std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0}, -1},
        {"text", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, -1},
        {"empty", {}, -1},
    };
    for (const LengthCase& c : cases) {
        const double length = Engine::AudioClip::ReadLength(c.bytes);
        if (c.length < 0) {
            EXPECT_LT(length, 0) << c.name;
        } else {
            EXPECT_NEAR(length, c.length, 1e-6) << c.name;
        }
    }
}

TEST(AudioClipLength, UnreadableBytesGiveAnEmptyClipAndOneErrorLine) {
    TestSupport::LogCapture log;
    auto clip = Engine::AudioClip::FromBytes("Assets/Audios/broken.wav", {'n', 'o', 'p', 'e'});
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Length(), 0.0);
    EXPECT_EQ(clip->Bytes().size(), 4u);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
              std::vector<std::string>{
                  "audio clip 'Assets/Audios/broken.wav': not a WAV or OGG Vorbis sound (4 bytes); it plays as silence"});
}

}  // namespace
}  // namespace AudioTest
