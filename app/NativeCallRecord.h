#pragma once

#include <cstddef>
#include <deque>
#include <string>

// What the game asked of the Java side where there is no Java VM (the
// desktop runner, headless runs, tests): the last kCapacity calls of
// NativeInterface, oldest first, each written as "name(args)", for example
// "showIconAd(0)" or "launchTwitter(\"text\")". With a VM nothing is recorded.
class NativeCallRecord {
public:
    static constexpr std::size_t kCapacity = 256;

    static NativeCallRecord* getInstance();
    // Drops the instance and with it the record.
    static void destroyInstance();

    // Adds one call, forgetting the oldest beyond kCapacity.
    void add(std::string call);
    const std::deque<std::string>& getCalls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::deque<std::string> calls_;
};
