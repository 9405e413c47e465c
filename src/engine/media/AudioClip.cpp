#include "engine/media/AudioClip.h"

#include <cstring>
#include <string_view>

#include "engine/core/Log.h"

namespace Engine {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t ReadU64(const uint8_t* p) { return uint64_t(ReadU32(p)) | uint64_t(ReadU32(p + 4)) << 32; }

bool Has(const std::vector<uint8_t>& b, size_t at, std::string_view tag) {
    return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk the size.
// A data size past the end of the file (a truncated download) counts only
// the bytes that are there.
double WavLength(const std::vector<uint8_t>& b) {
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = ReadU32(b.data() + at + 4);
        const size_t body = at + 8;
        if (Has(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) return -1;
            byteRate = ReadU32(b.data() + body + 8);
        } else if (Has(b, at, "data")) {
            if (byteRate == 0) return -1;  // "fmt " must come first
            const size_t present = std::min<size_t>(size, b.size() - body);
            return static_cast<double>(present) / byteRate;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return -1;
}

// Ogg Vorbis: the identification header of the first page gives the sample
// rate; the granule position of the last page is the number of samples.
double OggLength(const std::vector<uint8_t>& b) {
    constexpr size_t kPageHeader = 27;
    if (b.size() < kPageHeader + 1) return -1;
    const size_t segments = b[26];
    const size_t packet = kPageHeader + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || !Has(b, packet + 1, "vorbis")) return -1;
    const uint32_t rate = ReadU32(b.data() + packet + 12);
    if (rate == 0) return -1;
    for (size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (Has(b, at, "OggS") && at + kPageHeader <= b.size()) {
            const uint64_t granule = ReadU64(b.data() + at + 6);
            if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
            return static_cast<double>(granule) / rate;
        }
    }
    return -1;
}

}  // namespace

double AudioClip::ReadLength(const std::vector<uint8_t>& bytes) {
    if (Has(bytes, 0, "RIFF") && Has(bytes, 8, "WAVE")) return WavLength(bytes);
    if (Has(bytes, 0, "OggS")) return OggLength(bytes);
    return -1;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
    double length = ReadLength(bytes);
    if (length < 0) {
        Log::Error("audio clip '" + name + "': not a WAV or OGG Vorbis sound (" + std::to_string(bytes.size()) +
                   " bytes); it plays as silence");
        length = 0;
    }
    return std::make_shared<AudioClip>(std::move(name), length, std::move(bytes));
}

AudioClip::AudioClip(std::string name, double lengthSeconds, std::vector<uint8_t> bytes)
    : name_(std::move(name)), length_(lengthSeconds), bytes_(std::move(bytes)) {}

}  // namespace Engine
