#pragma once
// The 16-character text whose bytes are the AES-128 key the kits and the
// server share. It lives in a file of mode 0600 and nowhere else: never in
// code, never in a log line or an error message.

#include <filesystem>
#include <string>
#include <string_view>

namespace RewardServer {

class ServerSecret {
public:
    static constexpr size_t kLength = 16;
    // The file name inside the server's data folder.
    static constexpr const char* kFileName = "secret";

    // True for 16 printable ASCII characters (the key is their bytes).
    static bool IsValid(std::string_view secret);
    // A new secret from the secure random source.
    static std::string Generate();

    // Reads the secret in `file` (one trailing line break allowed). Throws
    // std::runtime_error (naming the file, never its content) when it is
    // missing, unreadable or not a valid secret.
    static std::string Read(const std::filesystem::path& file);
    // Reads `file`, or when nothing is there, generates a secret and writes
    // it there (mode 0600, never replacing a file).
    static std::string ReadOrCreate(const std::filesystem::path& file);
};

}  // namespace RewardServer
