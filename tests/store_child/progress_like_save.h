#pragma once
// A save shaped like the player's stored progress: 37 keys of every stored form (integers, flags,
// enumerations, 64-bit and date texts, a flag set, plain text and YAML records, lists and maps),
// every value made from one save number, so a store read back shows whether it holds one whole
// save and which.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace StoreTest {

inline constexpr int PROGRESS_LIKE_KEYS = 37;

// Sets the keys of save number n (n >= 1) into the settings store, one key after the other;
// `afterKey` runs after each with the number of keys set so far.
void WriteProgressLikeSave(int64_t n, const std::function<void(int keysSet)>& afterKey = {});

// The save number the store holds, read through the stored-value wrappers; none for an empty
// store (problem empty) or for a store that is no whole save (problem says what is wrong).
std::optional<int64_t> ReadProgressLikeSave(std::string& problem);

} // namespace StoreTest
