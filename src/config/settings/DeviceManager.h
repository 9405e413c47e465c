#pragma once
// A placeholder kept for the framework's shape: its look-ups do nothing. Device
// facts come from Engine::Device.

namespace Vantor {

class DeviceManager {
public:
    void TryGetOSType() {}
    void TryGetOSVersion() {}
    void TryGetDeviceID() {}
    void TryGetPhoneNumber() {}
    void TryGetPhoneModel() {}
};

}  // namespace Vantor
