#pragma once
// Shared by the utility tests: framework log lines routed to a capture, and a
// real temporary data folder.

#include <memory>

#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageTestSupport.h"
#include "framework/DefaultLogHelper.h"
#include "framework/VantorFrameworkLog.h"
#include "support/LogCapture.h"

namespace UtilityTest {

// Installs the default log helper over a capture of the engine log, and
// removes the helper again at the end.
class FrameworkLogCapture : public TestSupport::LogCapture {
public:
    FrameworkLogCapture() { Vantor::VantorFrameworkLog::SetLogHelper(std::make_shared<Vantor::DefaultLogHelper>()); }
    ~FrameworkLogCapture() { Vantor::VantorFrameworkLog::SetLogHelper(nullptr); }
};

// A temporary folder that serves as the data folder while it lives.
class TempDataFolder : public Engine::Testing::TempFolder {
public:
    TempDataFolder() { Engine::DataFolder::Set(Path().string()); }
    ~TempDataFolder() { Engine::DataFolder::Reset(); }
};

}  // namespace UtilityTest
