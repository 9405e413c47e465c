#pragma once
// Field descriptions: how a record type binds its fields to table columns.
// A record lists them once, in the order the fields are filled:
//
//   struct AudioSoundConfigItem {
//       std::string ID;
//       std::string path;
//       float volume = 0;
//       static std::string ParsePath(const std::string& cell);
//       static const Vantor::CsvFieldList<AudioSoundConfigItem>& CsvFields() {
//           static const auto fields = Vantor::CsvFieldList<AudioSoundConfigItem>()
//               .Field("主键", &AudioSoundConfigItem::ID)
//               .Field("路径", &AudioSoundConfigItem::path, &AudioSoundConfigItem::ParsePath)
//               .Field("音量", &AudioSoundConfigItem::volume);
//           return fields;
//       }
//   };
//
// A field without a custom conversion uses the standard one (TextConversion);
// an enumeration field lists its members so a cell may name one.

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/tables/TextConversion.h"

namespace Vantor {

// One described field of the record type T.
template <class T>
struct CsvFieldAttribute {
    // The column whose cell fills the field.
    std::string title;
    // The record's own conversion of the cell text; empty when the standard
    // conversion is used.
    std::function<void(T& record, const std::string& cell)> customProc;
    // The standard conversion for the field's type.
    std::function<void(T& record, const std::string& cell)> standardProc;

    // Fills the field of `record` from `cell`; conversion errors pass through.
    void Fill(T& record, const std::string& cell) const {
        if (customProc) {
            customProc(record, cell);
        } else {
            standardProc(record, cell);
        }
    }
};

// The ordered field descriptions of a record type, built with a fluent API.
template <class T>
class CsvFieldList {
public:
    // `member` ← the cell of column `title`, by the standard conversion.
    template <class V>
    CsvFieldList& Field(std::string title, V T::*member) {
        static_assert(!std::is_enum_v<V>, "describe an enumeration with Enum(title, member, members)");
        CsvFieldAttribute<T> a;
        a.title = std::move(title);
        a.standardProc = [member](T& record, const std::string& cell) { record.*member = TextConversion::To<V>(cell); };
        fields_.push_back(std::move(a));
        return *this;
    }

    // `member` ← `customProc(cell)`, the record's own conversion.
    template <class V, class F>
        requires std::is_invocable_r_v<V, F, const std::string&>
    CsvFieldList& Field(std::string title, V T::*member, F customProc) {
        CsvFieldAttribute<T> a;
        a.title = std::move(title);
        a.customProc = [member, proc = std::move(customProc)](T& record, const std::string& cell) {
            record.*member = std::invoke(proc, cell);
        };
        fields_.push_back(std::move(a));
        return *this;
    }

    // An enumeration `member` ← a whole number or the name of one of `members`.
    template <class E>
    CsvFieldList& Enum(std::string title, E T::*member, std::vector<EnumMember<E>> members) {
        CsvFieldAttribute<T> a;
        a.title = std::move(title);
        a.standardProc = [member, names = std::move(members)](T& record, const std::string& cell) {
            record.*member = TextConversion::ToEnum<E>(cell, names);
        };
        fields_.push_back(std::move(a));
        return *this;
    }

    // The descriptions in fill order.
    const std::vector<CsvFieldAttribute<T>>& Attributes() const { return fields_; }

private:
    std::vector<CsvFieldAttribute<T>> fields_;
};

// A record type that describes its fields for the table reader.
template <class T>
concept CsvRecord = std::default_initializable<T> && requires {
    { T::CsvFields() } -> std::convertible_to<const CsvFieldList<T>&>;
};

}  // namespace Vantor
