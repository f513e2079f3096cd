#pragma once
#include "buffs/catalogue/buff_owner_utils.h"

namespace Brevane {

// Stun and silence hold no counter: each buff puts itself into its owner's set of sources and
// takes itself out, so overlapping buffs end only with the last one. An owner without the set is
// left alone.
template <class SourcesComponent, class Node>
void ChangeControlSources(Node& node, bool isRevert) {
    auto* control = BuffOwnerUtils::StatOf<SourcesComponent>(BuffOwnerUtils::FirstUnitOf(node));
    if (!control) return;
    auto buff = node.EntityPtr();
    if (isRevert)
        control->Sources.Erase(buff->Id());
    else
        control->Sources.Insert(buff->Id(), buff);
}

} // namespace Brevane
