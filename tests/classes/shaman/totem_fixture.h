#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ai/unit_ai_components.h"
#include "battle/battle_unit_component.h"
#include "battle/battlefield_components.h"
#include "battle/coord.h"
#include "battle/hex_grid.h"
#include "classes/shaman/shaman_skills.h"
#include "classes/shaman/totem_buffs.h"
#include "classes/shaman/totem_component.h"
#include "classes/shaman/warm_fire_wave_totem_skills.h"
#include "ecs/utils/hex_utils.h"
#include "items/equipment_components.h"
#include "meta/hero_components.h"
#include "registry/nodes/shaman.h"
#include "registry/nodes/ui_battle.h"
#include "skills/kinds/damage_road.h"
#include "skills/targeting/target_rules.h"
#include "ui/battle/unit_frame_view_components.h"
#include "tests/classes/shaman/shaman_fixture.h"
#include "tests/support/empty_hex.h"

namespace ShamanTest {

// Gives every totem a frame with health bars (none drawn) the moment it is made, as the battle
// screen does, so its aura's life is counted down on it and ends by time.
class TotemFrames : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "TotemFrames";
    // Told as soon as the unit holds its health and its group, before the rest of its record.
    void Made(OstrumEcs::NodeAddedEvent&, Brevane::Nodes::FlyingTextUnitSystem_HealthWithUINode& node) {
        const EntityPtr unit = node.EntityPtr();
        const auto* group = unit->Get<Brevane::UIGroupComponent>();
        if (!unit->ConfigPath || unit->ConfigPath->rfind("totems/", 0) != 0 || !group) return;
        EntityPtr frame = OstrumEcs::Ecs::CreateEntity(std::string("totem-frame"));
        frame->AddComponent(OstrumEcs::NewComponent<Brevane::HealthUIComponent>());
        frame->AddComponent(group->CloneAsChildOf());
    }
    static void Bind(OstrumEcs::Binder<TotemFrames>& b) { b.On<&TotemFrames::Made>(-1000); }
};

// A 3 × 3 battlefield of empty hexes (columns in odd-q layout) around the centre hex (1, 1), the
// Shaman fixture's registry and records, and the totem records of config-fixtures/shaman/totems/.
class TotemFixture : public ShamanFixture {
protected:
    void StartRegistry() override { TestSupport::StartGameRegistry<ShamanRecorder, TotemFrames>(); }
    void SetUp() override {
        ShamanFixture::SetUp();
        auto field = OstrumEcs::NewComponent<Brevane::BattleFieldComponent>();
        field->Units = Brevane::HexGrid<EntityPtr>::Empty(3, 3, true, false);
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t r = 0; r < 3; ++r) field->Units->SetItem(c, r, TestSupport::EmptyHex());
        fieldEntity = OstrumEcs::Ecs::CreateEntity(std::string("BattleField"));
        fieldEntity->AddComponent(field);
    }

    // The Shaman as the earth aura finds her: a hero, counted among the living party.
    static EntityPtr Shaman(int32_t power = 100) {
        EntityPtr hero = Hero("shaman", power);
        hero->Add<Brevane::HeroComponent>();
        hero->Add<Brevane::AggroComponent>();
        return hero;
    }
    // A party member that the end-of-battle check counts as alive.
    static EntityPtr Ally(const std::string& name, float current = 1000.0f) {
        EntityPtr unit = Member(name, current);
        unit->Add<Brevane::AggroComponent>();
        return unit;
    }

    Brevane::HexGrid<EntityPtr>& Grid() { return *fieldEntity->Get<Brevane::BattleFieldComponent>()->Units; }
    static Pellwick::OffsetCoord Cell(Brevane::Coord delta) {
        using C = Pellwick::HexGridCoordConverter;
        const Pellwick::CubicCoord c = C::OddQOffsetToCubic({1, 1});
        return C::CubicToOddQ({c.x + delta.X, c.y + delta.Y, c.z + delta.Z});
    }
    // The unit on the hex at the cube offset from the centre (none: the centre itself).
    EntityPtr At(Brevane::Coord delta = {}) { return Grid().GetItem(Cell(delta)); }
    // Stands the unit on the hex at the offset; the empty hex it takes is removed.
    void Put(const EntityPtr& unit, Brevane::Coord delta) {
        const Pellwick::OffsetCoord cell = Cell(delta);
        if (EntityPtr old = Grid().GetItem(cell)) OstrumEcs::Ecs::RemoveEntity(old);
        unit->AddComponentIfAbsent(OstrumEcs::NewComponent<Brevane::HexUnitComponent>());
        Grid().Set(cell.x, cell.y, unit);
    }

    // A totem skill of kind K that the hero owns, summoning the record at `totemPath`. Its chain
    // holds the hero as while it is being used; the gate gives that itself (`chained` false).
    template <class K>
    static EntityPtr TotemSkill(const std::string& name, const EntityPtr& hero, const std::string& totemPath,
                                bool chained = true) {
        EntityPtr skill = Skill<K>(name, hero, 0.0f, chained ? std::vector<EntityPtr>{hero} : std::vector<EntityPtr>{});
        skill->Get<K>()->TotemConfigPath = totemPath;
        skill->Add<Brevane::EquippedComponent>();
        skill->Add<Brevane::CanTargetEmptyComponent>();
        return skill;
    }
    // Applies the skill on the hex at the offset and answers what stands there afterwards.
    EntityPtr Summon(const EntityPtr& skill, const EntityPtr& caster, Brevane::Coord delta = {}) {
        Apply(skill, caster, At(delta));
        return At(delta);
    }
    // A hit of one entry on the unit, shown to its incoming affection buffs first, as a boss
    // skill delivers it.
    static void Hit(const EntityPtr& unit, float value, Brevane::DamageType type = Brevane::DamageType::EARTH) {
        auto data = std::make_shared<Brevane::DamageData>(type, value);
        Brevane::DamageRoad::TellBuffs(Brevane::DamageRoad::AffectionBuffsOf(unit, true), data, {});
        unit->SendEvent(Brevane::DealDamageEvent({}, data));
    }
    static EntityPtr AuraOf(const EntityPtr& totem) {
        for (const EntityPtr& buff : Brevane::BuffsUtils::GetBuffs(totem))
            if (buff->Has<Brevane::EarthTotemBuffComponent>() || buff->Has<Brevane::FireTotemBuffComponent>() ||
                buff->Has<Brevane::WaveTotemBuffComponent>() || buff->Has<Brevane::StormTotemBuffComponent>())
                return buff;
        return nullptr;
    }
    static bool IsDead(const EntityPtr& unit) { return unit->Has<Brevane::DeadComponent>(); }

    EntityPtr fieldEntity;
};

} // namespace ShamanTest
