/*
 * Loads the kits' endpoints and shared secret from a JSON file, makes a secret when the file has
 * none, and holds the set used in this run. Load only returns what it found; Current shows a set
 * once it has been passed to Use. Over fills the gaps of one set from another, and one member
 * table serves both reading and merging.
 */
#include "config/settings/ServiceSettings.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/PrivateFile.h"

namespace Vantor {
namespace {

using Json = nlohmann::ordered_json;

// Used for checking and for generating, so a generated secret of letters and digits passes
// IsSecret at the next start.
constexpr size_t kSecretLength = 16;

struct Member {
    const char* name;
    std::string ServiceEndpoints::* field;
};

// Pairs each JSON name with its field. A new member must be added here too, or Load and Over will
// ignore it.
constexpr Member kMembers[] = {
    {"configUrl", &ServiceEndpoints::configUrl}, {"submitUrl", &ServiceEndpoints::submitUrl},
    {"timeUrl", &ServiceEndpoints::timeUrl},     {"trackUrl", &ServiceEndpoints::trackUrl},
    {"trackUrlChina", &ServiceEndpoints::trackUrlChina}, {"secret", &ServiceEndpoints::secret},
};

bool IsSecret(const std::string& s) {
    if (s.size() != kSecretLength) return false;
    for (char c : s) {
        // Space (0x20) and DEL (0x7f) fail. A byte such as 0xC3 fails whether char is signed
        // (negative, below 0x21) or unsigned (above 0x7e).
        if (c < 0x21 || c > 0x7e) return false;
    }
    return true;
}

ServiceEndpoints& Active() {
    static ServiceEndpoints endpoints;
    return endpoints;
}

}  // namespace

ServiceEndpoints ServiceEndpoints::Offline(std::string secret) {
    ServiceEndpoints e;
    e.secret = std::move(secret);
    return e;
}

ServiceEndpoints ServiceEndpoints::AtServer(const std::string& baseUrl, std::string secret) {
    // Each path constant starts with a slash, so a base ending in "//" loses both and the joined
    // URL has just one.
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    ServiceEndpoints e;
    e.configUrl = base + ServiceSettings::ConfigPath;
    e.submitUrl = base + ServiceSettings::SubmitPath;
    e.timeUrl = base + ServiceSettings::TimePath;
    e.trackUrl = base + ServiceSettings::TrackPath;
    e.trackUrlChina = base + ServiceSettings::TrackPath;
    e.secret = std::move(secret);
    return e;
}

ServiceEndpoints ServiceEndpoints::Over(const ServiceEndpoints& defaults) const {
    ServiceEndpoints out = defaults;
    for (const Member& m : kMembers) {
        // An empty text never replaces a default. The secret follows the same rule as the URLs.
        if (!(this->*m.field).empty()) out.*m.field = this->*m.field;
    }
    return out;
}

ServiceEndpoints ServiceSettings::Load() {
    const std::filesystem::path file = std::filesystem::path(Engine::DataFolder::Path()) / FileName;
    ServiceEndpoints read;
    Json root = Json::object();
    std::optional<std::string> text = Engine::Files::ReadText(file);
    if (text) {
        // With exceptions off, malformed text gives a discarded value, which is no object and so
        // ends in the same branch as a wrong member type.
        root = Json::parse(*text, nullptr, false);
        bool ok = root.is_object();
        for (const Member& m : kMembers) {
            if (!ok) break;
            auto it = root.find(m.name);
            // A null member counts as absent, so "secret": null leads to a new secret and not to
            // the error branch.
            if (it == root.end() || it->is_null()) continue;
            if (!it->is_string()) ok = false;
            else read.*m.field = it->get<std::string>();
        }
        if (!ok) {
            // Never overwritten unseen: the operator may have a secret in it.
            Engine::Log::Error(std::string(FileName) + " is not a JSON object of texts; it is left as it is and this "
                               "run uses a secret of its own");
            // URLs read before the bad member was met are discarded too.
            return ServiceEndpoints::Offline(Engine::SecureRandom::Alphanumeric(kSecretLength));
        }
        if (Engine::PrivateFile::IsOpenToOthers(file)) {
            ::chmod(file.c_str(), 0600);
            Engine::Log::Warning(std::string(FileName) + " could be read by other users; its mode is now 0600");
        }
        if (IsSecret(read.secret)) return read;
        if (!read.secret.empty()) {
            Engine::Log::Error(std::string(FileName) + ": the secret must be 16 printable ASCII characters; the file "
                               "is left as it is and this run uses a secret of its own");
            read.secret = Engine::SecureRandom::Alphanumeric(kSecretLength);
            return read;
        }
    }
    read.secret = Engine::SecureRandom::Alphanumeric(kSecretLength);
    // Only this member changes; root still holds the file's other members, including names the
    // table does not know.
    root["secret"] = read.secret;
    // Replace is chosen only when root carries the file's contents. Without them root holds just
    // the secret, and replacing could lose a file that exists but was not read.
    const auto mode = text ? Engine::PrivateFile::Mode::Replace : Engine::PrivateFile::Mode::CreateOnly;
    if (!Engine::PrivateFile::Write(file, root.dump(2) + "\n", mode)) {
        Engine::Log::Error(std::string("cannot write ") + FileName + "; this run keeps its new secret in memory");
    }
    return read;
}

const ServiceEndpoints& ServiceSettings::Current() { return Active(); }

// Assigns into the one shared object, so references obtained earlier from Current see the new
// values.
void ServiceSettings::Use(ServiceEndpoints endpoints) { Active() = std::move(endpoints); }

}  // namespace Vantor
