/*
 * Turns a secret file into a checked 16-character string, and makes that file on first use.
 * ReadOrCreate is the full path: an existing file goes to Read, otherwise a generated secret is
 * written and returned. Read trims one line break and then validates, so a malformed file ends in
 * an exception and is not replaced.
 */
#include "server/ServerSecret.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/PrivateFile.h"
#include "engine/crypto/SecureRandom.h"

namespace RewardServer {

bool ServerSecret::IsValid(std::string_view secret) {
    if (secret.size() != kLength) return false;
    for (char c : secret) {
        // Space (0x20) is refused too; a byte above 0x7f fails one of the two tests whether char
        // is signed or not.
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

std::string ServerSecret::Generate() { return Engine::SecureRandom::Alphanumeric(kLength); }

std::string ServerSecret::Read(const std::filesystem::path& file) {
    std::optional<std::string> text = Engine::Files::ReadText(file);
    if (!text) throw std::runtime_error("cannot read the secret file " + file.string());
    std::string secret = std::move(*text);
    // LF goes before CR, so a file ending in CR LF loses both.
    if (!secret.empty() && secret.back() == '\n') secret.pop_back();
    if (!secret.empty() && secret.back() == '\r') secret.pop_back();
    if (!IsValid(secret)) {
        throw std::runtime_error("the secret file " + file.string() + " must hold 16 printable ASCII characters");
    }
    if (Engine::PrivateFile::IsOpenToOthers(file)) {
        Engine::Log::Warning("the secret file " + file.string() + " can be read by other users; chmod 600 it");
    }
    return secret;
}

std::string ServerSecret::ReadOrCreate(const std::filesystem::path& file) {
    if (Engine::Files::Exists(file)) return Read(file);
    std::string secret = Generate();
    if (!Engine::PrivateFile::Write(file, secret + "\n", Engine::PrivateFile::Mode::CreateOnly)) {
        // Another process may have created it meanwhile; its secret wins.
        if (Engine::Files::Exists(file)) return Read(file);
        throw std::runtime_error("cannot write the secret file " + file.string());
    }
    Engine::Log::Info("generated a new secret in " + file.string());
    return secret;
}

}  // namespace RewardServer
