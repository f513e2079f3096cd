/*
 * Supplies a canvas with the circle input, hexes linked to units, and a system that records the
 * events the hexes send. A pointer event hits a hex image through the canvas raycaster, its
 * targeter starts the recogniser, and the result goes as an event to the linked unit, where the
 * recorder notes it. The records are static and shared by all tests, so they are cleared around
 * each one.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/health_components.h"
#include "ecs/ecs.h"
#include "ecs/engine/entity_behaviour.h"
#include "ecs/stub.h"
#include "ecs/system.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/widgets.h"
#include "registry/nodes/battle.h"
#include "skills/skill_events.h"
#include "tests/support/game_registry.h"
#include "tests/support/game_state.h"
#include "ui/battle/input/circle_input_controller.h"
#include "ui/battle/input/input_events.h"
#include "ui/battle/input/unit_targeter.h"
#include "presentation/ui_group_components.h"

namespace InputTest {

using OstrumEcs::Ecs;
using OstrumEcs::EntityPtr;
using Platform::Engine;
using Platform::Input;
using Platform::SceneObject;
using Platform::Vector2;
// Exact in binary, so 16 frames make precisely 0.25 s and 32 make 0.5 s; tests at the limits
// depend on that.
inline constexpr float kDt = 1.0f / 64.0f;

// What the hexes' gestures sent, recorded after the game's own handlers.
class InputRecorder : public OstrumEcs::EcsSystem {
public:
    struct Targeted {
        uint64_t Unit;
        int32_t Slot;
        friend bool operator==(const Targeted&, const Targeted&) = default;
    };
    // Static because the registry runs the system and tests have no instance at hand; they read
    // the lists through the class.
    static inline std::vector<Targeted> Targets;
    static inline std::vector<uint64_t> TapSkills;
    static inline int Taps = 0;

    // Bound through the health node, so a unit needs a HealthComponent to be recorded here;
    // MakeUnit gives it one.
    void OnTargeted(Brevane::UnitTargetedEvent& e, Brevane::Nodes::HealthSystem_HealthNode& n) {
        Targets.push_back({n.GetEntity().Id(), e.SkillSlot});
    }
    void OnTapSkill(Brevane::UseTapSkillEvent&, Brevane::Nodes::HealthSystem_HealthNode& n) {
        TapSkills.push_back(n.GetEntity().Id());
    }
    void OnTap(Brevane::TapEvent&, OstrumEcs::EntityStubNode&) { ++Taps; }
    static void Bind(OstrumEcs::Binder<InputRecorder>& b) {
        b.On<&InputRecorder::OnTargeted>(100);
        b.On<&InputRecorder::OnTapSkill>(100);
        b.On<&InputRecorder::OnTap>(100);
    }
    static void Clear() {
        Targets.clear();
        TapSkills.clear();
        Taps = 0;
    }
};

// A battle canvas with the recogniser and hexes that carry targeters, as the field view builds them.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The state is reset and the registry started before any scene object is made, so the
        // behaviours and entities that follow meet running systems.
        TestSupport::ResetGameState();
        InputRecorder::Clear();
        TestSupport::StartGameRegistry<InputRecorder>();
        canvasObject = SceneObject::Create("Canvas");
        canvasObject->AddBehaviour<Platform::Canvas>();
        canvasObject->AddBehaviour<Platform::GraphicRaycaster>();
        input = SceneObject::Create("CircleInput", canvasObject)->AddBehaviour<Brevane::CircleInputController>();
        // Distances are in pixels and durations in seconds. The tap zone is wider than the dead
        // zone, which leaves a ring from 40 to 60 where a quick release is a tap although it is
        // outside the dead zone.
        input->swipeDeadZone = 40;
        input->tapZone = 60;
        input->segmentsCount = 6;
        input->tapDuration = 0.25f;
        input->holdDuration = 0.5f;
        input->angleOffset = 0;
    }
    void TearDown() override {
        TestSupport::ResetGameState();
        InputRecorder::Clear();
    }

    // Plain pointers into the scene. Object() goes through the targeter, so it must not be called
    // after the hex has been destroyed.
    struct Hex {
        Brevane::UnitTargeter* targeter = nullptr;
        Platform::Image* image = nullptr;
        OstrumEcs::EntityBehaviour* view = nullptr;
        SceneObject* Object() const { return targeter->GetSceneObject(); }
    };

    // A hex image of 100 by 100 pixels centred at the point, linked to the unit.
    Hex MakeHex(Vector2 centre, const EntityPtr& unit) {
        Platform::ScopedSceneBuild build; // fields are set before the behaviours wake
        Hex h;
        SceneObject* o = SceneObject::Create("Hex", canvasObject);
        o->Rect().sizeDelta = {100, 100};
        o->Rect().SetPosition(centre);
        h.image = o->AddBehaviour<Platform::Image>();
        h.view = o->AddBehaviour<OstrumEcs::EntityBehaviour>();
        h.view->entityName = "HexView";
        // Called by hand because the entity has to exist for the link to be added to it, while the
        // open build scope still holds back waking.
        h.view->Initialize();
        auto link = OstrumEcs::NewComponent<Brevane::EntityLinkComponent>();
        link->LinkedEntity = unit;
        h.view->Entity()->AddComponent(link);
        h.targeter = o->AddBehaviour<Brevane::UnitTargeter>();
        // The targeter finds its unit through the link on this view's entity, and the image is
        // what the pointer has to hit.
        h.targeter->entityLinkComponent = h.view;
        h.targeter->raycastable = h.image;
        h.targeter->SetInput(input);
        return h;
    }

    static EntityPtr MakeUnit(const char* name = "unit") {
        auto unit = Ecs::CreateEntity(std::string(name));
        auto health = OstrumEcs::NewComponent<Brevane::HealthComponent>();
        health->MaxHealth = 100;
        health->CurrentHealth = 100;
        unit->AddComponent(health);
        return unit;
    }

    // Injected input takes effect when frames are stepped, so a test steps at least one after each
    // injection before it looks at the result.
    static void Frames(int n) { Engine::StepFrames(n, kDt); }

    SceneObject* canvasObject = nullptr;
    Brevane::CircleInputController* input = nullptr;
};

} // namespace InputTest
