#pragma once

#include "config/tables/CsvLineContext.h"

namespace Vantor {

// Turns one table row into a record of type T. Any error it raises is
// wrapped by the reader into "配置表解析错误".
template <class T>
class ICsvParser {
public:
    virtual ~ICsvParser() = default;
    virtual T Parse(const ICsvLineContext& context) = 0;
};

}  // namespace Vantor
