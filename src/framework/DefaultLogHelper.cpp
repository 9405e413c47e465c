/*
 * Turns a message into text and sends it to the engine log function for its level.
 */
#include "framework/DefaultLogHelper.h"

#include "engine/core/Log.h"
#include "framework/VantorFrameworkException.h"

namespace Vantor {

void DefaultLogHelper::Log(VantorFrameworkLogLevel level, const FormatArg& message) {
    // Checked before the level, so an absent message gives this error even with an unknown level.
    if (message.IsNull()) throw NullReferenceError();
    std::string text = message.ToText();
    switch (level) {
        case VantorFrameworkLogLevel::Info: Engine::Log::Info(text); return;
        case VantorFrameworkLogLevel::Warning: Engine::Log::Warning(text); return;
        case VantorFrameworkLogLevel::Error: Engine::Log::Error(text); return;
    }
    throw VantorFrameworkException(text);
}

}  // namespace Vantor
