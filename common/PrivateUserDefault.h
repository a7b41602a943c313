#pragma once

#include <string>

// The player's persistent settings: the sound switch, the unlocked stage of
// each mode and the unlocked mode. Kept in the engine's settings store under
// "Slidora_<name>" keys as the store's own typed values; every write is
// flushed at once. Static only; no copy of any value is kept in memory.
class PrivateUserDefault {
public:
    PrivateUserDefault() = delete;

    static constexpr const char* KEY_PREFIX = "Slidora";

    // "Slidora_" + name.
    static std::string getKeyName(std::string name);
    // "Slidora_" + format filled with n, printf style ("UnlockedStage_%d").
    static std::string getKeyName(std::string format, int n);

    // Typed reads giving `defaultValue` when the key is absent.
    static bool getValue(std::string key, bool defaultValue);
    static int getValue(std::string key, int defaultValue);
    // Typed writes, each followed by a flush of the whole store.
    static void setValue(std::string key, bool value);
    static void setValue(std::string key, int value);

    // Sound effects on (default true).
    static bool getSound();
    static void setSound(bool on);
    // Highest playable stage of `mode`, counted from 1 (default 1).
    static int getUnlockedStage(int mode);
    static void setUnlockedStage(int mode, int stage);
    // Highest playable _GameMode (default 0, easy only).
    static int getUnlockedMode();
    static void setUnlockedMode(int mode);
};
