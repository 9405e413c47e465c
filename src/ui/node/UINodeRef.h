#pragma once
// Remembers the node bound to its object, and ends the node with the object,
// so a node never outlives what it drives.
#include <memory>

#include "engine/core/Component.h"

namespace Vantor {

class UINode;

class UINodeRef : public Engine::Component {
public:
    // The object's node; empty on a copy of a bound object until it is bound.
    std::shared_ptr<UINode> node;

    // Ends the node if OnDestroy did not: a component on an object that was
    // never active gets no OnDestroy, and dropping the node here without
    // destroying it would leave its event handlers pointing at freed memory.
    ~UINodeRef() override;

protected:
    void OnDestroy() override;
};

}  // namespace Vantor
