/*
 * Maps named settings to typed entries in the settings store. The getter and setter of a setting
 * build the same key through getKeyName, so a read finds what was last written. Changing the
 * prefix or a name would leave values already saved under the old key unread.
 */
#include "common/PrivateUserDefault.h"

#include <utility>

#include "engine/storage/SettingsStore.h"

namespace {

engine::SettingsStore& store()
{
    return *engine::SettingsStore::getInstance();
}

constexpr bool kDefaultSound = true;
constexpr int kDefaultUnlockedStage = 1;
constexpr int kDefaultUnlockedMode = 0; // easy: modes are plain ints below the game

} // namespace

std::string PrivateUserDefault::getKeyName(std::string name)
{
    return std::string(KEY_PREFIX) + "_" + std::move(name);
}

// getKeyName("UnlockedStage_%d", 2) gives "Slidora_UnlockedStage_2", so each mode has its own
// entry. Only the first "%d" is filled, and a format without one just gets the prefix.
std::string PrivateUserDefault::getKeyName(std::string format, int n)
{
    // Only "%d" is ever used; filling it ourselves keeps any other '%' in a
    // name inert instead of handing the name to printf as a format.
    const std::size_t at = format.find("%d");
    if (at != std::string::npos) format.replace(at, 2, std::to_string(n));
    return getKeyName(std::move(format));
}

// The type of defaultValue picks the overload: a bool default reads through getBool, an int
// default through getInt. Reads and writes of one key should therefore keep to one type.
bool PrivateUserDefault::getValue(std::string key, bool defaultValue)
{
    return store().getBool(key, defaultValue);
}

int PrivateUserDefault::getValue(std::string key, int defaultValue)
{
    return store().getInt(key, defaultValue);
}

void PrivateUserDefault::setValue(std::string key, bool value)
{
    store().setBool(key, value);
    store().flush();
}

void PrivateUserDefault::setValue(std::string key, int value)
{
    store().setInt(key, value);
    store().flush();
}

bool PrivateUserDefault::getSound()
{
    return getValue(getKeyName("Sound"), kDefaultSound);
}

void PrivateUserDefault::setSound(bool on)
{
    setValue(getKeyName("Sound"), on);
}

int PrivateUserDefault::getUnlockedStage(int mode)
{
    return getValue(getKeyName("UnlockedStage_%d", mode), kDefaultUnlockedStage);
}

void PrivateUserDefault::setUnlockedStage(int mode, int stage)
{
    setValue(getKeyName("UnlockedStage_%d", mode), stage);
}

int PrivateUserDefault::getUnlockedMode()
{
    return getValue(getKeyName("UnlockedMode"), kDefaultUnlockedMode);
}

void PrivateUserDefault::setUnlockedMode(int mode)
{
    setValue(getKeyName("UnlockedMode"), mode);
}
