#pragma once
// What a description request ends with when no kind-specific answer takes it: the plain key of
// the entity's own entry for the kind, or nothing when it has none.
#include <gtest/gtest.h>

#include "ecs/entity.h"
#include "presentation/description_components.h"
#include "presentation/description_events.h"

namespace TestSupport {

inline void ExpectPlainDescriptionOrNone(const OstrumEcs::EntityPtr& entity, const Brevane::GetDescriptionEvent& e) {
    const auto* own = entity->Get<Brevane::DescriptionComponent>();
    const auto entry = own ? own->Descriptions.find(e.DescriptionType) : decltype(own->Descriptions.end()){};
    if (!own || entry == own->Descriptions.end()) {
        EXPECT_TRUE(e.Result.empty());
        EXPECT_FALSE(e.IsCanceled);
        return;
    }
    ASSERT_EQ(e.Result.size(), 1u);
    EXPECT_EQ(e.Result[0].TranslationKey, entry->second.TranslationKey);
    EXPECT_FALSE(e.Result[0].Parameters.has_value());
    EXPECT_TRUE(e.IsCanceled);
}

} // namespace TestSupport
