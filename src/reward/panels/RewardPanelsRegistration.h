#pragma once
// Registers the reward panels' component types under the names their
// templates use ("PPCollectPanel", ...). Calling it again is harmless.

namespace Brisa {
void RegisterRewardPanels();
}
