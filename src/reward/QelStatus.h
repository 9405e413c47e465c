#pragma once
#include <cstdint>

// The cash-reward kit's status. Only QEL_OPEN switches cash features on.
enum class QelStatus : int32_t { NOT_INIT = 0, INITING = 1, QEL_OPEN = 2, QEL_CLOSE = 3 };

inline const char* QelStatusName(QelStatus s) {
    switch (s) {
        case QelStatus::NOT_INIT: return "NOT_INIT";
        case QelStatus::INITING: return "INITING";
        case QelStatus::QEL_OPEN: return "QEL_OPEN";
        case QelStatus::QEL_CLOSE: return "QEL_CLOSE";
    }
    return "NOT_INIT";
}
