#include "game/archive/ArchiveLocalRWTool.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/TaskRunner.h"
#include "framework/VantorFrameworkLog.h"
#include "game/data/DataManager.h"

using Vantor::VantorFrameworkLog;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Where a failure was caught; the platform gives no portable stack trace.
std::string TraceOf(const char* where) { return std::string("\n  at ArchiveLocalRWTool::") + where; }

// The one writer: tasks run in the order posted, so the last save wins.
// Made on first use, after the log it writes to, so it is torn down (running
// what is still queued) before the log is.
Engine::TaskRunner& Writer() {
    static Engine::TaskRunner runner;
    return runner;
}

int IntMember(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) {
        throw std::runtime_error(std::string("archive member \"") + name + "\" is missing or not an integer");
    }
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::runtime_error(std::string("archive member \"") + name + "\" is out of the integer range");
    }
    return static_cast<int>(value);
}

bool BoolMember(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_boolean()) {
        throw std::runtime_error(std::string("archive member \"") + name + "\" is missing or not true/false");
    }
    return it->get<bool>();
}

}  // namespace

std::string ArchiveLocalRWTool::archivePath() { return Engine::DataFolder::Path() + "/save.dat"; }

ArchiveData ArchiveLocalRWTool::Snapshot() {
    const DataManager& d = DataManager::Instance();
    ArchiveData a;
    a.version = d.Version;
    a.money = d.Money();
    a.level = d.Level();
    a.prop1 = d.Prop1();
    a.prop2 = d.Prop2();
    a.prop3 = d.Prop3();
    a.prop4 = d.Prop4();
    a.freePP = d.FreePP;
    a.freeAM = d.FreeAM;
    return a;
}

std::string ArchiveLocalRWTool::Serialize(const ArchiveData& data) {
    nlohmann::ordered_json j;
    j["$type"] = typeTag;
    j["version"] = data.version;
    j["level"] = data.level;
    j["money"] = data.money;
    j["prop1"] = data.prop1;
    j["prop2"] = data.prop2;
    j["prop3"] = data.prop3;
    j["prop4"] = data.prop4;
    j["freePP"] = data.freePP;
    j["freeAM"] = data.freeAM;
    return std::string(kBom) + j.dump();
}

std::optional<ArchiveData> ArchiveLocalRWTool::Parse(std::string text) {
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    const nlohmann::json j = nlohmann::json::parse(text);
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("the archive is not a JSON object");
    if (auto tag = j.find("$type"); tag != j.end()) {
        if (!tag->is_string() || tag->get<std::string>() != typeTag) {
            throw std::runtime_error("unknown type tag " + tag->dump() + ", expected \"" + typeTag + "\"");
        }
    }
    ArchiveData a;
    if (auto v = j.find("version"); v != j.end() && v->is_string()) a.version = v->get<std::string>();
    a.level = IntMember(j, "level");
    a.money = IntMember(j, "money");
    a.prop1 = IntMember(j, "prop1");
    a.prop2 = IntMember(j, "prop2");
    a.prop3 = IntMember(j, "prop3");
    a.prop4 = IntMember(j, "prop4");
    a.freePP = BoolMember(j, "freePP");
    a.freeAM = BoolMember(j, "freeAM");
    return a;
}

void ArchiveLocalRWTool::AsyncSaveArchive() {
    std::string content = Serialize(Snapshot());
    std::string path = archivePath();
    VantorFrameworkLog::Info("[Local]存档: " + path);
    Writer().Post([content = std::move(content), path = std::move(path)] { WriteInner(content, path); });
}

void ArchiveLocalRWTool::WriteInner(const std::string& _content, const std::string& path) {
    std::lock_guard lock(m_writelock);
    try {
        // Temp file, fsync, rename over the old one, fsync the folder: a
        // crash or a full disk leaves the previous save readable.
        if (!Engine::Files::WriteAtomic(path, _content)) {
            throw std::runtime_error("could not replace " + path + "; the previous archive is kept");
        }
        VantorFrameworkLog::Info("[local]存档成功!");
    } catch (const std::exception& e) {
        VantorFrameworkLog::Error("存档失败!");
        VantorFrameworkLog::Warning(e.what() + TraceOf("WriteInner"));
    }
}

bool ArchiveLocalRWTool::TryReadArchive() {
    const std::string path = archivePath();
    if (!Engine::Files::Exists(path)) return false;
    VantorFrameworkLog::Info("读取存档: " + path);
    try {
        std::optional<std::string> text = Engine::Files::ReadText(path);
        if (!text) throw std::runtime_error("cannot read " + path);
        std::optional<ArchiveData> data = Parse(std::move(*text));
        if (!data || data->version != fixVersion) {
            VantorFrameworkLog::Warning("存档的版本号不匹配，读取失败!");
            return false;
        }
        // Through the setters, so a stored value out of range is ignored.
        DataManager& d = DataManager::Instance();
        d.Level(data->level);
        d.Money(data->money);
        d.Prop1(data->prop1);
        d.Prop2(data->prop2);
        d.Prop3(data->prop3);
        d.Prop4(data->prop4);
        d.FreePP = data->freePP;
        d.FreeAM = data->freeAM;
        return true;
    } catch (const std::exception& e) {
        VantorFrameworkLog::Error("读档失败!");
        VantorFrameworkLog::Error(e.what() + TraceOf("TryReadArchive"));
        return false;
    }
}

bool ArchiveLocalRWTool::IsArchiveExsit() {
    const std::string path = archivePath();
    if (!Engine::Files::Exists(path)) return false;
    try {
        std::optional<std::string> text = Engine::Files::ReadText(path);
        if (!text) throw std::runtime_error("cannot read " + path);
        std::optional<ArchiveData> data = Parse(std::move(*text));
        if (data && data->version == fixVersion) return true;
    } catch (const std::exception& e) {
        VantorFrameworkLog::Warning(e.what() + TraceOf("IsArchiveExsit"));
    }
    Engine::Files::Delete(path);
    return false;
}

void ArchiveLocalRWTool::ClearArchive() {
    const std::string path = archivePath();
    if (Engine::Files::Exists(path)) Engine::Files::Delete(path);
}

void ArchiveLocalRWTool::WaitForWrites() { Writer().Drain(); }
