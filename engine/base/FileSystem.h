#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds and reads asset files. Asset names ("main_gameimage.plist",
// "images/x.png") are looked up in each search path in order, then as given,
// all relative to the asset root. Names come from data files, so a name that
// is absolute or has a ".." part is refused with a log line.
class FileSystem {
public:
    // The process-wide instance the engine and the game use, made on first use.
    static FileSystem* getInstance();
    // Drops it (root and search paths are forgotten); tests use it.
    static void destroyInstance();

    FileSystem() = default;

    // The folder that relative search paths and names are resolved against
    // ("" = the working directory; a relative root is made absolute against
    // it now). The runner passes --assets DIR.
    void setRoot(std::string root);
    const std::string& getRoot() const { return root_; }

    // Replaces the list of search paths. Relative entries are taken below the
    // root; absolute entries are used as they are.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The path of the first existing file for `name`, or "" when there is
    // none (logged, naming the file) or the name is refused (logged).
    std::string fullPathFor(const std::string& name) const;
    // Like fullPathFor but silent when the file does not exist.
    bool exists(const std::string& name) const;

    // Whole asset contents; empty when missing or unreadable (logged).
    std::vector<std::uint8_t> readBytes(const std::string& name) const;
    std::string readString(const std::string& name) const;

    // True when `name` is non-empty, relative and has no ".." part, so it cannot
    // reach outside the folders it is looked up in.
    static bool isSafeName(const std::string& name);

    // Plain-path helpers for tools (no search, no name check). readPath logs
    // and gives nothing when the file cannot be read; writePath replaces the
    // file through a temporary and a rename and logs any failure.
    static std::optional<std::string> readPath(const std::string& path);
    static bool writePath(const std::string& path, const std::string& contents);

private:
    std::string resolve(const std::string& name, bool logMissing) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
};

} // namespace engine
