/*
 * Resolves a column title to an index through the shared title map, then reads that cell from the
 * row's own strings. Get and Find apply the same two checks, but Get throws where Find returns
 * nullptr.
 */
#include "config/tables/CsvLineContext.h"

#include <stdexcept>

namespace Vantor {

CsvLineContext::CsvLineContext(std::vector<std::string> cells, const CsvTitleMap& titles)
    : strs(std::move(cells)), titleDic(titles) {}

const std::string& CsvLineContext::Get(const std::string& title) const {
    auto it = titleDic.find(title);
    if (it == titleDic.end()) throw std::out_of_range("the table has no column \"" + title + "\"");
    // A row may be shorter than the header: with two cells, a title at index 2 fails here.
    if (it->second >= strs.size()) {
        throw std::out_of_range("the row has " + std::to_string(strs.size()) + " cells, none for column \"" + title + "\"");
    }
    return strs[it->second];
}

bool CsvLineContext::HasTitle(const std::string& title) const { return titleDic.contains(title); }

const std::string* CsvLineContext::Find(const std::string& title) const {
    auto it = titleDic.find(title);
    if (it == titleDic.end() || it->second >= strs.size()) return nullptr;
    return &strs[it->second];
}

}  // namespace Vantor
