#include "reward/PPCheckOpen.h"

#include "engine/core/Entity.h"
#include "reward/BrisaHub.h"

namespace Brisa {

void PPCheckOpen::OnCreate() {
    GetEntity().SetActive(false);
    const IQelPPAds* ppAds = BrisaHub::Instance().PPAds;
    if (ppAds && ppAds->CurStatus() == QelStatus::QEL_OPEN) GetEntity().SetActive(true);
}

}  // namespace Brisa
