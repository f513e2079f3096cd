/*
 * Drives a summon cast from use to the new unit standing on the field. The fixture puts a caster
 * and an empty hex side by side, and a recorder system notes how each target stood when a skill
 * was used or applied on it. The tests then compare these notes with the field: the hex is blocked
 * during the cast and replaced afterwards, a broken cast gives it back, and a failed or misplaced
 * summon leaves things as they were.
 */
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battle_unit_component.h"
#include "battle/block_hex_component.h"
#include "meta/level_utils.h"
#include "skills/cooldown_components.h"
#include "skills/kinds/summon_skill_components.h"
#include "skills/skills_utils.h"
#include "skills/targeting/target_rules.h"
#include "skills/unit_skill_components.h"
#include "tests/skills/kinds/kinds_fixture.h"

namespace KindsTest {
namespace {

using namespace Brevane;

// How the summon's target and the skills used on the new unit stood when they came.
struct SummonSeen {
    std::string Path;
    bool TargetActive = false;
    bool TargetBlocked = false;
    int32_t TargetLevel = 0;
};

// Both handlers feed Note, so one list holds uses and applications in the order they came, and the
// target's state is copied at that moment, before later steps change it.
class SummonRecorder : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "SummonRecorder";
    // Points at the running test's vector. Note dereferences it unchecked, so it must be set
    // before a skill with a target is used or applied.
    static inline std::vector<SummonSeen>* seen = nullptr;
    static void Note(const OstrumEcs::Entity& skill, const EntityPtr& target) {
        if (!target) return;
        seen->push_back({skill.ConfigPath.value_or(""), target->Has<ActiveComponent>(),
                         target->Has<BlockHexComponent>(), LevelUtils::GetLevel(target)});
    }
    void Used(UseSkillEvent& e, Nodes::SkillSystem_SkillNode& n) { Note(n.GetEntity(), e.Target); }
    void Applied(ApplySkillEvent& e, Nodes::SummonSkillSystem_SkillNode& n) { Note(n.GetEntity(), e.Target); }
    static void Bind(OstrumEcs::Binder<SummonRecorder>& b) {
        b.On<&SummonRecorder::Used>(-1000);
        b.On<&SummonRecorder::Applied>(-1000);
    }
};

class SummonSkillTest : public KindsFixture {
protected:
    void AddTestSystems(std::vector<OstrumEcs::SystemBindEntry>& entries) override {
        KindsFixture::AddTestSystems(entries);
        OstrumEcs::Ecs::RegisterSystem<SummonRecorder>(true);
        entries.push_back(OstrumEcs::BindEntryOf<SummonRecorder>());
    }
    void SetUp() override {
        KindsFixture::SetUp();
        SummonRecorder::seen = &seen;
        MakeControllers();
        caster = FieldUnit("caster", true);
        caster->Add<BattleUnitComponent>();
        hex = configs->CreateEntity("units/empty-unit");
        hex->Add<ActiveComponent>();
        // The tests later look up (1, 0) and expect this hex there, so the order in the row
        // matters.
        Row({caster, hex});
    }
    void TearDown() override {
        SummonRecorder::seen = nullptr;
        KindsFixture::TearDown();
    }
    EntityPtr OwnedSummon() {
        EntityPtr skill = configs->CreateEntity("kinds/summon");
        skill->AddComponent(caster->Get<SkillsGroupComponent>()->CloneAsChildOf());
        return skill;
    }
    // Asks with a throwaway skill that may target both empty hexes and units, so neither kind is a
    // ground for refusal and a block on the hex shows up in the answer. The skill is removed again
    // before returning.
    bool CanAimAt(const EntityPtr& target) {
        EntityPtr other = SkillsTest::SkillsFixture::Skill("other", caster);
        other->Add<CanTargetEmptyComponent>();
        other->Add<CanTargetUnitComponent>();
        CheckTargetAvailableEvent check(nullptr, target); // the target's side of the check alone
        other->SendEvent(check);
        OstrumEcs::Ecs::RemoveEntity(other);
        return check.IsAvailable;
    }
    // Returns the earliest note for the path, or null. The pointer goes into the vector, so it
    // must not be kept across further recorded skills.
    const SummonSeen* Seen(const std::string& path) const {
        for (const SummonSeen& s : seen)
            if (s.Path == path) return &s;
        return nullptr;
    }

    EntityPtr caster, hex;
    std::vector<SummonSeen> seen;
};

TEST_F(SummonSkillTest, ACastSummonBlocksItsHexThenPlacesAnActiveUnitThere) {
    EntityPtr summon = OwnedSummon();
    Use(summon, caster, hex);
    EXPECT_TRUE(hex->Has<BlockHexComponent>());
    EXPECT_FALSE(CanAimAt(hex));
    Seconds(1.1f);

    const SummonSeen* applied = Seen("kinds/summon");
    ASSERT_TRUE(applied);
    EXPECT_FALSE(applied->TargetBlocked); // lifted before the summon is applied
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_TRUE(unit);
    // The summon does not turn the hex into a unit: another entity takes its place.
    ASSERT_NE(unit, hex);
    EXPECT_EQ(BattleFieldUtil::GetUnitCoord(unit), (Coord{1, 0, 0}));
    EXPECT_TRUE(unit->Has<SummonedUnitComponent>());
    EXPECT_TRUE(unit->Has<BattleUnitComponent>());
    EXPECT_TRUE(unit->Has<ActiveComponent>());
    EXPECT_EQ(LevelUtils::GetLevel(unit), 7);
    EXPECT_FALSE(hex->Has<ActiveComponent>());
    EXPECT_FALSE(hex->Has<UIGroupComponent>());

    // The first listed skill came while the unit was not active yet, at its level; the second after.
    const SummonSeen* first = Seen("kinds/summon-first");
    const SummonSeen* second = Seen("kinds/summon-second");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->TargetActive);
    EXPECT_EQ(first->TargetLevel, 7);
    EXPECT_TRUE(second->TargetActive);

    // The chain leads back to the summoner through the summon skill.
    EXPECT_EQ(unit->Get<SourceComponent>()->Sources, (std::vector<EntityPtr>{caster, summon}));

    // Only the skill with a first cooldown waits.
    for (const EntityPtr& skill : OstrumEcs::SkillsUtils::GetSkills(unit)) {
        // GetSkills also returns the owner, which is no skill.
        if (skill == unit) continue;
        EXPECT_EQ(skill->Has<CooldowningComponent>(), skill->ConfigPath == "kinds/summon-slow") << *skill->ConfigPath;
    }
    EXPECT_TRUE(CanAimAt(unit));
    // The hex loses its active state at once but is unregistered later, so a few frames must pass
    // before this check.
    Frames(4);
    EXPECT_FALSE(hex->IsRegistered());
    EXPECT_TRUE(errors.empty());
}

TEST_F(SummonSkillTest, ABrokenSummonCastFreesItsHex) {
    EntityPtr summon = OwnedSummon();
    Use(summon, caster, hex);
    ASSERT_TRUE(hex->Has<BlockHexComponent>());
    // The death frees the hex within this very call, with no frame in between.
    caster->Add<DeadComponent>();
    EXPECT_FALSE(hex->Has<BlockHexComponent>());
    EXPECT_TRUE(CanAimAt(hex));
    // Longer than the 1.1 seconds after which the first test finds its unit, so a cast that was
    // still running would show here.
    Seconds(1.5f);
    EXPECT_EQ(BattleFieldUtil::GetUnitOnField(1, 0), hex);
}

TEST_F(SummonSkillTest, WithoutALevelTheUnitIsLevelZeroAndAMissingRecordChangesNothing) {
    EntityPtr summon = Skill<SummonSkillComponent>("plain-summon", caster);
    summon->Remove<LevelComponent>();
    summon->Get<SummonSkillComponent>()->SummonUnitPath = "kinds/summoned";
    // Apply skips the cast, so the result is there without waiting.
    Apply(summon, caster, hex);
    const EntityPtr unit = BattleFieldUtil::GetUnitOnField(1, 0);
    ASSERT_NE(unit, hex);
    EXPECT_EQ(LevelUtils::GetLevel(unit), 0);
    EXPECT_TRUE(unit->Has<SummonedUnitComponent>());

    summon->Get<SummonSkillComponent>()->SummonUnitPath = "kinds/no-such-unit";
    // The target is now the unit summoned above; it must stay in place and active when the record
    // cannot be found.
    Apply(summon, caster, unit);
    EXPECT_EQ(BattleFieldUtil::GetUnitOnField(1, 0), unit);
    EXPECT_TRUE(unit->Has<ActiveComponent>());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("plain-summon"), std::string::npos);

    // Off the field, or no target: nothing.
    errors.clear();
    Apply(summon, caster, Unit("stranger"));
    Apply(summon, caster, nullptr);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace KindsTest
