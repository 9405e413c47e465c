// The type-tagged JSON reader and its binary (CBOR) form, over the types the
// program registers (the settings map, the random state) and a small tree of
// nested registered types and lists.
//
// Checked: nothing crashes; only the documented failures occur (an empty
// result, never an exception out of the reader); whatever reads writes back
// to a text (or bytes) that reads to the same value.

#include <any>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "config/settings/StringDictionary.h"
#include "framework/utility/Random.h"
#include "framework/utility/Serialization.h"
#include "framework/utility/TypeTagged.h"

using Vantor::StringDictionary;
using Vantor::Utility::Serialization;
using Vantor::Utility::TypeTagged;

namespace {

bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

struct Leaf {
    std::int32_t n = 0;
    std::uint64_t u = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;

    bool operator==(const Leaf& o) const {
        return n == o.n && u == o.u && SameNumber(f, o.f) && SameNumber(d, o.d) && b == o.b && s == o.s;
    }
};

struct Tree {
    std::string name;
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::vector<std::int64_t> ids;
    std::vector<std::vector<std::string>> table;

    bool operator==(const Tree&) const = default;
};

// Equality for the round trip; the settings map has no operator of its own.
template <class T>
bool Equal(const T& a, const T& b) {
    return a == b;
}
bool Equal(const StringDictionary& a, const StringDictionary& b) { return a.Entries() == b.Entries(); }
bool Equal(const std::vector<StringDictionary>& a, const std::vector<StringDictionary>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!Equal(a[i], b[i])) return false;
    }
    return true;
}

void Register() {
    TypeTagged::Register<Leaf>(
        "Fuzz.Leaf",
        [](const Leaf& v, TypeTagged::Json& o) {
            o["n"] = TypeTagged::ToJson(v.n);
            o["u"] = TypeTagged::ToJson(v.u);
            o["f"] = TypeTagged::ToJson(v.f);
            o["d"] = TypeTagged::ToJson(v.d);
            o["b"] = TypeTagged::ToJson(v.b);
            o["s"] = TypeTagged::ToJson(v.s);
        },
        [](const TypeTagged::Json& o, Leaf& v) {
            v.n = TypeTagged::FromJson<std::int32_t>(o.at("n"));
            v.u = TypeTagged::FromJson<std::uint64_t>(o.at("u"));
            v.f = TypeTagged::FromJson<float>(o.at("f"));
            v.d = TypeTagged::FromJson<double>(o.at("d"));
            v.b = TypeTagged::FromJson<bool>(o.at("b"));
            v.s = TypeTagged::FromJson<std::string>(o.at("s"));
        });
    TypeTagged::Register<Tree>(
        "Fuzz.Tree",
        [](const Tree& v, TypeTagged::Json& o) {
            o["name"] = TypeTagged::ToJson(v.name);
            o["leaf"] = TypeTagged::ToJson(v.leaf);
            o["leaves"] = TypeTagged::ToJson(v.leaves);
            o["ids"] = TypeTagged::ToJson(v.ids);
            o["table"] = TypeTagged::ToJson(v.table);
        },
        [](const TypeTagged::Json& o, Tree& v) {
            v.name = TypeTagged::FromJson<std::string>(o.at("name"));
            v.leaf = TypeTagged::FromJson<Leaf>(o.at("leaf"));
            v.leaves = TypeTagged::FromJson<std::vector<Leaf>>(o.at("leaves"));
            v.ids = TypeTagged::FromJson<std::vector<std::int64_t>>(o.at("ids"));
            v.table = TypeTagged::FromJson<std::vector<std::vector<std::string>>>(o.at("table"));
        });
    StringDictionary::RegisterTaggedJson();
    // The random state registers its type at its first load (no file in the
    // private data folder: nothing else happens).
    (void)Fuzz::DataFolder();
    Vantor::Utility::Random::Load();
}

// When `value` holds a T: written in the same form and read back, it is an equal T.
template <class T>
bool RoundTrips(const std::any& value, bool binary) {
    const T* held = std::any_cast<T>(&value);
    if (!held) return false;
    if (binary) {
        std::optional<T> again = Serialization::Deserialize_Binary<T>(Serialization::Serialize_Binary(*held));
        FUZZ_CHECK(again && Equal(*again, *held));
    } else {
        std::optional<T> again = Serialization::Deserialize_Json<T>(Serialization::Serialize_Json(*held));
        FUZZ_CHECK(again && Equal(*again, *held));
    }
    return true;
}

void CheckRoundTrip(const std::any& value, bool binary) {
    if (!value.has_value()) return;
    const bool known = RoundTrips<Tree>(value, binary) || RoundTrips<Leaf>(value, binary) ||
                       RoundTrips<std::vector<Tree>>(value, binary) || RoundTrips<std::vector<Leaf>>(value, binary) ||
                       RoundTrips<StringDictionary>(value, binary) ||
                       RoundTrips<std::vector<StringDictionary>>(value, binary) ||
                       RoundTrips<std::vector<bool>>(value, binary) ||
                       RoundTrips<std::vector<std::int32_t>>(value, binary) ||
                       RoundTrips<std::vector<std::int64_t>>(value, binary) ||
                       RoundTrips<std::vector<std::uint32_t>>(value, binary) ||
                       RoundTrips<std::vector<std::uint64_t>>(value, binary) ||
                       RoundTrips<std::vector<float>>(value, binary) ||
                       RoundTrips<std::vector<double>>(value, binary) ||
                       RoundTrips<std::vector<std::string>>(value, binary);
    // Other registered types (the framework's random state) have no public
    // type to compare; reading them without a crash is what is checked.
    (void)known;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    Register();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    CheckRoundTrip(Serialization::Deserialize_Json(text), false);
    if (std::optional<Tree> tree = Serialization::Deserialize_Json<Tree>(text)) {
        CheckRoundTrip(std::any(*tree), false);
    }

    // The bytes as they are, and framed with their length so the CBOR body is reached.
    const std::span<const std::uint8_t> bytes(data, size);
    CheckRoundTrip(Serialization::Deserialize_Binary(bytes), true);
    std::vector<std::uint8_t> framed;
    const auto length = static_cast<std::uint32_t>(size);
    for (int shift = 0; shift < 32; shift += 8) framed.push_back(static_cast<std::uint8_t>(length >> shift));
    framed.insert(framed.end(), data, data + size);
    CheckRoundTrip(Serialization::Deserialize_Binary(framed), true);
    return 0;
}
