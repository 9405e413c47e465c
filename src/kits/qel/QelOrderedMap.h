#pragma once
// Maps the kit walks in the order their keys were added (currencies, pop
// rules, ledger keys), as its server and its records expect.

#include <nlohmann/json.hpp>
#include <string>

namespace Qel {

template <class K, class V>
using OrderedMap = nlohmann::ordered_map<K, V>;

using OrderedTextMap = OrderedMap<std::string, std::string>;

}  // namespace Qel
