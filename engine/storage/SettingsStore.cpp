#include "engine/storage/SettingsStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/PlistReader.h"
#include "engine/base/PlistWriter.h"
#include "engine/base/QuotedText.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
SettingsStore* g_instance = nullptr;

// Tries to take the lock again after another writer renamed the temporary
// file away under us. Each round someone else's write completes, but two
// writers flushing back to back win the lock in turn as a coin falls, so a
// handful of rounds can run out (eight did, on a loaded machine); the bound
// only keeps a broken file system from holding us forever.
constexpr int kLockAttempts = 1000;

int lockFile(int fd, int how)
{
    int result = 0;
    do {
        result = ::flock(fd, how);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Whether the open file `fd` is still the one named `path`.
bool isNamed(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Opens the temporary file and takes its lock: one writer at a time uses the
// name, and a lock held tells a cleaner that the file is being written. When
// the writer before us renamed the file we waited on over the settings file,
// the name now holds another file (or none): open that one instead, never
// write into the settings file itself. -1 on failure (errno set).
int openLockedTemp(const std::string& temp)
{
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return -1;
        if (lockFile(fd, LOCK_EX) == 0 && isNamed(fd, temp)) return fd;
        ::close(fd);
    }
    errno = EBUSY;
    return -1;
}

// Replaces the content of the open file with `text` and syncs it to the disk.
bool writeSynced(int fd, const std::string& text)
{
    if (::ftruncate(fd, 0) != 0) return false;
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// "<file>.tmp-<pid>", the temporary names of earlier versions: the pid, or 0.
pid_t oldTempOwner(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    pid_t pid = 0;
    const char* end = name.data() + name.size();
    const auto [p, ec] = std::from_chars(name.data() + prefix.size(), end, pid);
    return ec == std::errc() && p == end && pid > 0 ? pid : 0;
}

bool processGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// A value the file can keep exactly. XML has no way to hold a NUL byte, so
// a string with one would come back cut short.
bool holdsNul(const std::string& text) { return text.find('\0') != std::string::npos; }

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

void SettingsStore::setAfterFlushHook(std::function<void(const std::string&)> hook)
{
    afterFlush_ = std::move(hook);
}

std::string SettingsStore::tempPath() const { return path_ + ".tmp"; }

void SettingsStore::removeLeftovers()
{
    int removed = 0;
    // The shared temporary name: a writer killed before its rename left it;
    // one that is writing now holds its lock and keeps it.
    const std::string temp = tempPath();
    const int fd = ::open(temp.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        if (lockFile(fd, LOCK_EX | LOCK_NB) == 0 && isNamed(fd, temp) && ::unlink(temp.c_str()) == 0) ++removed;
        ::close(fd);
    }
    // Earlier versions named the file after the writing process.
    const fs::path target(path_);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string prefix = target.filename().string() + ".tmp-";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t owner = oldTempOwner(it->path().filename().string(), prefix);
        std::error_code removeError;
        if (owner != 0 && processGone(owner) && fs::remove(it->path(), removeError)) ++removed;
    }
    if (removed > 0) {
        ENGINE_LOG_INFO("settings: removed %d temporary file(s) of interrupted writes beside \"%s\"", removed,
                        path_.c_str());
    }
}

void SettingsStore::load()
{
    loaded_ = true;
    values_.clear();
    blocked_ = false;
    removeLeftovers();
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
    if (holdsNul(key) || (value.isString() && holdsNul(value.asString()))) {
        ENGINE_LOG_ERROR("settings: not storing key %s: a NUL byte cannot be kept in \"%s\"; the value stays as it "
                         "was",
                         quoteForMessage(key).c_str(), path_.c_str());
        return;
    }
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
    // Every writer uses the same temporary name, so an interrupted write
    // leaves at most one file, which the next run removes.
    const std::string temp = tempPath();
    const int fd = openLockedTemp(temp);
    if (fd < 0) {
        ENGINE_LOG_ERROR("settings: cannot write \"%s\": %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    if (!writeSynced(fd, PlistWriter::toXml(Value(values_)))) {
        ENGINE_LOG_ERROR("settings: cannot write \"%s\": %s", temp.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        ::close(fd);
        return false;
    }
    if (beforeRename_) beforeRename_(temp);
    // Renamed while still locked: a writer waiting on the lock then finds
    // that the name has moved on and opens a fresh file.
    const bool renamed = ::rename(temp.c_str(), path_.c_str()) == 0;
    if (!renamed) {
        ENGINE_LOG_ERROR("settings: cannot replace \"%s\": %s", path_.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
    }
    ::close(fd);
    if (renamed) {
        syncFolder(target.parent_path());
        if (afterFlush_) afterFlush_(path_);
    }
    return renamed;
}

} // namespace engine
