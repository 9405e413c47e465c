#pragma once
// One function per component type describes its plain values, for both
// directions: reading a template into a new component and writing a component
// out (clones are written and read back).
//
//   void SerializeFields(Fields& f) override {
//       f("speed", speed);
//       f("tint", tint);
//   }
//
// Reading leaves a value unchanged when the key is absent; a value of the
// wrong type is logged and skipped, so a bad template never stops a load.
//
// A copy of a component (a clone of an entity) goes through a FieldTape
// instead of JSON: the original's values are written onto the tape in field
// order and read back into the copy as they are.

#include <any>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"

namespace Engine {

// One component's values in the order its SerializeFields visits them.
struct FieldTape {
    struct Entry {
        std::string name;
        std::any value;
    };
    std::vector<Entry> entries;
    size_t next = 0;
    // A read met another name or type than was written: the copy must be
    // made another way.
    bool broken = false;
};

class Fields {
public:
    enum class Mode { Read, Write };

    Fields(nlohmann::json& data, Mode mode, std::string context = {})
        : data_(&data), mode_(mode), context_(std::move(context)) {}
    Fields(FieldTape& tape, Mode mode) : data_(&scratch_), tape_(&tape), mode_(mode) {}

    bool Reading() const { return mode_ == Mode::Read; }
    bool Writing() const { return mode_ == Mode::Write; }
    // The JSON object read or written (an empty one for a tape).
    nlohmann::json& Data() { return *data_; }

    template <class T>
    void operator()(const char* name, T& value) {
        if (tape_) {
            OnTape(name, value);
            return;
        }
        nlohmann::json& data = *data_;
        if (mode_ == Mode::Write) {
            data[name] = value;
            return;
        }
        auto it = data.find(name);
        if (it == data.end()) return;
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
        } catch (const std::exception& e) {
            Log::Warning(context_ + ": field '" + name + "' ignored: " + e.what());
        }
    }

private:
    template <class T>
    void OnTape(const char* name, T& value) {
        FieldTape& tape = *tape_;
        if (mode_ == Mode::Write) {
            tape.entries.push_back({name, value});
            return;
        }
        if (tape.broken) return;
        if (tape.next >= tape.entries.size()) {
            tape.broken = true;
            return;
        }
        FieldTape::Entry& entry = tape.entries[tape.next++];
        const T* recorded = std::any_cast<T>(&entry.value);
        if (!recorded || entry.name != name) {
            tape.broken = true;
            return;
        }
        value = *recorded;
    }

    nlohmann::json scratch_;
    nlohmann::json* data_;
    FieldTape* tape_ = nullptr;
    Mode mode_;
    std::string context_;
};

}  // namespace Engine
