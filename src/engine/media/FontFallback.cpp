/*
 * Keeps one process-wide list of font loaders, each paired with the result of its first run,
 * behind a single mutex. At runs a loader the first time its index is asked for and stores what it
 * returned; SetChain and ResetChain replace the whole list, dropping the stored results with it.
 */
#include "engine/media/FontFallback.h"

#include <mutex>
#include <optional>

#include "engine/media/Font.h"

namespace Engine {
namespace {

struct Entry {
    FontFallback::Loader load;
    std::optional<std::shared_ptr<Font>> font;  // set once loaded (nullptr: failed)
};

struct Chain {
    std::mutex mutex;
    std::vector<Entry> entries;
};

std::vector<Entry> BuiltInChain() {
    std::vector<Entry> entries;
    for (const char* name : {Font::kBuiltInDefault, Font::kBuiltInFallback}) {
        entries.push_back({[name] { return Font::BuiltIn(name); }, std::nullopt});
    }
    return entries;
}

Chain& TheChain() {
    static Chain chain{{}, BuiltInChain()};
    return chain;
}

}  // namespace

void FontFallback::SetChain(std::vector<Loader> loaders) {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    chain.entries.clear();
    for (Loader& load : loaders) chain.entries.push_back({std::move(load), std::nullopt});
}

void FontFallback::ResetChain() {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    chain.entries = BuiltInChain();
}

size_t FontFallback::Size() {
    Chain& chain = TheChain();
    std::lock_guard lock(chain.mutex);
    return chain.entries.size();
}

std::shared_ptr<Font> FontFallback::At(size_t index) {
    Chain& chain = TheChain();
    Loader load;
    {
        std::lock_guard lock(chain.mutex);
        if (index >= chain.entries.size()) return nullptr;
        Entry& entry = chain.entries[index];
        // A set optional that holds nullptr is a remembered failure, so a loader that failed is
        // not run again.
        if (entry.font) return *entry.font;
        // Copied, not referenced: once the lock is released, SetChain may destroy the entry while
        // its loader is still running.
        load = entry.load;
    }
    // Loaded outside the lock: a loader may read a bundle, which may log.
    std::shared_ptr<Font> font = load ? load() : nullptr;
    std::lock_guard lock(chain.mutex);
    // Two threads may load the same entry at once; the font stored first stays, and both get that
    // one.
    if (index < chain.entries.size() && !chain.entries[index].font) chain.entries[index].font = font;
    return index < chain.entries.size() ? *chain.entries[index].font : font;
}

}  // namespace Engine
