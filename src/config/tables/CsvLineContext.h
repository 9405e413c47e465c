#pragma once
// One data row of a table as a parser sees it: cells looked up by column title.

#include <string>
#include <unordered_map>
#include <vector>

namespace Vantor {

// Column title → column index, built once per table and shared by its rows.
using CsvTitleMap = std::unordered_map<std::string, size_t>;

class ICsvLineContext {
public:
    virtual ~ICsvLineContext() = default;
    // The cell of the column titled `title`. Raises std::out_of_range when the
    // header has no such title or the row is too short for that column.
    virtual const std::string& Get(const std::string& title) const = 0;
    // Whether the header has a column titled `title`.
    virtual bool HasTitle(const std::string& title) const = 0;
    // The cell of the column titled `title`, or nullptr when there is no such
    // column or the row ends before it (for parsers that read a short row's
    // missing cells as empty).
    virtual const std::string* Find(const std::string& title) const = 0;
};

class CsvLineContext : public ICsvLineContext {
public:
    // `titleDic` must outlive the context (it belongs to the table being read).
    CsvLineContext(std::vector<std::string> strs, const CsvTitleMap& titleDic);

    const std::string& Get(const std::string& title) const override;
    bool HasTitle(const std::string& title) const override;
    const std::string* Find(const std::string& title) const override;
    // The row's cells in column order.
    const std::vector<std::string>& Cells() const { return strs; }

private:
    std::vector<std::string> strs;
    const CsvTitleMap& titleDic;
};

}  // namespace Vantor
