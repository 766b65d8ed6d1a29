#pragma once
// Names for the temporary files and folders of tests. They must differ between test programs running at
// once, in this build tree or another: addresses repeat across processes (the sanitizers turn address
// randomisation off) and the test framework's seed comes from the clock, so a random number tells them apart.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

inline std::string RandomName(const std::string& prefix)
{
    static std::atomic<int> serial{0};
    std::random_device random;
    const uint64_t unique = (uint64_t{random()} << 32) ^ random()
                            ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return prefix + std::to_string(unique) + "-" + std::to_string(++serial);
}
