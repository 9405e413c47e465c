#pragma once
// The table text format and the three ways of reading it.
//
// Format: UTF-8, an optional leading byte-order mark; lines end with LF or
// CR LF; the first line is the header of column titles; every other line is
// a row. A comma always separates cells: there is no quoting or escaping, and
// cells are not trimmed. Lines that are exactly empty are skipped. An empty
// text (or a header alone) has no rows.

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/CsvFieldAttribute.h"
#include "config/tables/CsvLineContext.h"
#include "config/tables/ICsvParser.h"
#include "framework/VantorFrameworkException.h"

namespace Vantor {

// A row of the map form: column title → cell.
using CsvRow = std::map<std::string, std::string>;

class CsvTable {
public:
    // The lines of `content` without line ends (a leading byte-order mark
    // dropped). A final line feed does not start another line.
    static std::vector<std::string_view> Lines(std::string_view content);
    // The cells of one line, split at every comma.
    static std::vector<std::string> Cells(std::string_view line);
    // The title map of a header for the record forms. An empty or repeated
    // title raises VantorFrameworkException with no message.
    static CsvTitleMap TitleMap(std::string_view header);

    // Rows as maps. Rows whose first cell is empty are dropped; a cell beyond
    // the header logs "The table format error" and is left out; a repeated
    // title raises VantorFrameworkException when a row is built.
    static std::vector<CsvRow> ParseRows(std::string_view content);

    // One record per row through `parser`, rows with an empty first cell
    // included. A parser error becomes VantorFrameworkException "配置表解析错误"
    // with the parser's error as its inner error.
    template <class T>
    static std::vector<T> Parse(std::string_view content, ICsvParser<T>& parser);

    // One record per row, filled by the record's field descriptions in their
    // order. Conversion errors (and a missing column or cell) pass unchanged.
    template <CsvRecord T>
    static std::vector<T> ParseByFields(std::string_view content);

    // The message of a parser failure.
    static constexpr const char* kParseErrorMessage = "配置表解析错误";
};

template <class T>
std::vector<T> CsvTable::Parse(std::string_view content, ICsvParser<T>& parser) {
    std::vector<std::string_view> lines = Lines(content);
    std::vector<T> records;
    if (lines.empty()) return records;
    const CsvTitleMap titles = TitleMap(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        CsvLineContext context(Cells(lines[i]), titles);
        try {
            records.push_back(parser.Parse(context));
        } catch (...) {
            throw VantorFrameworkException(kParseErrorMessage, std::current_exception());
        }
    }
    return records;
}

template <CsvRecord T>
std::vector<T> CsvTable::ParseByFields(std::string_view content) {
    const auto& fields = T::CsvFields().Attributes();
    std::vector<std::string_view> lines = Lines(content);
    std::vector<T> records;
    if (lines.empty()) return records;
    const CsvTitleMap titles = TitleMap(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        CsvLineContext context(Cells(lines[i]), titles);
        T record{};
        for (const CsvFieldAttribute<T>& field : fields) field.Fill(record, context.Get(field.title));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace Vantor
