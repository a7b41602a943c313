/*
 * Turns the game's relative file names into paths, and reads or writes whole files. A name must
 * pass isSafeName(), then is tried in each search path in order and last in the root itself; the
 * first regular file wins. readString() and readBytes() go through that search, while readPath()
 * and writePath() take a path as it is. Lookups are not cached, so a new root or search path list
 * counts from the next call.
 */
#include "engine/base/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string joined(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return (fs::path(dir) / name).string();
}

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined counts as no file.
    return fs::is_regular_file(path, ec);
}

FileSystem* g_instance = nullptr;
} // namespace

FileSystem* FileSystem::getInstance()
{
    if (g_instance == nullptr) g_instance = new FileSystem();
    return g_instance;
}

void FileSystem::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void FileSystem::setRoot(std::string root)
{
    // A full path found under a relative root would read as a relative name
    // again (a font's page picture is looked up beside the font), and be
    // prefixed with the root twice.
    std::error_code ec;
    // An empty root stays empty, which leaves lookups relative to the working directory.
    if (!root.empty() && fs::path(root).is_relative()) {
        fs::path absolute = fs::absolute(root, ec);
        if (!ec) root = absolute.lexically_normal().string();
    }
    root_ = std::move(root);
}

void FileSystem::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

bool FileSystem::isSafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    // A C string ends at the first null, so the file opened could differ from the name checked.
    if (name.find('\0') != std::string::npos) return false;
    // Windows drive letters ("C:...") are absolute too, should a name carry one.
    if (name.size() >= 2 && name[1] == ':') return false;
    // Checks the name part by part, with either slash as separator: "a/../b" is refused for its
    // middle part, while "a..b" and "..." pass.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string FileSystem::resolve(const std::string& name, bool logMissing) const
{
    if (!isSafeName(name)) {
        ENGINE_LOG_ERROR("FileSystem: refused file name \"%s\" (empty, absolute or climbing out with \"..\")",
                         name.c_str());
        return {};
    }
    for (const std::string& dir : searchPaths_) {
        // With root "/game" and search path "hd", "a.png" is tried as "/game/hd/a.png", then after
        // the loop as "/game/a.png"; an absolute search path ignores the root.
        const std::string base = fs::path(dir).is_absolute() ? dir : joined(root_, dir);
        std::string candidate = joined(base, name);
        if (isRegularFile(candidate)) return candidate;
    }
    std::string plain = joined(root_, name);
    if (isRegularFile(plain)) return plain;
    if (logMissing) {
        ENGINE_LOG_ERROR("FileSystem: file not found: \"%s\" (root \"%s\", %zu search paths)", name.c_str(),
                         root_.c_str(), searchPaths_.size());
    }
    return {};
}

std::string FileSystem::fullPathFor(const std::string& name) const { return resolve(name, true); }

bool FileSystem::exists(const std::string& name) const
{
    // The name is checked here first because resolve() logs a refused name even when told not to
    // log missing files.
    return isSafeName(name) && !resolve(name, false).empty();
}

std::string FileSystem::readString(const std::string& name) const
{
    const std::string path = fullPathFor(name);
    if (path.empty()) return {};
    return readPath(path).value_or(std::string());
}

std::vector<std::uint8_t> FileSystem::readBytes(const std::string& name) const
{
    const std::string text = readString(name);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::optional<std::string> FileSystem::readPath(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ENGINE_LOG_ERROR("FileSystem: cannot open \"%s\": %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream data;
    data << in.rdbuf();
    // Only `in` is asked: an empty file makes the insertion into `data` fail, yet it is a valid,
    // empty result.
    if (in.bad()) {
        ENGINE_LOG_ERROR("FileSystem: cannot read \"%s\"", path.c_str());
        return std::nullopt;
    }
    return std::move(data).str();
}

bool FileSystem::writePath(const std::string& path, const std::string& contents)
{
    // Written beside the target and renamed over it, so a failure on the way leaves the old
    // contents in place.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            ENGINE_LOG_ERROR("FileSystem: cannot create \"%s\": %s", temp.c_str(), std::strerror(errno));
            return false;
        }
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Brings buffered write errors out while they can still be checked; the destructor's close
        // would swallow them. The end of the block then closes the file before the rename.
        out.flush();
        if (!out) {
            ENGINE_LOG_ERROR("FileSystem: cannot write \"%s\"", temp.c_str());
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        ENGINE_LOG_ERROR("FileSystem: cannot replace \"%s\": %s", path.c_str(), ec.message().c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace engine
