#pragma once
// A sound as loaded from a bundle or a file: its name, its length and the
// encoded bytes (WAV or OGG Vorbis). The length is read from the data's
// headers when the clip is made, so silent runs know when a one-shot ends
// without decoding anything; the mixer decodes the bytes on first play.
// Immutable once made, so one clip can be shared by any number of sources.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
public:
    // A clip from encoded bytes. Bytes that are neither WAV nor OGG Vorbis
    // (or are cut short) are logged and give a clip of length 0, which plays
    // as silence that ends at once.
    static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);

    AudioClip(std::string name, double lengthSeconds, std::vector<uint8_t> bytes);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The asset path or file name it was loaded under.
    const std::string& Name() const { return name_; }
    // Play length in seconds.
    double Length() const { return length_; }
    // The encoded data, as loaded.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    // The play length of encoded WAV or OGG Vorbis bytes; negative when the
    // data is neither or its headers are damaged.
    static double ReadLength(const std::vector<uint8_t>& bytes);

private:
    std::string name_;
    double length_;
    std::vector<uint8_t> bytes_;
};

}  // namespace Engine
