/*
 * Splits command delivery into two registries, ordered chains and plain observers, behind one
 * controller that picks the registry for each object. Membership state lives partly in the
 * SceneObject itself (its chain point name, list node and observer index), so adding and removing
 * must go through the controller to keep object and registry in agreement. Objects that offer no
 * INotify are ignored.
 */
#pragma once
// Commands: chain points in declaration order, then observers, then the
// command executes. Posted commands wait for the next SendCmd or DispatchCmd;
// a drain never nests.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/events/ICommand.h"
#include "framework/events/LinkContainer.h"
#include "framework/scene/UpdateContainer.h"

namespace Vantor {

class SceneObject;

// The list of one chain point. Its node is stored in the object's single node field, so an object
// can be linked into one chain at a time.
class ChainContainer : public LinkContainer<SceneObject> {
protected:
    void SetInnerLinkNode(SceneObject& obj, std::shared_ptr<LinkNode<SceneObject>> node) override;
    std::shared_ptr<LinkNode<SceneObject>> GetInnerLinkNode(const SceneObject& obj) const override;
};

class IObserverController {
public:
    virtual ~IObserverController() = default;
    virtual void Add(const std::shared_ptr<SceneObject>& obj) = 0;
    virtual void Remove(SceneObject& obj) = 0;
    virtual void ObserverNotify(ICommand& cmd) = 0;
};

// Receivers without a chain point; removal also resets the object's observer index to -1.
class ObserverController : public IObserverController {
public:
    void Add(const std::shared_ptr<SceneObject>& obj) override;
    void Remove(SceneObject& obj) override;
    void ObserverNotify(ICommand& cmd) override;
    ObserverContainer& Container() { return observerContainer; }

private:
    ObserverContainer observerContainer;
};

class IChainController {
public:
    virtual ~IChainController() = default;
    virtual void InitChainPoints(const std::vector<std::string>* names) = 0;
    virtual void Add(const std::shared_ptr<SceneObject>& obj) = 0;
    virtual void Remove(SceneObject& obj) = 0;
    virtual void ChainNotify(ICommand& cmd) = 0;
};

class ChainController : public IChainController {
public:
    // Throws VantorFrameworkException on a name already declared; the names
    // before it stay declared.
    void InitChainPoints(const std::vector<std::string>* names) override;
    // Does nothing for an object without a chain point; an undeclared one is logged and the object
    // is not linked.
    void Add(const std::shared_ptr<SceneObject>& obj) override;
    void Remove(SceneObject& obj) override;
    void ChainNotify(ICommand& cmd) override;

private:
    // Owns the chains in the order they are notified.
    std::vector<std::unique_ptr<ChainContainer>> mainList;
    // Borrowed pointers into mainList; they survive its growth because the vector moves the
    // unique_ptrs, not the chains.
    std::map<std::string, ChainContainer*> chainDic;
};

class INotifyController : public ICommandOperation, public IChainOperation {
public:
    virtual void Add(const std::shared_ptr<SceneObject>& obj) = 0;
    virtual void Remove(SceneObject& obj) = 0;
};

class NotifyController : public INotifyController {
public:
    NotifyController();
    void InitChainPoints(const std::vector<std::string>* names) override;
    void Add(const std::shared_ptr<SceneObject>& obj) override;
    void Remove(SceneObject& obj) override;
    void SendCmd(std::shared_ptr<ICommand> cmd) override;
    void PostCmd(std::shared_ptr<ICommand> cmd) override;
    void DispatchCmd() override;
    // True only while DispatchCmd drains the queue, not during the direct delivery that SendCmd
    // makes first.
    bool IsDispatching() const { return isDispatching_; }
    ObserverController& Observers() { return observerController; }

private:
    // The shared path of sent and posted commands; it needs a command that is not null.
    void CallCmd(ICommand& cmd);

    ObserverController observerController;
    ChainController chainController;
    // Holds no null entries; commands leave from the front in posting order.
    std::deque<std::shared_ptr<ICommand>> cmdQue;
    // Keeps a receiver's SendCmd or DispatchCmd from starting a second drain inside the first.
    bool isDispatching_ = false;
};

}  // namespace Vantor
