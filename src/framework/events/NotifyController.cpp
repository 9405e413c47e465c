/*
 * Routes each command through the chains, then the observers, then its own Excute. An object joins
 * a chain when it names a chain point and the observers otherwise, so chain points have to be
 * declared before the objects that use them are added. Posted commands collect in a queue that
 * DispatchCmd empties through the same CallCmd path as a direct send.
 */
#include "framework/events/NotifyController.h"

#include "framework/VantorFrameworkException.h"
#include "framework/VantorFrameworkLog.h"
#include "framework/scene/SceneObject.h"

namespace Vantor {

void ChainContainer::SetInnerLinkNode(SceneObject& obj, std::shared_ptr<LinkNode<SceneObject>> node) {
    // The object holds its node and the node holds the object, a cycle that lasts until removal or
    // the container's destruction breaks it.
    obj.m_node = std::move(node);
}

std::shared_ptr<LinkNode<SceneObject>> ChainContainer::GetInnerLinkNode(const SceneObject& obj) const {
    return obj.m_node;
}

void ObserverController::Add(const std::shared_ptr<SceneObject>& obj) { observerContainer.Add(obj); }

void ObserverController::Remove(SceneObject& obj) {
    observerContainer.Remove(obj);
    // NotifyController::Remove reads -1 as not being an observer and then skips this call.
    obj.m_innerObserverIndex = -1;
}

void ObserverController::ObserverNotify(ICommand& cmd) {
    observerContainer.ForEach([&](SceneObject& obj) {
        if (INotify* n = obj.AsNotify()) n->OnNotify(cmd);
    });
}

void ChainController::InitChainPoints(const std::vector<std::string>* names) {
    if (!names) return;
    for (const std::string& name : *names) {
        if (chainDic.count(name)) throw VantorFrameworkException("chain point '" + name + "' is already declared");
        mainList.push_back(std::make_unique<ChainContainer>());
        // The vector keeps declaration order, which the map would lose: points declared as "b",
        // "a" are notified b first, though the map sorts a first.
        chainDic[name] = mainList.back().get();
    }
}

void ChainController::Add(const std::shared_ptr<SceneObject>& obj) {
    if (obj->m_chainpoint.empty()) return;
    auto it = chainDic.find(obj->m_chainpoint);
    if (it == chainDic.end()) {
        VantorFrameworkLog::Error("添加节点错误 : 没有找到Chain挂载点");
        return;
    }
    it->second->Add(obj);
}

void ChainController::Remove(SceneObject& obj) {
    if (obj.m_chainpoint.empty()) return;
    auto it = chainDic.find(obj.m_chainpoint);
    if (it == chainDic.end()) {
        VantorFrameworkLog::Error("删除节点错误 : 没有找到Chain挂载点");
        return;
    }
    it->second->Remove(obj);
    // Clearing the name after unlinking tells NotifyController::Remove that the chain was found;
    // on the error path above the name stays.
    obj.m_chainpoint.clear();
    obj.m_node.reset();
}

void ChainController::ChainNotify(ICommand& cmd) {
    for (auto& chain : mainList) {
        chain->ForEach([&](SceneObject& obj) {
            if (INotify* n = obj.AsNotify()) n->OnNotify(cmd);
        });
    }
}

NotifyController::NotifyController() = default;

void NotifyController::InitChainPoints(const std::vector<std::string>* names) { chainController.InitChainPoints(names); }

void NotifyController::Add(const std::shared_ptr<SceneObject>& obj) {
    if (!obj || !obj->AsNotify()) return;
    if (!obj->m_chainpoint.empty()) {
        chainController.Add(obj);
    } else {
        observerController.Add(obj);
    }
}

void NotifyController::Remove(SceneObject& obj) {
    if (!obj.AsNotify()) return;
    if (!obj.m_chainpoint.empty()) {
        chainController.Remove(obj);
        if (!obj.m_chainpoint.empty()) return;  // its chain point was never declared
    }
    // Also reached after a successful chain removal, so an object registered as an observer as
    // well leaves both.
    if (obj.m_innerObserverIndex != -1) observerController.Remove(obj);
}

void NotifyController::CallCmd(ICommand& cmd) {
    // An exception from a receiver skips the remaining receivers and Excute.
    chainController.ChainNotify(cmd);
    observerController.ObserverNotify(cmd);
    cmd.Excute();
}

void NotifyController::SendCmd(std::shared_ptr<ICommand> cmd) {
    if (cmd) CallCmd(*cmd);
    // When a receiver sends during a drain, its command runs at once, but the queue is left to the
    // outer drain.
    if (!isDispatching_) DispatchCmd();
}

void NotifyController::PostCmd(std::shared_ptr<ICommand> cmd) {
    // Null is dropped here because DispatchCmd dereferences entries without a test.
    if (cmd) cmdQue.push_back(std::move(cmd));
}

void NotifyController::DispatchCmd() {
    if (isDispatching_) return;
    isDispatching_ = true;
    // A failing receiver leaves the drain; the flag must not stay set, or
    // commands would never be drained again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{isDispatching_};
    while (!cmdQue.empty()) {
        std::shared_ptr<ICommand> cmd = std::move(cmdQue.front());
        // Popped before the call, so a command whose receiver throws is not delivered again. If A
        // posts C while B waits, the loop goes on with B, then C.
        cmdQue.pop_front();
        CallCmd(*cmd);
    }
}

}  // namespace Vantor
