/*
 * Writes the chain of causes into a child effect; the overload taking only entities looks up the
 * parent's chain and leaves the work to the other.
 */
#include "battle/source_utils.h"

#include <string>

#include "ecs/errors.h"

namespace Brevane {

void SourceUtils::SetSourceToChild(const OstrumEcs::EntityPtr& parent, const OstrumEcs::EntityPtr& child) {
    SetSourceToChild(parent ? parent->Get<SourceComponent>() : nullptr, parent, child);
}

void SourceUtils::SetSourceToChild(const SourceComponent* parentSource, const OstrumEcs::EntityPtr& parent,
                                   const OstrumEcs::EntityPtr& child) {
    SourceComponent* childSource = child ? child->Get<SourceComponent>() : nullptr;
    if (!childSource)
        throw OstrumEcs::EcsError("SetSourceToChild: the child " + (child ? child->ToString() : std::string("(none)")) +
                                  " holds no SourceComponent");
    // Built apart from the child, so the result holds even if parentSource is the child's own
    // component. Without a parent chain the child gets [parent].
    std::vector<OstrumEcs::EntityPtr> chain;
    if (parentSource) chain = parentSource->Sources;
    chain.push_back(parent);
    childSource->Sources = std::move(chain);
}

} // namespace Brevane
