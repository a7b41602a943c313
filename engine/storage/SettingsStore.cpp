#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
SettingsStore* g_instance = nullptr;

// Writes all of `text` to a new file at `path` and syncs it to the disk.
bool writeSynced(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0 && ok) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes the rename itself durable; failure only weakens that guarantee.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

SettingsStore* SettingsStore::getInstance()
{
    if (g_instance == nullptr) g_instance = new SettingsStore();
    return g_instance;
}

void SettingsStore::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

std::string SettingsStore::defaultPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return (fs::path(xdg) / "slidora" / "settings.xml").string();
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return (fs::path(home) / ".local" / "share" / "slidora" / "settings.xml").string();
    }
    return "settings.xml";
}

SettingsStore::SettingsStore() : path_(defaultPath()) {}

void SettingsStore::setPath(const std::string& path)
{
    path_ = path;
    values_.clear();
    loaded_ = false;
    blocked_ = false;
}

void SettingsStore::setBeforeRenameHook(std::function<void(const std::string&)> hook)
{
    beforeRename_ = std::move(hook);
}

void SettingsStore::load()
{
    loaded_ = true;
    values_.clear();
    blocked_ = false;
    std::error_code ec;
    if (!fs::exists(path_, ec)) {
        if (ec) {
            ENGINE_LOG_ERROR("settings: cannot look at \"%s\": %s", path_.c_str(), ec.message().c_str());
            blocked_ = true;
        }
        return; // first run: every value has its default
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        keepAside("cannot be read");
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const Value root = PlistReader::parse(text.str(), path_);
    if (!root.isMap()) {
        keepAside("is not a settings property list");
        return;
    }
    values_ = root.asMap();
}

void SettingsStore::keepAside(const std::string& reason)
{
    std::error_code ec;
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, ec); ++n) {
        aside = path_ + ".corrupt-" + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        ENGINE_LOG_ERROR("settings: \"%s\" %s and cannot be moved aside (%s); starting from "
                         "defaults and not writing over it",
                         path_.c_str(), reason.c_str(), ec.message().c_str());
        blocked_ = true;
        return;
    }
    ENGINE_LOG_ERROR("settings: \"%s\" %s; kept aside as \"%s\", starting from defaults",
                     path_.c_str(), reason.c_str(), aside.c_str());
}

const Value* SettingsStore::find(const std::string& key, Value::Type expected, const char* typeName)
{
    if (!loaded_) load();
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    const Value& v = it->second;
    const bool numeric = expected == Value::Type::Int || expected == Value::Type::Double;
    const bool isNumber = v.isInt() || v.isDouble();
    if (v.type() == expected || (numeric && isNumber)) return &v;
    ENGINE_LOG_WARN("settings: key \"%s\" in \"%s\" holds a %s, not a %s; using the default",
                    key.c_str(), path_.c_str(), valueTypeName(v.type()), typeName);
    return nullptr;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue)
{
    const Value* v = find(key, Value::Type::Bool, "bool");
    return v ? v->asBool() : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue)
{
    const Value* v = find(key, Value::Type::Int, "integer");
    if (v == nullptr) return defaultValue;
    if (v->isDouble() && v->asDouble() != std::trunc(v->asDouble())) {
        ENGINE_LOG_WARN("settings: key \"%s\" holds %g, not an integer; using the default",
                        key.c_str(), v->asDouble());
        return defaultValue;
    }
    return v->asInt();
}

float SettingsStore::getFloat(const std::string& key, float defaultValue)
{
    const Value* v = find(key, Value::Type::Double, "real");
    return v ? static_cast<float>(v->asDouble()) : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue)
{
    const Value* v = find(key, Value::Type::String, "string");
    return v ? v->asString() : defaultValue;
}

void SettingsStore::put(const std::string& key, Value value)
{
    if (!loaded_) load();
    values_[key] = std::move(value);
}

void SettingsStore::setBool(const std::string& key, bool value) { put(key, Value(value)); }
void SettingsStore::setInt(const std::string& key, int value) { put(key, Value(value)); }
void SettingsStore::setFloat(const std::string& key, float value)
{
    put(key, Value(static_cast<double>(value)));
}
void SettingsStore::setString(const std::string& key, const std::string& value)
{
    put(key, Value(value));
}

bool SettingsStore::hasKey(const std::string& key)
{
    if (!loaded_) load();
    return values_.count(key) != 0;
}

void SettingsStore::removeKey(const std::string& key)
{
    if (!loaded_) load();
    values_.erase(key);
}

bool SettingsStore::flush()
{
    if (!loaded_) load(); // never replace a file that was not read first
    if (blocked_) {
        ENGINE_LOG_ERROR("settings: not writing \"%s\": the file there could not be read",
                         path_.c_str());
        return false;
    }
    const fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string temp = path_ + ".tmp-" + std::to_string(::getpid());
    if (!writeSynced(temp, PlistWriter::toXml(Value(values_)))) {
        ENGINE_LOG_ERROR("settings: cannot write \"%s\": %s", temp.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (beforeRename_) beforeRename_(temp);
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        ENGINE_LOG_ERROR("settings: cannot replace \"%s\": %s", path_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace engine
