#include "ui/node/UINodeRef.h"

#include "ui/node/UINode.h"

namespace Vantor {

UINodeRef::~UINodeRef() {
    if (node) node->Destroy();
}

void UINodeRef::OnDestroy() {
    // Destroying a node twice is harmless, so a Close that destroys both ends well.
    if (node) node->Destroy();
}

}  // namespace Vantor
