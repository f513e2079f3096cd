#pragma once
#include <cstdint>
#include <string>

#include "ecs/engine/abstract_container.h"
#include "platform/animation.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/signal.h"
#include "ui/rewards/reward_ui.h"
#include "ui/text/text_state_view.h"

namespace Brevane::UI {

// One card of a block's queue: a reward card that can crumble into experience or take a label
// ("new", "equipped", "in the bag") over itself. Its clips say when they end.
class DisintegrationElement : public Platform::BehaviourOf<DisintegrationElement, RewardUI> {
public:
    static constexpr const char* DISINTEGRATE = "Disintegrate";
    static constexpr const char* EQUIP = "Equip";
    static constexpr const char* EQUIP_INSTANTLY = "EquipInstantly";
    static constexpr const char* EQUIPPED = "disintegration.equipped";
    static constexpr const char* IN_BAG = "disintegration.in-bag";
    static constexpr const char* NEW = "disintegration.new";
    // The clips' events: the crumbling's end and the label's arrival.
    static constexpr const char* END_ANIM = "EndAnim";
    static constexpr const char* END_TOP_LABEL_ANIM = "EndTopLabelAnim";

    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<MultiLanguage::TextState> topLabel;
    Platform::Ref<Platform::SceneObject> rect;

    Platform::Signal<> OnDisintegrationAnimEnd;
    Platform::Signal<> OnTopLabelAnimEnd;

    void SetTopLabel(const std::string& key);
    void Play(const char* trigger);
    void OnAnimationEvent(std::string_view name) override;
};

// The cards of one block, keyed by their place in the block's queue. A key per element, however
// many: a block of any size keeps every card.
class DisintegrationElementContainer
    : public Platform::BehaviourOf<DisintegrationElementContainer,
                                   Pellwick::AbstractContainer<uint32_t, DisintegrationElement>> {
public:
    // Cards per row and the distance between card centres.
    int perRow = 6;
    Platform::Vector2 spacing{130, 140};

    // Raised when a card's clip ends, so the block can hand over the next element.
    Platform::Signal<> OnAnimEnd;

    // Puts the shown cards in rows, in sibling order.
    void Arrange();
};

} // namespace Brevane::UI
