// Plain, type-tagged and binary serialisation, and what tagged reads refuse.

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>
#include <vector>

#include "framework/VantorFrameworkException.h"
#include "framework/utility/Serialization.h"
#include "UtilityTestSupport.h"

using Vantor::VantorFrameworkException;
using Vantor::Utility::Serialization;
using Vantor::Utility::TypeTagged;

namespace SerializationTestTypes {

// Field-wise equality lets the round-trip tests compare whole objects, so a newly added field is
// compared automatically but must also be added to both callbacks in RegisterTestTypes.
struct Ore {
    int type = 0;
    float weight = 0;
    std::string name;
    bool operator==(const Ore&) const = default;
};

// Holds a list of registered objects and a list of plain integers, so one value exercises both
// kinds of tagged list.
struct Level {
    int id = 0;
    std::vector<Ore> ores;
    std::vector<int> counts;
    bool operator==(const Level&) const = default;
};

// Registered, but never part of a Level, so its tag is known and still wrong wherever a Level or
// Ore is expected.
struct Stranger {
    int x = 0;
};

// No registration of this type ever succeeds, so it stands for a type that tagged output must
// refuse.
struct Unregistered {};

// Plain types: one through nlohmann's macro, one with member order kept.
struct GlobalRow {
    int money = 0;
    std::vector<float> rates;
    bool operator==(const GlobalRow&) const = default;
};
// Defines the conversion functions next to the type, in the same namespace, where nlohmann's
// library finds them by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GlobalRow, money, rates)

struct OrderedRow {
    std::string zeta;
    int alpha = 0;
    bool operator==(const OrderedRow&) const = default;
};
// Defined for ordered_json, which keeps insertion order; the library's default json would sort the
// keys and put alpha before zeta.
void to_json(nlohmann::ordered_json& j, const OrderedRow& r) { j = {{"zeta", r.zeta}, {"alpha", r.alpha}}; }
void from_json(const nlohmann::ordered_json& j, OrderedRow& r) {
    j.at("zeta").get_to(r.zeta);
    j.at("alpha").get_to(r.alpha);
}

}  // namespace SerializationTestTypes

namespace {

using namespace SerializationTestTypes;

// Called for every test in the fixture, so registering the same type again under its own name has
// to be accepted. Only a name already held by another type is an error.
void RegisterTestTypes() {
    // The callbacks handle members only. The "$type" entry is added around them, and members
    // appear in the output in the order they are assigned here.
    TypeTagged::Register<Ore>(
        "ClawMiner.Test.Ore",
        [](const Ore& o, TypeTagged::Json& j) {
            j["type"] = o.type;
            j["weight"] = o.weight;
            j["name"] = o.name;
        },
        [](const TypeTagged::Json& j, Ore& o) {
            // at throws when a member is missing, and FromJson refuses a value of the wrong kind
            // or range. The reader turns either into one logged failure.
            o.type = TypeTagged::FromJson<int>(j.at("type"));
            o.weight = TypeTagged::FromJson<float>(j.at("weight"));
            o.name = TypeTagged::FromJson<std::string>(j.at("name"));
        });
    TypeTagged::Register<Level>(
        "ClawMiner.Test.Level",
        [](const Level& l, TypeTagged::Json& j) {
            j["id"] = l.id;
            // Lists go through ToJson so that they get their own tag and "$values" wrapper; the
            // matching FromJson call refuses a bare array.
            j["ores"] = TypeTagged::ToJson(l.ores);
            j["counts"] = TypeTagged::ToJson(l.counts);
        },
        [](const TypeTagged::Json& j, Level& l) {
            l.id = TypeTagged::FromJson<int>(j.at("id"));
            l.ores = TypeTagged::FromJson<std::vector<Ore>>(j.at("ores"));
            l.counts = TypeTagged::FromJson<std::vector<int>>(j.at("counts"));
        });
    TypeTagged::Register<Stranger>(
        "ClawMiner.Test.Stranger", [](const Stranger& s, TypeTagged::Json& j) { j["x"] = s.x; },
        [](const TypeTagged::Json& j, Stranger& s) { s.x = TypeTagged::FromJson<int>(j.at("x")); });
}

class SerializationTest : public ::testing::Test {
protected:
    SerializationTest() { RegisterTestTypes(); }
    UtilityTest::FrameworkLogCapture log;
    // The weights 1.5 and 0.25 are exact in binary, so they print briefly and compare equal after
    // a round trip.
    const Level level{3, {{2, 1.5f, "gold"}, {5, 0.25f, "stone"}}, {1, 2}};
};

TEST_F(SerializationTest, TaggedJsonPutsTheTypeFirstAndRoundTrips) {
    const std::string json = Serialization::Serialize_Json(level);
    // Exact text is compared because the layout is the stored format: the tag comes first at each
    // level, and list tags are built from the element's name, with Int32 for int.
    EXPECT_EQ(json,
              R"({"$type":"ClawMiner.Test.Level","id":3,)"
              R"("ores":{"$type":"List<ClawMiner.Test.Ore>","$values":[)"
              R"({"$type":"ClawMiner.Test.Ore","type":2,"weight":1.5,"name":"gold"},)"
              R"({"$type":"ClawMiner.Test.Ore","type":5,"weight":0.25,"name":"stone"}]},)"
              R"("counts":{"$type":"List<Int32>","$values":[1,2]}})");
    EXPECT_EQ(Serialization::Deserialize_Json<Level>(json), level);

    // The untyped read builds whatever registered type the tag names.
    std::any any = Serialization::Deserialize_Json(json);
    // Checked before the cast, since any_cast by value throws when the held type differs.
    ASSERT_EQ(any.type(), typeid(Level));
    EXPECT_EQ(std::any_cast<Level>(any), level);
    std::any list = Serialization::Deserialize_Json(Serialization::Serialize_Json(level.ores));
    ASSERT_EQ(list.type(), typeid(std::vector<Ore>));
    EXPECT_EQ(std::any_cast<std::vector<Ore>>(list), level.ores);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(SerializationTest, TaggedReadsRefuseUnknownForeignAndMalformedInput) {
    struct Case {
        const char* what;
        std::string json;
    };
    // The cases fail at different depths: the outer tag, the JSON syntax, a nested list's wrapper,
    // an element's tag, or a single number. 4294967296 is 2^32 and would silently become 0 if it
    // were just cut down to 32 bits.
    const Case cases[] = {
        {"unknown tag", R"({"$type":"System.Diagnostics.Process, System","id":1})"},
        {"foreign registered tag", R"({"$type":"ClawMiner.Test.Stranger","x":1})"},
        {"no tag", R"({"id":3,"ores":{"$type":"List<ClawMiner.Test.Ore>","$values":[]},"counts":{"$type":"List<Int32>","$values":[]}})"},
        {"tag not a text", R"({"$type":7,"id":3})"},
        {"bad JSON", R"({"$type":"ClawMiner.Test.Level","id":)"},
        {"not an object", R"([1,2,3])"},
        {"list without $values",
         R"({"$type":"ClawMiner.Test.Level","id":3,"ores":{"$type":"List<ClawMiner.Test.Ore>"},"counts":{"$type":"List<Int32>","$values":[]}})"},
        {"bare array for a list",
         R"({"$type":"ClawMiner.Test.Level","id":3,"ores":[],"counts":{"$type":"List<Int32>","$values":[]}})"},
        {"nested element of another type",
         R"({"$type":"ClawMiner.Test.Level","id":3,"ores":{"$type":"List<ClawMiner.Test.Ore>","$values":[{"$type":"ClawMiner.Test.Stranger","x":1}]},"counts":{"$type":"List<Int32>","$values":[]}})"},
        {"member of the wrong kind",
         R"({"$type":"ClawMiner.Test.Level","id":"three","ores":{"$type":"List<ClawMiner.Test.Ore>","$values":[]},"counts":{"$type":"List<Int32>","$values":[]}})"},
        {"integer out of range",
         R"({"$type":"ClawMiner.Test.Level","id":3,"ores":{"$type":"List<ClawMiner.Test.Ore>","$values":[]},"counts":{"$type":"List<Int32>","$values":[4294967296]}})"},
        {"missing member", R"({"$type":"ClawMiner.Test.Level","id":3})"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_EQ(Serialization::Deserialize_Json<Level>(c.json), std::nullopt) << c.what;
        // Exactly one error for each refusal, so a failure deep inside a nested list must not be
        // logged again on the way out.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << c.what;
        EXPECT_TRUE(log.Contains("Deserialize_Json failed")) << c.what;
    }
    // The untyped read refuses what is not registered, but reads any registered type.
    EXPECT_FALSE(Serialization::Deserialize_Json(cases[0].json).has_value());
    EXPECT_FALSE(Serialization::Deserialize_Json("").has_value());
    // The same text was refused as a Level above. Without an expected type, any registered tag is
    // acceptable, and the caller has to check what came back.
    EXPECT_EQ(Serialization::Deserialize_Json(cases[1].json).type(), typeid(Stranger));

    // The reader's message quotes the text it read: its control bytes arrive escaped.
    log.Clear();
    EXPECT_FALSE(Serialization::Deserialize_Json(R"({"$type":"\u001b[2J"})").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, R"(Deserialize_Json failed: Unknown "$type" '\x1B[2J')");
}

TEST_F(SerializationTest, NumbersBeyondTheirTypeAreRefusedSoWhatIsReadCanBeWrittenBack) {
    // Read as infinity, these would be written as null and the next read would fail.
    for (const char* json : {R"({"$type":"List<Single>","$values":[0.5,3.8e38]})",
                             R"({"$type":"ClawMiner.Test.Ore","type":1,"weight":-1e39,"name":"x"})"}) {
        log.Clear();
        EXPECT_FALSE(Serialization::Deserialize_Json(json).has_value()) << json;
        ASSERT_EQ(log.Lines().size(), 1u) << json;
        // 3.8e38 and -1e39 both lie beyond the float maximum of about 3.4e38. The check holds
        // inside a list as well as for a member, and for either sign.
        EXPECT_EQ(log.Lines()[0].text, "Deserialize_Json failed: Number out of range for Single");
    }
    // The largest values of each type still read and write back unchanged.
    const std::vector<float> singles{std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 1e-45f};
    // 1e-45f is the smallest positive float and 5e-324 below the smallest double. They show that
    // the range check rejects overflow only and that enough digits are written to restore each
    // value exactly.
    EXPECT_EQ(Serialization::Deserialize_Json<std::vector<float>>(Serialization::Serialize_Json(singles)), singles);
    const std::vector<double> doubles{std::numeric_limits<double>::max(), 5e-324};
    EXPECT_EQ(Serialization::Deserialize_Json<std::vector<double>>(Serialization::Serialize_Json(doubles)), doubles);
    // A whole number without a decimal point is still valid for a float list.
    EXPECT_EQ(Serialization::Deserialize_Json<std::vector<float>>(R"({"$type":"List<Single>","$values":[7]})"),
              std::vector<float>{7});
}

TEST_F(SerializationTest, RegistrationKeepsNamesUniqueAndUnregisteredTypesCannotBeWritten) {
    // The name already belongs to Ore, so the registration throws. It must also leave nothing
    // behind: the type still has no name, and Ore still round-trips in the last check.
    EXPECT_THROW(TypeTagged::Register<Unregistered>(
                     "ClawMiner.Test.Ore", [](const Unregistered&, TypeTagged::Json&) {},
                     [](const TypeTagged::Json&, Unregistered&) {}),
                 VantorFrameworkException);
    EXPECT_EQ(TypeTagged::NameOf<Unregistered>(), std::nullopt);
    // List names are derived from the element's name, so a vector needs no registration of its own
    // here.
    EXPECT_EQ(TypeTagged::NameOf<std::vector<Ore>>(), "List<ClawMiner.Test.Ore>");
    // Writing an unknown type throws, while failed reads return an empty result and log an error.
    EXPECT_THROW(Serialization::Serialize_Json(Unregistered{}), VantorFrameworkException);
    EXPECT_EQ(Serialization::Deserialize_Json<Ore>(Serialization::Serialize_Json(level.ores[0])), level.ores[0]);
}

TEST_F(SerializationTest, BinaryFormRoundTripsAndChecksItsFrame) {
    std::vector<std::uint8_t> bytes = Serialization::Serialize_Binary(level);
    ASSERT_GT(bytes.size(), 4u);
    // The first four bytes hold the payload length, lowest byte first and without counting
    // themselves. A payload of 300 bytes would start with 44, 1, 0, 0.
    EXPECT_EQ(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24, static_cast<int>(bytes.size() - 4));
    EXPECT_EQ(Serialization::Deserialize_Binary<Level>(bytes), level);
    EXPECT_EQ(std::any_cast<Level>(Serialization::Deserialize_Binary(bytes)), level);

    // Each bad input breaks a different check: the length promises one byte more than is there,
    // the length itself is incomplete, the length is right but the payload is no valid CBOR, or
    // everything is well formed but tagged as Stranger.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> tooShort(bytes.begin(), bytes.begin() + 3);
    std::vector<std::uint8_t> garbage{3, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    std::vector<std::uint8_t> foreign = Serialization::Serialize_Binary(Stranger{4});
    for (const auto& bad : {truncated, tooShort, garbage, foreign}) {
        log.Clear();
        EXPECT_EQ(Serialization::Deserialize_Binary<Level>(bad), std::nullopt);
        EXPECT_TRUE(log.Contains("Deserialize_Binary failed"));
    }
    EXPECT_FALSE(Serialization::Deserialize_Binary(truncated).has_value());
}

TEST_F(SerializationTest, DeeplyNestedBinaryDataIsRefusedWithoutExhaustingTheStack) {
    // 100,000 nested one-element CBOR arrays around a 0, in its length frame.
    const std::size_t depth = 100000;
    std::vector<std::uint8_t> bytes;
    const auto size = static_cast<std::uint32_t>(depth + 1);
    // Writes the length lowest byte first. The size 100,001 is 0x186A1, which gives A1 86 01 00,
    // so the frame is valid and only the nesting can be the reason for refusal.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(size >> shift));
    // In CBOR, 0x81 opens an array of one element and 0x00 is the integer 0, so each byte adds one
    // level and only the final byte closes the chain.
    bytes.insert(bytes.end(), depth, 0x81);
    bytes.push_back(0x00);
    EXPECT_FALSE(Serialization::Deserialize_Binary(bytes).has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    // Naming the depth limit proves the input was stopped by that check and not by a later
    // failure, such as the missing type tag.
    EXPECT_EQ(log.Lines()[0].text, "Deserialize_Binary failed: Binary data nests deeper than 256 levels");

    // Lists of lists read as before.
    const std::vector<std::vector<std::string>> table{{"a", "b"}, {}, {"c"}};
    EXPECT_EQ(Serialization::Deserialize_Binary<std::vector<std::vector<std::string>>>(Serialization::Serialize_Binary(table)),
              table);
}

TEST_F(SerializationTest, PlainJsonOfPublicFields) {
    const GlobalRow row{120, {0.5f, 2}};
    // Whole floats keep a decimal part, so 2 is written as 2.0.
    EXPECT_EQ(Serialization::Serialize_Json_ContentOnly(row), R"({"money":120,"rates":[0.5,2.0]})");
    // Members are found by name, so their order in the input does not matter.
    EXPECT_EQ(Serialization::Deserialize_Json_ContentOnly<GlobalRow>(R"({"rates":[1.0],"money":7})"), (GlobalRow{7, {1.0f}}));
    // A type with ordered functions keeps its members in the order written.
    const OrderedRow ordered{"z", 1};
    EXPECT_EQ(Serialization::Serialize_Json_ContentOnly(ordered), R"({"zeta":"z","alpha":1})");
    EXPECT_EQ(Serialization::Deserialize_Json_ContentOnly<OrderedRow>(R"({"alpha":1,"zeta":"z"})"), ordered);

    EXPECT_EQ(Serialization::Deserialize_Json_ContentOnly<GlobalRow>(R"({"money":"lots"})"), std::nullopt);
    EXPECT_EQ(Serialization::Deserialize_Json_ContentOnly<GlobalRow>("not json"), std::nullopt);
    // Two failures give two errors, which also shows that the successful reads above logged none.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Deserialize_Json_ContentOnly failed"));
}

}  // namespace
