#pragma once
#include "ecs/component.h"
#include "ecs/node.h"

namespace OstrumEcs {

// The only component of the global stub entity "Stub", which receives events that have no natural
// receiver; global handlers bind to its node.
class EntityStubComponent : public NoCloneComponent<EntityStubComponent> {
public:
    static constexpr int16_t TYPE_ID = 0;
};

class EntityStubNode : public NodeOf<EntityStubNode, 0, EntityStubComponent> {
public:
    static constexpr std::string_view NAME = "EntityStubNode";
};

} // namespace OstrumEcs
