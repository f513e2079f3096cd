/*
 * Binds node and mana events to the handlers that update skill buttons. Cooldown and cast each use
 * a pair: the node's arrival turns the look on and its removal turns it off. The icon is set on
 * arrival alone, and mana is worked out again at each change. The class holds no data of its own,
 * so the handlers depend on the components and not on what an earlier call did.
 */
#pragma once
#include "battle/battle_events.h"
#include "ecs/system.h"
#include "registry/nodes/ui_battle.h"

namespace Brevane {

// Drives every skill button attached to a skill from that skill's state: icon, cooldown, cast and
// whether its unit has the mana for it.
class BattleUISkillSystem : public OstrumEcs::EcsSystem {
public:
    using SkillWithUINode = Nodes::BattleUISkillSystem_SkillWithUINode;
    using CooldowningSkillWithUINode = Nodes::BattleUISkillSystem_CooldowningSkillWithUINode;
    using CastingSkillWithUINode = Nodes::BattleUISkillSystem_CastingSkillWithUINode;
    using SpriteStorageNode = Nodes::BattleUISkillSystem_SpriteStorageNode;
    using ManaUnitNode = Nodes::BattleUISkillSystem_ManaUnitNode;
    using AttachedSkillUINode = Nodes::BattleUISkillSystem_AttachedSkillUINode;

    void InitializeSkillUI(OstrumEcs::NodeAddedEvent& e, SkillWithUINode& skill);
    void StartCooldownUI(OstrumEcs::NodeAddedEvent& e, CooldowningSkillWithUINode& skill);
    void EndCooldownUI(OstrumEcs::NodeRemoveEvent& e, CooldowningSkillWithUINode& skill);
    void ShowCast(OstrumEcs::NodeAddedEvent& e, CastingSkillWithUINode& skill);
    void ShowCast(OstrumEcs::NodeRemoveEvent& e, CastingSkillWithUINode& skill);
    void UpdateMana(ManaChangeEvent& e, ManaUnitNode& unit);
    // Triggered by the button's node rather than the skill's, so it covers a skill that was
    // already cooling down or being cast when the button joined.
    void InitAppearedUI(OstrumEcs::NodeAddedEvent& e, AttachedSkillUINode& button);

    static void Bind(OstrumEcs::Binder<BattleUISkillSystem>& b) {
        using OstrumEcs::NodeAddedEvent;
        using OstrumEcs::NodeRemoveEvent;
        using S = BattleUISkillSystem;
        b.On<&S::InitializeSkillUI>(0);
        b.On<&S::StartCooldownUI>(0);
        b.On<&S::EndCooldownUI>(0);
        // ShowCast is overloaded, so the event and node types are spelled out to pick one. The
        // other handlers have unique names and need only their address.
        b.On<NodeAddedEvent, CastingSkillWithUINode, &S::ShowCast>(0);
        b.On<NodeRemoveEvent, CastingSkillWithUINode, &S::ShowCast>(0);
        b.On<&S::UpdateMana>(10);
        b.On<&S::InitAppearedUI>(0);
    }
};

} // namespace Brevane
