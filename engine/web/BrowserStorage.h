#pragma once

#include <string>

namespace engine {

// Keeps a file of the page's in-memory file system in the browser's
// localStorage, so that it outlives the page: the settings store's file.
// localStorage replaces a value whole, in one step, so a tab closed or
// crashed mid-write leaves the old copy or the new one, never a mix.
// Text only: the file is kept as UTF-8 text (the settings store writes an
// XML property list).
class BrowserStorage {
public:
    // `key` names the copy in localStorage ("slidora.settings").
    explicit BrowserStorage(std::string key) : key_(std::move(key)) {}

    // Writes the kept copy, if there is one, to `path` (its folder made);
    // false when there is none or storage cannot be read (logged).
    bool restore(const std::string& path) const;
    // Copies the file at `path` into storage; false (logged) when the file
    // cannot be read or storage refuses it (full, or turned off).
    bool keep(const std::string& path) const;

private:
    std::string key_;
};

} // namespace engine
