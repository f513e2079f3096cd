#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/hex_grid.h"
#include "classes/hero_class_markers.h"
#include "skills/kinds/summon_utils.h"
#include "tests/classes/necro/necro_bones_fixture.h"
#include "tests/support/empty_hex.h"

namespace NecroBonesTest {

// The bones fixture on a row of three empty hexes, with the skulls records of
// tests/config-fixtures/necro-bones/skulls/.
class NecroSkullsFixture : public NecroBonesFixture {
protected:
    void SetUp() override {
        NecroBonesFixture::SetUp();
        auto field = OstrumEcs::NewComponent<Brevane::BattleFieldComponent>();
        field->Units = Brevane::HexGrid<EntityPtr>::Empty(3, 1, true, false);
        for (int32_t c = 0; c < 3; ++c) field->Units->SetItem(c, 0, TestSupport::EmptyHex());
        OstrumEcs::Ecs::CreateEntity(std::string("BattleField"))->AddComponent(field);
    }

    // A new empty hex in the column, its old unit removed.
    static EntityPtr FreshHex(int32_t column) {
        auto& grid = *Brevane::SummonUtils::GetBattleField()->Units;
        if (EntityPtr old = grid.GetItem({column, 0})) OstrumEcs::Ecs::RemoveEntity(old);
        EntityPtr hex = TestSupport::EmptyHex();
        grid.Set(column, 0, hex);
        return hex;
    }
    static EntityPtr At(int32_t column) {
        return Brevane::SummonUtils::GetBattleField()->Units->GetItem({column, 0});
    }
    // A skeleton of the party, counted by summon mastery.
    static EntityPtr Skeleton(const std::string& name) {
        EntityPtr skeleton = Member(name);
        skeleton->Add<Brevane::AggroComponent>();
        skeleton->Add<Brevane::SkeletonComponent>();
        return skeleton;
    }
    // The skulls skill owned by the hero, equipped in slot 3, with the fixture's records.
    static EntityPtr Skulls(const EntityPtr& owner, const std::string& summon = "skulls/skeleton") {
        EntityPtr skill = Skill<Brevane::SkillComponent>("skulls", owner);
        auto power = OstrumEcs::NewComponent<Brevane::SpellPowerFactorComponent>();
        power->SpellPowerFactor = -0.5f;
        skill->AddComponent(power);
        auto mana = OstrumEcs::NewComponent<Brevane::ManaCostComponent>();
        mana->ManaCost = 20;
        skill->AddComponent(mana);
        skill->AddComponent(
            std::make_shared<Brevane::EquippedComponent>(Brevane::EquipmentSlotType::SKILL, 3, nullptr));
        auto kind = OstrumEcs::NewComponent<Brevane::SkullsSkillComponent>();
        kind->ShieldBoneBuffConfig = "skulls/shield-bones";
        kind->SummonBoneBuffConfig = "skulls/summon-bones";
        kind->ShieldBuffConfig = "skulls/shield";
        kind->SummonConfig = summon;
        kind->HotBuffConfig = "skulls/hot";
        skill->AddComponent(kind);
        return skill;
    }
    // The records the unit's buffs were made from, in group order.
    static std::vector<std::string> BuffPaths(const EntityPtr& unit) {
        std::vector<std::string> paths;
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(unit)) paths.push_back(buff->ConfigPath.value_or("?"));
        return paths;
    }
};

} // namespace NecroBonesTest
