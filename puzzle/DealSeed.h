#pragma once

#include <cstdint>
#include <optional>

// The seed of every deal of this run. Without one each deal is seeded from
// the clock; the runner's --seed and the tests fix it so that a deal can be
// repeated.
class DealSeed {
public:
    static DealSeed* getInstance();
    // Drops the instance and with it any fixed seed.
    static void destroyInstance();

    void setSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }
    std::optional<std::uint32_t> getSeed() const { return seed_; }

private:
    std::optional<std::uint32_t> seed_;
};
