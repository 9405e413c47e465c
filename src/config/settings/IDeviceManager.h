#pragma once
// The framework's device-information interface. Nothing implements it yet:
// the game asks Engine::Device directly.

#include <string>

namespace Vantor {

enum class OperatingSystemType { Windows = 1, MAC = 2, iOS = 3, Android = 4 };

class IDeviceManager {
public:
    virtual ~IDeviceManager() = default;
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual OperatingSystemType OSType() const = 0;
    virtual std::string OSVersion() const = 0;
    virtual std::string DeviceID() const = 0;
    virtual std::string PhoneNumber() const = 0;
    virtual std::string PhoneModel() const = 0;
};

}  // namespace Vantor
