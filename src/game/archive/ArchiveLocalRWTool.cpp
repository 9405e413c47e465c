#include "game/archive/ArchiveLocalRWTool.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "config/global/TipsDefine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/TaskRunner.h"
#include "framework/GI.h"
#include "framework/VantorFrameworkLog.h"
#include "game/data/DataManager.h"
#include "ui/alert/IAlertManager.h"

using Vantor::VantorFrameworkLog;

namespace {

using Outcome = ArchiveLocalRWTool::ParseResult::Outcome;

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

// What the file found by TryReadArchive lets the saves of this run do.
enum class Gate {
    Replace,         // nothing there, or a good archive: saves replace it
    KeepAsideFirst,  // a file that could not be used fully: keep it aside before the first save
    Blocked,         // a file that could not be opened: never replaced in this run
};

// Written by TryReadArchive, read and advanced by the writer; both under
// m_writelock.
struct WriteGate {
    std::string path;  // the archive the gate belongs to
    Gate gate = Gate::Replace;
};

WriteGate& TheGate() {
    static WriteGate gate;
    return gate;
}

// Main thread only: the archive whose saves are refused, until the player
// has been told once.
std::string& PathToTellAbout() {
    static std::string path;
    return path;
}

void SetGate(const std::string& path, Gate gate) {
    {
        std::lock_guard lock(ArchiveLocalRWTool::m_writelock);
        TheGate() = {path, gate};
    }
    PathToTellAbout() = gate == Gate::Blocked ? path : std::string();
}

void TellPlayerSavesAreOff() {
    Vantor::IAlertManager* alerts = Vantor::GI::AlertMgr();
    if (!alerts) return;  // no UI yet: the next refused save tells
    alerts->Show(Vantor::TipsDefine::CANNOT_SAVE());
    PathToTellAbout().clear();
}

// A JSON integer within int, or a number without a fractional part there
// (350.0 is 350).
std::optional<int> IntValue(const nlohmann::json& v) {
    constexpr auto kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(kMax) ? std::optional<int>(static_cast<int>(u)) : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto s = v.get<std::int64_t>();
        return s >= kMin && s <= kMax ? std::optional<int>(static_cast<int>(s)) : std::nullopt;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && d >= kMin && d <= kMax) return static_cast<int>(d);
    }
    return std::nullopt;
}

void ApplyTo(DataManager& d, const ArchiveLocalRWTool::ParseResult& parsed) {
    auto has = [&](std::string_view name) {
        return std::find(parsed.skipped.begin(), parsed.skipped.end(), name) == parsed.skipped.end();
    };
    const ArchiveData& a = parsed.data;
    // Through the setters, so a stored value out of range is ignored.
    if (has("level")) d.Level(a.level);
    if (has("money")) d.Money(a.money);
    if (has("prop1")) d.Prop1(a.prop1);
    if (has("prop2")) d.Prop2(a.prop2);
    if (has("prop3")) d.Prop3(a.prop3);
    if (has("prop4")) d.Prop4(a.prop4);
    if (has("freePP")) d.FreePP = a.freePP;
    if (has("freeAM")) d.FreeAM = a.freeAM;
}

// A file over the cap reads as unreadable, unparsed.
ArchiveLocalRWTool::ParseResult ParseFile(const Engine::FileRead& file) {
    if (file.status != Engine::ReadStatus::TooLarge) return ArchiveLocalRWTool::Parse(file.bytes);
    ArchiveLocalRWTool::ParseResult tooLarge;
    tooLarge.error = file.error;
    return tooLarge;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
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

ArchiveLocalRWTool::ParseResult ArchiveLocalRWTool::Parse(std::string_view bytes) {
    ParseResult result;
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::exception& e) {
        result.error = e.what();
        return result;
    }
    if (j.is_null()) {
        result.outcome = Outcome::WrongVersion;
        return result;
    }
    if (!j.is_object()) {
        result.error = "the archive is not a JSON object";
        return result;
    }
    if (auto tag = j.find("$type"); tag != j.end()) {
        if (!tag->is_string() || tag->get_ref<const std::string&>() != typeTag) {
            result.error = "unknown type tag " + tag->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                           ", expected \"" + typeTag + "\"";
            return result;
        }
    }
    if (auto v = j.find("version"); v != j.end() && v->is_string()) result.data.version = v->get<std::string>();
    if (result.data.version != fixVersion) {
        result.outcome = Outcome::WrongVersion;
        return result;
    }
    result.outcome = Outcome::Read;
    auto readInt = [&](const char* name, int& field) {
        auto it = j.find(name);
        std::optional<int> value = it != j.end() ? IntValue(*it) : std::nullopt;
        if (value) {
            field = *value;
        } else {
            result.skipped.emplace_back(name);
        }
    };
    auto readBool = [&](const char* name, bool& field) {
        auto it = j.find(name);
        if (it != j.end() && it->is_boolean()) {
            field = it->get<bool>();
        } else {
            result.skipped.emplace_back(name);
        }
    };
    ArchiveData& a = result.data;
    readInt("level", a.level);
    readInt("money", a.money);
    readInt("prop1", a.prop1);
    readInt("prop2", a.prop2);
    readInt("prop3", a.prop3);
    readInt("prop4", a.prop4);
    readBool("freePP", a.freePP);
    readBool("freeAM", a.freeAM);
    return result;
}

void ArchiveLocalRWTool::AsyncSaveArchive() {
    std::string content = Serialize(Snapshot());
    std::string path = archivePath();
    VantorFrameworkLog::Info("[Local]存档: " + path);
    if (!PathToTellAbout().empty() && PathToTellAbout() == path) TellPlayerSavesAreOff();
    Writer().Post([content = std::move(content), path = std::move(path)] { WriteInner(content, path); });
}

void ArchiveLocalRWTool::WriteInner(const std::string& _content, const std::string& path) {
    std::lock_guard lock(m_writelock);
    try {
        WriteGate& gate = TheGate();
        if (gate.path == path && gate.gate == Gate::Blocked) {
            throw std::runtime_error(path + " could not be opened at start; it is left as it is and not replaced in this run");
        }
        if (gate.path == path && gate.gate == Gate::KeepAsideFirst) {
            std::filesystem::path kept;
            if (!Engine::Files::KeepAside(path, &kept)) {
                throw std::runtime_error("the archive that could not be read could not be kept aside; " + path +
                                         " is not replaced");
            }
            if (!kept.empty()) VantorFrameworkLog::Warning("[local]kept the archive that could not be read as " + kept.string());
            gate.gate = Gate::Replace;
        }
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
    Engine::FileRead file = Engine::Files::Read(path, Engine::Files::SavedFileCap);
    if (file.status == Engine::ReadStatus::Missing) {
        SetGate(path, Gate::Replace);
        return false;
    }
    VantorFrameworkLog::Info("读取存档: " + path);
    if (file.status == Engine::ReadStatus::Unreadable) {
        SetGate(path, Gate::Blocked);
        VantorFrameworkLog::Error("读档失败!");
        VantorFrameworkLog::Error(Engine::Log::Escape(file.error) + TraceOf("TryReadArchive"));
        VantorFrameworkLog::Warning("[Local]" + path + " is left as it is; progress is not saved in this run");
        return false;
    }
    const ParseResult parsed = ParseFile(file);
    switch (parsed.outcome) {
        case Outcome::Unreadable:
            SetGate(path, Gate::KeepAsideFirst);
            VantorFrameworkLog::Error("读档失败!");
            VantorFrameworkLog::Error(Engine::Log::Escape(parsed.error) + TraceOf("TryReadArchive"));
            return false;
        case Outcome::WrongVersion:
            SetGate(path, Gate::KeepAsideFirst);
            VantorFrameworkLog::Warning("存档的版本号不匹配，读取失败!");
            return false;
        case Outcome::Read: break;
    }
    ApplyTo(DataManager::Instance(), parsed);
    if (parsed.skipped.empty()) {
        SetGate(path, Gate::Replace);
    } else {
        // What the file held there may still matter to someone: keep it.
        SetGate(path, Gate::KeepAsideFirst);
        VantorFrameworkLog::Warning("[Local]members missing or unreadable, kept at their defaults: " +
                                    JoinNames(parsed.skipped));
    }
    return true;
}

bool ArchiveLocalRWTool::IsArchiveExsit() {
    const std::string path = archivePath();
    Engine::FileRead file = Engine::Files::Read(path, Engine::Files::SavedFileCap);
    if (file.status == Engine::ReadStatus::Missing) return false;
    if (file.status == Engine::ReadStatus::Unreadable) {
        VantorFrameworkLog::Warning(Engine::Log::Escape(file.error) + TraceOf("IsArchiveExsit"));
        return false;
    }
    const ParseResult parsed = ParseFile(file);
    if (parsed.outcome == Outcome::Read) return true;
    if (parsed.outcome == Outcome::Unreadable) {
        VantorFrameworkLog::Warning(Engine::Log::Escape(parsed.error) + TraceOf("IsArchiveExsit"));
    }
    // Out of the way, but not destroyed.
    std::lock_guard lock(m_writelock);
    std::filesystem::path kept;
    if (Engine::Files::MoveAside(path, &kept) && !kept.empty()) {
        VantorFrameworkLog::Warning("[local]kept the archive that could not be read as " + kept.string());
    }
    if (TheGate().path == path) TheGate().gate = Gate::Replace;
    return false;
}

void ArchiveLocalRWTool::ClearArchive() {
    const std::string path = archivePath();
    if (Engine::Files::Exists(path)) Engine::Files::Delete(path);
}

void ArchiveLocalRWTool::WaitForWrites() { Writer().Drain(); }
