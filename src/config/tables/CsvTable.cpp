/*
 * Splits table text into lines and cells, and builds either the title map for records or whole
 * rows as maps. Lines returns views into the caller's content, which must stay alive while they
 * are used, whereas Cells copies. Header checks differ: TitleMap rejects a bad header at once,
 * while ParseRows notices a repeated title only while filling a row.
 */
#include "config/tables/CsvTable.h"

#include "engine/core/Log.h"

namespace Vantor {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
}

std::vector<std::string_view> CsvTable::Lines(std::string_view content) {
    if (content.starts_with(kUtf8Bom)) content.remove_prefix(kUtf8Bom.size());
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::string_view line = content.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Steps past the line feed. For the last line without one, start ends up beyond the size
        // and the loop stops.
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> CsvTable::Cells(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // The rest after the last comma is a cell even when empty: "a,,b," gives "a", "", "b"
            // and "". The result therefore has at least one cell, which ParseRows relies on when
            // it calls front().
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

CsvTitleMap CsvTable::TitleMap(std::string_view header) {
    CsvTitleMap titles;
    std::vector<std::string> cells = Cells(header);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty() || !titles.emplace(cells[i], i).second) throw VantorFrameworkException();
    }
    return titles;
}

std::vector<CsvRow> CsvTable::ParseRows(std::string_view content) {
    std::vector<std::string_view> lines = Lines(content);
    std::vector<CsvRow> rows;
    if (lines.empty()) return rows;
    const std::vector<std::string> titles = Cells(lines.front());
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        std::vector<std::string> cells = Cells(lines[i]);
        if (cells.front().empty()) continue;
        CsvRow row;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c >= titles.size()) {
                Engine::Log::Warning("The table format error");
                continue;
            }
            // With the header "id,x,x", the row "1,2" passes, but "1,2,3" throws at its third
            // cell.
            if (!row.emplace(titles[c], std::move(cells[c])).second) {
                throw VantorFrameworkException("the table header repeats the column title \"" + titles[c] + "\"");
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Vantor
