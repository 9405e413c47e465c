#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vantor {

// A command: delivered to the chain members and observers, then executed.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Excute() = 0;
};

// A receiver of commands.
class INotify {
public:
    virtual ~INotify() = default;
    virtual void OnNotify(ICommand& cmd) = 0;
};

class ICommandOperation {
public:
    virtual ~ICommandOperation() = default;
    // Delivers now, then drains the posted queue unless a drain is running.
    virtual void SendCmd(std::shared_ptr<ICommand> cmd) = 0;
    // Queues for the next SendCmd or DispatchCmd.
    virtual void PostCmd(std::shared_ptr<ICommand> cmd) = 0;
    virtual void DispatchCmd() = 0;
};

class IChainOperation {
public:
    virtual ~IChainOperation() = default;
    // Declares the chain points in delivery order; nullptr: nothing.
    virtual void InitChainPoints(const std::vector<std::string>* names) = 0;
};

}  // namespace Vantor
