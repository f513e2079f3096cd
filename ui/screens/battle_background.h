#pragma once
#include <memory>

#include "battle/battle_config.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "platform/widgets.h"
#include "ui/screens/enum_lookup_maps.h"

namespace Brevane {

// The picture behind the battle field: one per background kind.
class BattleBackground : public Platform::BehaviourOf<BattleBackground> {
public:
    Platform::Ref<Platform::Image> image;
    std::shared_ptr<const ScriptableObjects::BackgroundSpriteMap> sprites;

    void Set(Backgrounds background);
};

} // namespace Brevane
