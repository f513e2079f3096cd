#pragma once
#include <cstdint>

namespace OstrumEcs {

// One counter for entity ids and group ids, so the two never collide. Starts at 0.
class EcsUidGenerator {
public:
    static uint64_t GetNewUid() { return lastId_++; }
    static uint64_t Peek() { return lastId_; }
    static void Reset() { lastId_ = 0; }

private:
    static inline uint64_t lastId_ = 0;
};

} // namespace OstrumEcs
