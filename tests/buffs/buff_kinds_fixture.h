#pragma once
#include <string>
#include <vector>

#include "battle/unit_state_markers.h"
#include "buffs/buffs_utils.h"
#include "meta/level_utils.h"
#include "platform/time.h"
#include "tests/buffs/buffs_fixture.h"
#include "presentation/ui_group_components.h"

namespace BuffsTest {

// One skill that got through the skill-use gate and was applied.
struct AppliedSkill {
    float Time = 0.0f;
    EntityPtr Skill;
    EntityPtr Caster;
    EntityPtr Target;
    std::vector<EntityPtr> Sources;
    int32_t Level = 0;
};

// Records every skill application beside the game's systems.
class SkillsRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SkillsRecorder";
    static inline std::vector<AppliedSkill>* applied = nullptr;

    void Applied(Brevane::ApplySkillEvent& e, Brevane::Nodes::SkillSystem_SkillNode& n) {
        if (!applied) return;
        applied->push_back({Platform::Time::GameTime(), n.EntityPtr(), e.Caster, e.Target,
                            n.Get<Brevane::SourceComponent>().Sources, Brevane::LevelUtils::GetLevel(n.EntityPtr())});
    }
    static void Bind(OstrumEcs::Binder<SkillsRecorder>& b) { b.On<&SkillsRecorder::Applied>(0); }
};

class BuffKindsFixture : public BuffsFixtureOf<SkillsRecorder> {
protected:
    void SetUp() override {
        BuffsFixtureOf<SkillsRecorder>::SetUp();
        SkillsRecorder::applied = &applied;
    }
    void TearDown() override {
        SkillsRecorder::applied = nullptr;
        BuffsFixtureOf<SkillsRecorder>::TearDown();
    }
    // A unit taking part in the battle, which target selection can find.
    static EntityPtr ActiveUnit(const char* name = "unit") {
        EntityPtr unit = Unit(name);
        unit->Add<Brevane::UIGroupComponent>();
        unit->Add<Brevane::ActiveComponent>();
        return unit;
    }
    // A buff made from its record with a source chain and sent to the target.
    EntityPtr Put(const std::string& path, const EntityPtr& target, std::vector<EntityPtr> sources) {
        EntityPtr buff = configs->CreateEntity(path);
        buff->Get<Brevane::SourceComponent>()->Sources = std::move(sources);
        buff->SendEvent(Brevane::UseBuffEvent(target, std::nullopt));
        return buff;
    }
    std::vector<float> Times() const {
        std::vector<float> times;
        for (const AppliedSkill& a : applied) times.push_back(a.Time);
        return times;
    }
    static std::vector<std::string> Paths(const std::vector<EntityPtr>& entities) {
        std::vector<std::string> paths;
        for (const EntityPtr& e : entities) paths.push_back(e->ConfigPath.value_or("?"));
        return paths;
    }

    std::vector<AppliedSkill> applied;
};

} // namespace BuffsTest
