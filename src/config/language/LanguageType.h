#pragma once

namespace Vantor {

// Script families of the texts; kept for the table's authors, read by no code.
enum class LanguageType { SimplifiedChinese = 1, TraditionalChinese = 2, English = 3, Japanese = 4 };

}  // namespace Vantor
