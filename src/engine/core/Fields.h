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

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/JsonMath.h"
#include "engine/core/Log.h"

namespace Engine {

class Fields {
public:
    enum class Mode { Read, Write };

    Fields(nlohmann::json& data, Mode mode, std::string context = {})
        : data_(data), mode_(mode), context_(std::move(context)) {}

    bool Reading() const { return mode_ == Mode::Read; }
    bool Writing() const { return mode_ == Mode::Write; }
    nlohmann::json& Data() { return data_; }

    template <class T>
    void operator()(const char* name, T& value) {
        if (mode_ == Mode::Write) {
            data_[name] = value;
            return;
        }
        auto it = data_.find(name);
        if (it == data_.end()) return;
        try {
            T parsed = it->template get<T>();
            value = std::move(parsed);
        } catch (const std::exception& e) {
            Log::Warning(context_ + ": field '" + name + "' ignored: " + e.what());
        }
    }

private:
    nlohmann::json& data_;
    Mode mode_;
    std::string context_;
};

}  // namespace Engine
