/*
 * Gives each object a numbered slot on construction and frees it on destruction. Freed slots are
 * reused, last freed first, with a changed generation, so an old handle no longer matches.
 * Construction, destruction and lookup share one function-local table.
 */
#include "engine/core/EngineObject.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    EngineObject* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

EngineObject::EngineObject() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    // The reference is taken after push_back, which may move the slots.
    Slot& slot = t.slots[index];
    slot.object = this;
    id_ = {index, slot.generation};
    ++t.live;
}

EngineObject::~EngineObject() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // Generation 0 marks an empty handle, so a wrap from 4294967295 goes to 1.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeList.push_back(id_.index);
    --t.live;
}

EngineObject* EngineObject::Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    ObjectTable& t = Table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t EngineObject::LiveCount() { return Table().live; }

}  // namespace Engine
