#pragma once
#include <vector>

#include "ecs/system.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"
#include "registry/nodes/ui_text.h"
#include "ui/text/custom_description_util.h"

namespace Brevane {

// The generic answers to description requests: a builder named by the entry's logic key first,
// the stat buffs, machine items and equipment by their kind, the plain translation key last.
class DescriptionSystem : public OstrumEcs::EcsSystem {
public:
    using DescriptionNode = Nodes::DescriptionSystem_DescriptionNode;
    using HealthStatBuffDescriptionNode = Nodes::DescriptionSystem_HealthStatBuffDescriptionNode;
    using HeroPowerDescriptionNode = Nodes::DescriptionSystem_HeroPowerDescriptionNode;
    using PartyDamageDescriptionNode = Nodes::DescriptionSystem_PartyDamageDescriptionNode;
    using EquipmentNode = Nodes::DescriptionSystem_EquipmentNode;
    using MachineItemNode = Nodes::DescriptionSystem_MachineItemNode;

    void GetCustomDescription(GetDescriptionEvent& e, DescriptionNode& node);
    void GetDescription(GetDescriptionEvent& e, HealthStatBuffDescriptionNode& node);
    void GetDescription(GetDescriptionEvent& e, HeroPowerDescriptionNode& node);
    void GetDescription(GetDescriptionEvent& e, MachineItemNode& node);
    void GetDescription(GetDescriptionEvent& e, PartyDamageDescriptionNode& node);
    void GetDescription(GetDescriptionEvent& e, EquipmentNode& node);
    void GetSimpleDescription(GetDescriptionEvent& e, DescriptionNode& node);
    // Answers nothing: a place to stop at when following a request.
    void DescriptionDebug(GetDescriptionEvent& e, DescriptionNode& node);

    static DescriptionLines GetCustomDescriptionLogic(const std::vector<OstrumEcs::EntityPtr>& sourceContext,
                                                      const DescriptionData& descriptionData,
                                                      const OstrumEcs::EntityPtr& entity,
                                                      DescriptionTypes descriptionType);
    static bool IsCustomDescriptionLogic(const DescriptionData& descriptionData) {
        return descriptionData.LogicKey.has_value();
    }
    // The receiver on the left when the request says so, else on the right.
    static void GetComparisonOrder(const GetComparingDescriptionEvent& e, const OstrumEcs::EntityPtr& sender,
                                   OstrumEcs::EntityPtr& leftOperand, OstrumEcs::EntityPtr& rightOperand);

    static void Bind(OstrumEcs::Binder<DescriptionSystem>& b) {
        using S = DescriptionSystem;
        using E = GetDescriptionEvent;
        b.On<E, DescriptionNode, &S::GetCustomDescription>(-100);
        b.On<E, HealthStatBuffDescriptionNode, &S::GetDescription>(0);
        b.On<E, HeroPowerDescriptionNode, &S::GetDescription>(0);
        b.On<E, MachineItemNode, &S::GetDescription>(0);
        b.On<E, PartyDamageDescriptionNode, &S::GetDescription>(0);
        b.On<E, EquipmentNode, &S::GetDescription>(0);
        b.On<E, DescriptionNode, &S::GetSimpleDescription>(100);
        b.On<E, DescriptionNode, &S::DescriptionDebug>(1000);
    }
};

} // namespace Brevane
