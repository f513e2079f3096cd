#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "ecs/entity.h"
#include "ecs/system.h"

namespace SkillsTest {

using OstrumEcs::EntityPtr;

// What reached the entities under test, in the order it arrived.
struct Record {
    std::vector<std::string> Log;
};

// Listens beside the game's systems.
class SkillsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkillsRecorder";
    static inline Record* record = nullptr;

    static void Clear() { record = nullptr; }
    static void Bind(OstrumEcs::Binder<SkillsRecorder>&) {}
};

} // namespace SkillsTest
