/*
 * Opens a zip archive, from a file or from bytes in memory, and serves its entries as bytes, text
 * or entity templates. The two factories open the archive with libzip and pass it to the
 * constructor, which indexes the entry names once. Reads then go through FindEntry, which turns an
 * asset path into an entry name, and ReadEntry, which unpacks and verifies that entry.
 * LoadTemplate adds JSON parsing and a cache on top. Unload empties the index, the cache and the
 * archive together, so later lookups find nothing.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetPath.h"
#include "engine/core/Entity.h"
#include "engine/core/EntitySerializer.h"
#include "engine/core/Log.h"

namespace Engine {

// Owns the libzip handle and, for a bundle opened from memory, the buffer behind it. The
// destructor body runs before the members are destroyed, so the handle is closed while `bytes`
// still exists.
struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    // The source bytes of a bundle opened from memory; libzip reads them in place.
    std::vector<uint8_t> bytes;
    ~Archive() {
        // zip_discard closes without writing anything back, which suits an archive opened
        // read-only.
        if (zip) zip_discard(zip);
    }
};

namespace {

std::string ErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is copied into a string before zip_error_fini releases
    // it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {
    // Index 0 to count - 1 is libzip's own numbering. The same number is kept in indexOf_ and
    // later opens the entry without another search by name.
    zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!entry || !*entry) continue;
        std::string path = entry;
        if (path.back() == '/') continue;  // a folder
        // When two entries share a name, emplace fails for the second and the first one wins.
        // Pushing to entries_ only on success keeps the list and the map holding the same set of
        // names.
        if (indexOf_.emplace(path, static_cast<uint64_t>(i)).second) entries_.push_back(std::move(path));
    }
}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined ends here as well,
    // as does a folder.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("asset bundle " + path.string() + ": no such file");
        return nullptr;
    }
    // libzip takes an empty file for an empty archive; a bundle never is one.
    if (std::filesystem::file_size(path, ec) == 0) {
        Log::Error("asset bundle " + path.string() + ": not a readable archive (empty file)");
        return nullptr;
    }
    int code = 0;
    // ZIP_RDONLY neither creates nor changes the file. If file_size failed above, it returned a
    // huge value rather than 0, so that case also arrives here and libzip reports the reason.
    zip_t* zip = zip_open(path.string().c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        Log::Error("asset bundle " + path.string() + ": not a readable archive (" + ErrorText(code) + ")");
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->zip = zip;
    // The constructor is private, which std::make_shared cannot reach, hence the plain `new`.
    return std::shared_ptr<AssetBundle>(new AssetBundle(path.string(), std::move(archive)));
}

std::shared_ptr<AssetBundle> AssetBundle::FromMemory(std::string name, std::vector<uint8_t> bytes) {
    if (bytes.empty()) {
        Log::Error("asset bundle " + name + ": not a readable archive (no bytes)");
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    // The bytes must be in their final place before the source is created, because libzip keeps
    // the pointer. Moving the unique_ptr later moves neither the Archive nor its buffer.
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer; the vector remains its owner.
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        Log::Error("asset bundle " + name + ": not a readable archive (" + zip_error_strerror(&error) + ")");
        // A successful zip_open_from_source takes over the source, but a failed one leaves it with
        // the caller, so it is freed only on this path. The log line comes first because it still
        // needs the text in `error`.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    archive->zip = zip;
    return std::shared_ptr<AssetBundle>(new AssetBundle(std::move(name), std::move(archive)));
}

// Runs the lookup rules as separate passes over the names, so a weaker rule applies only after a
// stronger one has failed for the whole archive. With "Fx/Coin.json" and "Coin.png" inside, "Coin"
// gives "Coin.png" through the second rule, even though the first entry would match by file name.
// The result is the stored entry name, ready for ReadEntry.
std::optional<std::string> AssetBundle::FindEntry(std::string_view assetPath) const {
    std::optional<std::string> path = AssetPath::Normalize(assetPath);
    // An absent path was refused by Normalize; an empty one, such as from "" or "./", names no
    // asset.
    if (!path || path->empty()) return std::nullopt;
    if (indexOf_.contains(*path)) return *path;
    for (const std::string& entry : entries_) {
        if (AssetPath::WithoutExtension(entry) == *path) return entry;
    }
    if (path->find('/') == std::string::npos) {
        for (const std::string& entry : entries_) {
            std::string_view file = AssetPath::FileName(entry);
            if (file == *path || AssetPath::WithoutExtension(file) == *path) return entry;
        }
    }
    return std::nullopt;
}

// Expects an exact entry name, as FindEntry returns it. The data is handed out only if the size,
// the end of the stream and the close all agree; otherwise the result is absent, never partial.
std::optional<std::string> AssetBundle::ReadEntry(const std::string& entry) const {
    auto found = indexOf_.find(entry);
    if (!archive_ || found == indexOf_.end()) return std::nullopt;
    const std::string where = "asset bundle " + name_ + ": entry '" + entry + "'";
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size field is used below for the allocation and the comparison, so an entry whose header
    // does not supply it is rejected.
    if (zip_stat_index(archive_->zip, found->second, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        Log::Error(where + ": unreadable header");
        return std::nullopt;
    }
    // Checked before the resize, so the claimed size cannot cause an allocation beyond the limit.
    // An entry of exactly kMaxEntrySize still passes.
    if (stat.size > kMaxEntrySize) {
        Log::Error(where + ": claims " + std::to_string(stat.size) + " bytes, refused");
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_->zip, found->second, 0);
    if (!file) {
        Log::Error(where + ": cannot be opened (" + zip_strerror(archive_->zip) + ")");
        return std::nullopt;
    }
    std::string data;
    data.resize(static_cast<size_t>(stat.size));
    // An empty entry skips this read and counts as 0 bytes, but still goes through the probe
    // below.
    zip_int64_t got = stat.size ? zip_fread(file, data.data(), stat.size) : 0;
    // One more read reaches the end, where libzip checks the CRC.
    char probe = 0;
    zip_int64_t extra = zip_fread(file, &probe, 1);
    // For a claimed size of 10, the first read must give 10 and the probe 0. A short read means
    // missing data, a probe of 1 means more data than claimed, and -1 means a read or checksum
    // error.
    bool ok = got == static_cast<zip_int64_t>(stat.size) && extra == 0;
    // The message is taken before zip_fclose, which ends the life of `file` and its error text.
    std::string reason = ok ? std::string() : zip_file_strerror(file);
    // zip_fclose stands first in the condition so that it runs even when the read already failed.
    // Its own error sets the reason only if there was none before.
    if (zip_fclose(file) != 0 && ok) {
        ok = false;
        reason = "checksum or format error";
    }
    if (!ok) {
        Log::Error(where + ": damaged (" + reason + ")");
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadBytes(std::string_view assetPath) const {
    std::optional<std::string> entry = FindEntry(assetPath);
    if (!entry) return std::nullopt;
    std::optional<std::string> data = ReadEntry(*entry);
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

std::optional<std::string> AssetBundle::ReadText(std::string_view assetPath) const {
    std::optional<std::string> entry = FindEntry(assetPath);
    if (!entry) return std::nullopt;
    return ReadEntry(*entry);
}

// Failures are not cached, so a later call for the same path tries again and logs again.
std::shared_ptr<Entity> AssetBundle::LoadTemplate(std::string_view assetPath) {
    std::optional<std::string> entry = FindEntry(assetPath);
    if (!entry) {
        Log::Error("asset bundle " + name_ + ": no template '" + std::string(assetPath) + "'");
        return nullptr;
    }
    // The key is the resolved entry name, not the path as asked, so "GoldCoinBlast" and its full
    // path share one tree when both resolve to the same entry.
    if (auto cached = templates_.find(*entry); cached != templates_.end()) return cached->second;
    std::optional<std::string> text = ReadEntry(*entry);
    if (!text) return nullptr;
    const std::string context = name_ + ":" + *entry;
    // The last argument turns exceptions off; bad JSON comes back as a discarded value, tested on
    // the next line.
    nlohmann::json node = nlohmann::json::parse(*text, nullptr, false);
    if (node.is_discarded() || !node.is_object()) {
        Log::Error("template " + context + ": not a JSON node object");
        return nullptr;
    }
    std::shared_ptr<Entity> tree = EntitySerializer::FromJson(node, context);
    if (tree) templates_.emplace(*entry, tree);
    return tree;
}

// name_ is kept for log lines. Resetting archive_ closes the zip and then frees any memory buffer,
// and makes Loaded() false.
void AssetBundle::Unload() {
    templates_.clear();
    indexOf_.clear();
    entries_.clear();
    archive_.reset();
}

}  // namespace Engine
