/*
 * Reads one language's column of a CSV table into a map from key to row. Load first parses the
 * whole content into a list through LanguageConfigParser, then moves the rows into the map that
 * GetItem searches. Loading empties the map at the start, so a failed load leaves no texts of the
 * previous language behind.
 */
#include "config/language/LanguageConfig.h"

#include <exception>

#include "config/tables/ConfigReader.h"
#include "config/language/LanguageManager.h"
#include "engine/core/Log.h"

namespace Vantor {

namespace {

// Reads a row's key, type and the cell of one language's column. The header
// must have all three columns; a row that ends early (its last commas left
// out by hand) reads the missing cells as empty rather than losing the table.
class LanguageConfigParser : public ICsvParser<LanguageConfigItem> {
public:
    explicit LanguageConfigParser(std::string language) : language_(std::move(language)) {}

    LanguageConfigItem Parse(const ICsvLineContext& context) override {
        LanguageConfigItem item;
        item.key = CellOrEmpty(context, "key");
        item.type = CellOrEmpty(context, "type");
        item.content = CellOrEmpty(context, language_);
        // The row is kept all the same, so GetItem finds it with an empty content instead of
        // returning nullptr.
        if (item.content.empty()) Engine::Log::Warning("not found cur lanage config");
        return item;
    }

private:
    static std::string CellOrEmpty(const ICsvLineContext& context, const std::string& title) {
        if (!context.HasTitle(title)) return context.Get(title);  // raises: the header lacks the column
        const std::string* cell = context.Find(title);
        // With the header "key,type,English", the row "Ok,ui" has no third cell and gives an empty
        // content.
        return cell ? *cell : std::string();
    }

    std::string language_;
};

// Walks from the outer exception to its inner ones and joins their messages with ": ", so "row 3"
// caused by "bad cell" reads "row 3: bad cell". Inner exceptions are followed only through
// VantorFrameworkException; another type ends the walk.
std::string MessageChain(std::exception_ptr error) {
    std::string text;
    while (error) {
        try {
            std::rethrow_exception(error);
        } catch (const VantorFrameworkException& e) {
            // The header check raises without a message.
            text += e.Message().empty() ? std::string("a column title is empty or repeated") : e.Message();
            error = e.Inner();
        } catch (const std::exception& e) {
            text += e.what();
            error = nullptr;
        } catch (...) {
            text += "unknown error";
            error = nullptr;
        }
        if (error) text += ": ";
    }
    return text;
}

}  // namespace

std::unordered_map<std::string, LanguageConfigItem>& LanguageConfig::lanDic() {
    static std::unordered_map<std::string, LanguageConfigItem> dic;
    return dic;
}

void LanguageConfig::Load() {
    lanDic().clear();
    const std::string content = ConfigReader::Instance().ReadByAssetBundles(kBundle, kPath);
    Load(content, LanguageManager::Instance().CurLanguage());
}

void LanguageConfig::Load(std::string_view content, const std::string& language) {
    auto& dic = lanDic();
    dic.clear();
    std::vector<LanguageConfigItem> items;
    try {
        LanguageConfigParser parser(language);
        items = ConfigReader::Instance().ParseCsvContent(content, parser);
    } catch (...) {
        Engine::Log::Error("language table not loaded: " + MessageChain(std::current_exception()));
        return;
    }
    for (LanguageConfigItem& item : items) {
        if (dic.contains(item.key)) {
            Engine::Log::Error("language表包含重复key:   " + item.key);
            continue;
        }
        // A copy, because the item is moved in the same call and its own key must stay in the
        // stored row.
        std::string key = item.key;
        dic.emplace(std::move(key), std::move(item));
    }
}

// The pointer goes into the map itself and dangles after the next Load, which clears the map.
const LanguageConfigItem* LanguageConfig::GetItem(const std::string& key) {
    auto& dic = lanDic();
    auto it = dic.find(key);
    return it == dic.end() ? nullptr : &it->second;
}

size_t LanguageConfig::Count() { return lanDic().size(); }

}  // namespace Vantor
