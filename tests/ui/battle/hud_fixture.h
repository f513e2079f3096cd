/*
 * Supplies a small battlefield, units standing on it and unit frames whose health and mana views
 * record their calls instead of drawing. A test places a unit with Place and builds a frame with
 * MakeFrame at the same coordinates; the frame's entity then joins the unit's group, and changes
 * to the unit arrive at the recording views. Further views can be attached through a callback.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/battle_field_util.h"
#include "battle/battlefield_components.h"
#include "ecs/engine/entity_behaviour.h"
#include "platform/scene_manager.h"
#include "tests/battle/vitals_fixture.h"
#include "presentation/ui_group_components.h"
#include "ui/battle/unit_frame_view_components.h"

namespace HudTest {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::SceneObject;
// A power of two, so the step and its sums over a test's few frames are exact in a float: 16 steps
// make exactly 0.25 s.
inline constexpr float kDt = 1.0f / 64.0f;

// Keeps one row for each call, in the order of the parameters: maximum, current, potential heal,
// shield. Repeated calls with equal values show up as separate rows.
class RecordingHealthUI : public Platform::BehaviourOf<RecordingHealthUI, Brevane::HealthUI> {
public:
    std::vector<std::vector<float>> Calls;
    void SetHealth(float maxHealth, float currentHealth, float potentialHeal, float shield) override {
        Calls.push_back({maxHealth, currentHealth, potentialHeal, shield});
    }
};

class RecordingManaUI : public Platform::BehaviourOf<RecordingManaUI, Brevane::ManaUI> {
public:
    std::vector<std::vector<float>> Calls;
    void SetMana(float max, float current) override { Calls.push_back({max, current}); }
};

// Frames on a 3 by 2 battlefield, built as the battle scene builds them: a scene object whose entity
// behaviour adds its view behaviours as the entity's components.
class HudFixture : public BattleTest::VitalsFixture {
protected:
    void SetUp() override {
        BattleTest::VitalsFixture::SetUp();
        field = Ecs::CreateEntity(std::string("battlefield"));
        auto component = OstrumEcs::NewComponent<Brevane::BattleFieldComponent>();
        component->Units = Brevane::HexGrid<EntityPtr>::Empty(3, 2, true, true);
        field->AddComponent(component);
    }

    // Plain pointers into the scene, which owns the objects; they must not be used once the frame
    // is destroyed.
    struct Frame {
        OstrumEcs::EntityBehaviour* behaviour = nullptr;
        std::vector<RecordingHealthUI*> bars;
        RecordingManaUI* mana = nullptr;
        const EntityPtr& Entity() const { return behaviour->Entity(); }
        // False as long as the frame has no group component, so it can be asked before joining or
        // after leaving. The entity itself has to exist.
        bool InGroupOf(const EntityPtr& owner) const {
            const auto* group = Entity()->Get<Brevane::UIGroupComponent>();
            return group && OstrumEcs::EcsGroupController::GetGroupOwner(*group) == owner;
        }
    };

    // A unit frame at (x, y) with two health views and a mana view; `extra` adds further views to
    // the object and answers them for the entity.
    static Frame MakeFrame(int32_t x, int32_t y,
                           const std::function<std::vector<Platform::Ref<Platform::Behaviour>>(SceneObject&)>& extra = {}) {
        // Holds back waking until the method returns. Since the entity registers on enabling, its
        // position and component list must be complete by then.
        Platform::ScopedSceneBuild build;
        Frame f;
        SceneObject* o = SceneObject::Create("UnitFrame");
        auto* marker = o->AddBehaviour<Brevane::UIGroupLinkMarkerComponent>();
        auto* position = o->AddBehaviour<Brevane::UnitUIPositionComponent>();
        position->x = x;
        position->y = y;
        auto* health = o->AddBehaviour<Brevane::HealthUIComponent>();
        f.bars = {SceneObject::Create("Bar", o)->AddBehaviour<RecordingHealthUI>(),
                  SceneObject::Create("Text", o)->AddBehaviour<RecordingHealthUI>()};
        for (auto* bar : f.bars) health->HealthUIs.emplace_back(bar);
        auto* mana = o->AddBehaviour<Brevane::ManaUIComponent>();
        f.mana = SceneObject::Create("Mana", o)->AddBehaviour<RecordingManaUI>();
        mana->ManaUI = f.mana;
        f.behaviour = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        f.behaviour->entityName = "UnitFrame";
        f.behaviour->autoRegisterOnEnable = true;
        f.behaviour->componentsToAdd = {marker, position, health, mana};
        // Runs before the list is copied for instant removal below, so the added views are in both
        // lists.
        if (extra)
            for (auto& view : extra(*o)) f.behaviour->componentsToAdd.push_back(view);
        f.behaviour->componentsToInstantRemoving = f.behaviour->componentsToAdd;
        return f;
    }

    // A unit standing on (x, y), owning a user-interface group; active unless told otherwise.
    EntityPtr Place(int32_t x, int32_t y, float current, float max, bool active = true) {
        auto unit = Unit(current, max);
        unit->Add<Brevane::UIGroupComponent>();
        field->Get<Brevane::BattleFieldComponent>()->Units->Set(x, y, unit);
        // Activation comes last, when the unit already has its group and stands in the grid, so
        // whatever reacts to it finds both. Pass false to add more components first and activate
        // by hand.
        if (active) unit->Add<Brevane::ActiveComponent>();
        return unit;
    }

    EntityPtr field;
};

} // namespace HudTest
