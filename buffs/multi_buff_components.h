#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "registry/component_ids.h"

namespace Brevane {

// A multi-buff (the master) applies the buffs at Buffs in list order; SubBuffs lists the children it
// created, in creation order, and is never pruned.
struct MultiBuffComponent : OstrumEcs::Component<MultiBuffComponent> {
    static constexpr int16_t TYPE_ID = 95;
    std::vector<OstrumEcs::EntityPtr> SubBuffs;
    std::vector<std::string> Buffs;

    // The children belong to the master they were made by: a clone starts without any.
    std::shared_ptr<OstrumEcs::IComponent> Clone() const override {
        auto copy = OstrumEcs::NewComponent<MultiBuffComponent>();
        copy->Buffs = Buffs;
        return copy;
    }
};
BOOST_DESCRIBE_STRUCT(MultiBuffComponent, (), (SubBuffs, Buffs))

// A child of a multi-buff; with EndMasterBuffOnEnd its end ends the master instead.
struct ChildBuffComponent : OstrumEcs::Component<ChildBuffComponent> {
    static constexpr int16_t TYPE_ID = 94;
    bool EndMasterBuffOnEnd = false;
};
BOOST_DESCRIBE_STRUCT(ChildBuffComponent, (), (EndMasterBuffOnEnd))

} // namespace Brevane
