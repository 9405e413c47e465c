/*
 * Counts vibration requests in one process-wide record that has no lock. Recorded returns a copy,
 * so later calls do not alter a result already taken.
 */
#include "engine/services/Vibration.h"

namespace Engine {
namespace {

Vibration::Record& CurrentRecord() {
    static Vibration::Record record;
    return record;
}

}  // namespace

void Vibration::Vibrate(std::int64_t length) {
    Record& record = CurrentRecord();
    ++record.calls;
    record.lastLength = length;
}

void Vibration::VibrateDefault() { ++CurrentRecord().defaultCalls; }

Vibration::Record Vibration::Recorded() { return CurrentRecord(); }

void Vibration::ClearRecord() { CurrentRecord() = Record{}; }

}  // namespace Engine
