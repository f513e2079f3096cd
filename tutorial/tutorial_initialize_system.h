#pragma once
#include "ecs/node.h"
#include "ecs/system.h"
#include "registry/nodes/tutorial.h"

namespace Brevane::Tutorial {

// Lays a scripted battle's script on while its tutorial object stands in the scene: the object's
// controller node arriving switches the battle's four systems on and starts it from INITIALIZE, the
// node leaving switches them off. A tutorial battle whose objects carry no controller runs no script.
class TutorialInitializeSystem : public OstrumEcs::EcsSystem {
public:
    using FirstNode = Nodes::PriestFirstTutorialInputRestrictionSystem_PriestFirstTutorialControllerNode;
    using SecondNode = Nodes::PriestSecondTutorialInputRestrictionSystem_PriestSecondTutorialControllerNode;
    using ThirdNode = Nodes::PriestThirdTutorialInputRestrictionSystem_PriestThirdTutorialControllerNode;
    using FourthNode = Nodes::PriestFourthTutorialInputRestrictionSystem_PriestFourthTutorialControllerNode;

    void StartPriestFirstTutorial(OstrumEcs::NodeAddedEvent& e, FirstNode& node);
    void EndPriestFirstTutorial(OstrumEcs::NodeRemoveEvent& e, FirstNode& node);
    void StartPriestSecondTutorial(OstrumEcs::NodeAddedEvent& e, SecondNode& node);
    void EndPriestSecondTutorial(OstrumEcs::NodeRemoveEvent& e, SecondNode& node);
    void StartPriestThirdTutorial(OstrumEcs::NodeAddedEvent& e, ThirdNode& node);
    void EndPriestThirdTutorial(OstrumEcs::NodeRemoveEvent& e, ThirdNode& node);
    void StartPriestFourthTutorial(OstrumEcs::NodeAddedEvent& e, FourthNode& node);
    void EndPriestFourthTutorial(OstrumEcs::NodeRemoveEvent& e, FourthNode& node);

    static void Bind(OstrumEcs::Binder<TutorialInitializeSystem>& b) {
        using S = TutorialInitializeSystem;
        b.On<&S::StartPriestFirstTutorial>(0);
        b.On<&S::EndPriestFirstTutorial>(0);
        b.On<&S::StartPriestSecondTutorial>(0);
        b.On<&S::EndPriestSecondTutorial>(0);
        b.On<&S::StartPriestThirdTutorial>(0);
        b.On<&S::EndPriestThirdTutorial>(0);
        b.On<&S::StartPriestFourthTutorial>(0);
        b.On<&S::EndPriestFourthTutorial>(0);
    }
};

} // namespace Brevane::Tutorial
