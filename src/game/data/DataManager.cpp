/*
 * Passes each counter write through one shared helper, which stores an accepted new value and then
 * sends the matching refresh event. The store is a function-local static, and the framework gets a
 * function returning its address, so everyone works on the same object. Access by prop number goes
 * through the four named setters, so both routes keep the same range check and event.
 */
#include "game/data/DataManager.h"

#include "framework/GI.h"
#include "framework/events/IEventLoop.h"
#include "game/data/EventConfig.h"

namespace {

// Counters change outside a scene too (the archive is read before the first
// scene logic exists); then there is nobody to tell.
template <class E>
void Announce() {
    if (Vantor::IEventOperation* events = Vantor::GI::EventCtrl()) events->SendEvent<E>();
}

// The field is written before the event goes out, so a handler that reads the counter sees the new
// value. With money at 50, writing 50 or -1 changes nothing and sends nothing, while 80 is stored
// and announced once.
template <class E>
void SetFiltered(int& field, int value, bool accepted) {
    if (!accepted || value == field) return;
    field = value;
    Announce<E>();
}

}  // namespace

DataManager& DataManager::Instance() {
    static DataManager instance;
    return instance;
}

void DataManager::ProvideToGI() {
    Vantor::GI::ProvideData([] { return &Instance(); });
}

// Assigns over the existing object, so pointers to it stay valid; no refresh events are sent.
void DataManager::ResetForTests() { *this = DataManager(); }

void DataManager::Level(int value) { SetFiltered<EventConfig::RefreshLevelEvent>(level, value, value >= 1); }
void DataManager::Money(int value) { SetFiltered<EventConfig::RefreshMoneyEvent>(money, value, value >= 0); }
void DataManager::Prop1(int value) { SetFiltered<EventConfig::RefreshPropEvent>(prop1, value, value >= 0); }
void DataManager::Prop2(int value) { SetFiltered<EventConfig::RefreshPropEvent>(prop2, value, value >= 0); }
void DataManager::Prop3(int value) { SetFiltered<EventConfig::RefreshPropEvent>(prop3, value, value >= 0); }
void DataManager::Prop4(int value) { SetFiltered<EventConfig::RefreshPropEvent>(prop4, value, value >= 0); }
void DataManager::HoolCount(int value) {
    SetFiltered<EventConfig::RefreshHookCountEvent>(hookCount, value, value >= 0);
}
// Only the upper bound is checked: callers never pass a negative value.
void DataManager::LucklySpinCount(int value) {
    SetFiltered<EventConfig::RefreshLucklySpinCountEvent>(lucklySpinCount, value, value <= 5);
}

int DataManager::Prop(int k) const {
    switch (k) {
        case 1: return prop1;
        case 2: return prop2;
        case 3: return prop3;
        case 4: return prop4;
        default: return 0;
    }
}

void DataManager::Prop(int k, int value) {
    switch (k) {
        case 1: Prop1(value); break;
        case 2: Prop2(value); break;
        case 3: Prop3(value); break;
        case 4: Prop4(value); break;
        default: break;
    }
}
