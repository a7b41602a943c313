#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace engine {

// The persistent key-value store of the player's settings. Values keep their
// type (bool, int, float, string). The file is an XML property list, read
// on first use; writes stay in memory until flush().
//
// Safety of the file: flush() writes the temporary file "<file>.tmp" next to
// it, syncs it to disk and renames it over the old one, so a crash at any
// moment leaves either the old or the new file whole. Writers take a lock on
// the temporary file, so two processes flushing at once never mix their
// writes; the first read of a run removes a temporary file left by a writer
// that died (and those of earlier versions, "<file>.tmp-<pid>"). A file that
// cannot be parsed is reported, renamed aside to "<file>.corrupt-<n>" and the
// store starts from defaults; it is never overwritten.
//
// Strings come back exactly as stored, line ends included. A NUL byte cannot
// be kept in the file: a key or string holding one is refused (logged) and
// the stored value stays as it was.
class SettingsStore {
public:
    static SettingsStore* getInstance();
    static void destroyInstance();

    // $XDG_DATA_HOME/slidora/settings.xml, or ~/.local/share/slidora/ when
    // XDG_DATA_HOME is not set; "settings.xml" in the working directory when
    // neither is known.
    static std::string defaultPath();

    // Points the store at another file. Unflushed changes for the old file
    // are dropped (flush first to keep them); the new file is read on the
    // next access.
    void setPath(const std::string& path);
    const std::string& getPath() const { return path_; }

    // Typed reads: the stored value, or `defaultValue` when the key is absent
    // or holds another type (logged). An int reads as a float and a whole
    // float as an int, since the plist text does not always tell them apart.
    bool getBool(const std::string& key, bool defaultValue = false);
    int getInt(const std::string& key, int defaultValue = 0);
    float getFloat(const std::string& key, float defaultValue = 0.f);
    std::string getString(const std::string& key, const std::string& defaultValue = "");

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    // Writes every value to the file (crash-safe, see above). False when the
    // file could not be written (logged); the values stay in memory.
    bool flush();

    // Called with the file's path after every flush that replaced it: a
    // platform whose files do not outlive the page (the browser) copies it
    // into storage that does.
    void setAfterFlushHook(std::function<void(const std::string& path)> hook);

    // Test hook: called with the temporary file's path after it has been
    // written and synced, just before the rename over the real file.
    void setBeforeRenameHook(std::function<void(const std::string& tempPath)> hook);

private:
    SettingsStore();
    void load();
    const Value* find(const std::string& key, Value::Type expected, const char* typeName);
    void put(const std::string& key, Value value);
    void keepAside(const std::string& reason);
    std::string tempPath() const;
    void removeLeftovers();

    std::string path_;
    ValueMap values_;
    bool loaded_ = false;
    // Set when the file could not be read nor moved aside: flushing then would
    // replace data we could not read, so flush refuses.
    bool blocked_ = false;
    std::function<void(const std::string&)> beforeRename_;
    std::function<void(const std::string&)> afterFlush_;
};

} // namespace engine
