#pragma once
// A node over a backdrop image.
#include "engine/ui/Image.h"
#include "ui/node/UINode.h"

namespace Vantor {

class UIPanel : public UINode {
public:
    // The control on the bound object, looked up once in Init; nullptr when missing.
    Engine::Image* srcImage() const { return srcImage_.Get(); }
    void Init(const std::any& param) override;

private:
    Engine::Ref<Engine::Image> srcImage_;
};

}  // namespace Vantor
