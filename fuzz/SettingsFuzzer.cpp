// The settings file as the store reads it: whatever the file holds, each
// typed read is answered, and after a flush a new read of the file gives
// every key's values unchanged. Files live in a folder of their own, in
// memory where the system has one (/dev/shm), since every flush syncs.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/PlistReader.h"
#include "engine/storage/SettingsStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

fs::path g_folder;

struct Reading {
    bool present = false;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;

    bool operator==(const Reading& o) const
    {
        const bool sameFloat = f == o.f || (std::isnan(f) && std::isnan(o.f));
        return present == o.present && b == o.b && i == o.i && sameFloat && s == o.s;
    }
};

Reading read(engine::SettingsStore& store, const std::string& key)
{
    return {store.hasKey(key), store.getBool(key, true), store.getInt(key, -7), store.getFloat(key, -0.5f),
            store.getString(key, "default")};
}

void removeFiles()
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_folder, ec)) fs::remove_all(entry.path(), ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLog();
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    g_folder = base / ("slidora-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(g_folder);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(g_folder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    removeFiles();
    const std::string path = (g_folder / "settings.xml").string();
    const std::string_view input = fuzz::text(data, size);
    std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

    // The keys the file holds, as the store's own reader sees them.
    std::vector<std::string> keys = {"Slidora_Sound", "Slidora_UnlockedStage_0", "Slidora_UnlockedMode"};
    const engine::Value file = engine::PlistReader::parse(input, path);
    for (const auto& [key, value] : file.asMap()) keys.push_back(key);

    engine::SettingsStore& store = *engine::SettingsStore::getInstance();
    store.setPath(path);
    std::vector<Reading> before;
    for (const std::string& key : keys) before.push_back(read(store, key));

    fuzz::require(store.flush(), "the settings could not be flushed");
    store.setPath(path); // drops the values in memory: the next read is of the file
    for (std::size_t k = 0; k < keys.size(); ++k) {
        fuzz::require(read(store, keys[k]) == before[k], "a setting changed through a flush and a new read");
    }
    return 0;
}
