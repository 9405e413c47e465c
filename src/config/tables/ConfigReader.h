#pragma once
// The table reader (GI::Config): texts from an asset bundle, the streaming-
// asset folder or the resource folder, and CSV tables turned into rows or
// records (format and rules in CsvTable.h). Stateless: every call reads afresh.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/tables/CsvTable.h"
#include "engine/core/Routine.h"

namespace Vantor {

class IConfigReader {
public:
    virtual ~IConfigReader() = default;

    // The text of asset `path` in bundle `abPath`; empty (warning "file not
    // exit or empty:" + path) when it is missing or empty.
    virtual std::string ReadByAssetBundles(const std::string& abPath, const std::string& path) = 0;
    // The text of the streaming-asset file `path`, read at once; empty when
    // the file is missing.
    virtual std::string ReadByStreamingAssets(const std::string& path) = 0;
    // A routine that reads the streaming-asset file `path` as a file request
    // (done in a later frame) and hands the text to `callback` (if set).
    virtual Engine::Routine ReadByStreamingAssets(const std::string& path, std::function<void(const std::string&)> callback) = 0;
    // The text of the resource-folder asset `path` (decoded as UTF-8 as it is).
    virtual std::string ReadJsonByResources(const std::string& path) = 0;

    // Rows of `content` as maps (CsvTable::ParseRows).
    std::vector<CsvRow> ParseCsvContent(std::string_view content) { return CsvTable::ParseRows(content); }
    // Records of `content` through `parser` (CsvTable::Parse).
    template <class T>
    std::vector<T> ParseCsvContent(std::string_view content, ICsvParser<T>& parser) {
        return CsvTable::Parse(content, parser);
    }
    // Records of `content` filled by T's field descriptions (CsvTable::ParseByFields).
    template <CsvRecord T>
    std::vector<T> ParseCsvContentByAttribute(std::string_view content) {
        return CsvTable::ParseByFields<T>(content);
    }
};

class ConfigReader : public IConfigReader {
public:
    // The one reader, made on first use.
    static ConfigReader& Instance();

    std::string ReadByAssetBundles(const std::string& abPath, const std::string& path) override;
    std::string ReadByStreamingAssets(const std::string& path) override;
    Engine::Routine ReadByStreamingAssets(const std::string& path, std::function<void(const std::string&)> callback) override;
    std::string ReadJsonByResources(const std::string& path) override;

    // Bytes to text: UTF-8 after a leading byte-order mark, if there is one.
    static std::string ReadTextRegular(std::string_view bytes);

private:
    ConfigReader() = default;
    // The routine itself; it owns copies of its arguments.
    static Engine::Routine ReadStreamingAsset(std::string path, std::function<void(const std::string&)> callback);
};

}  // namespace Vantor
