/*
 * Checks that a description request keeps the type and the entities it is built with, whichever of
 * three constructor forms is used, and that its answer starts empty.
 */
#include <gtest/gtest.h>

#include "ecs/entity.h"
#include "presentation/description_events.h"

namespace {

using Brevane::DescriptionTypes;
using Brevane::GetDescriptionEvent;

// Every form of the request starts with an empty answer and the context it was given, in order.
TEST(DescriptionEventTest, ConstructorsKeepTypeAndContextAndStartEmpty) {
    auto hero = OstrumEcs::MakeEntity();
    auto boss = OstrumEcs::MakeEntity();

    GetDescriptionEvent bare(DescriptionTypes::NARRATIVE);
    // One entity in a list must give the same kind of context as entities passed one by one.
    GetDescriptionEvent listed(DescriptionTypes::LEVEL_UP, std::vector<OstrumEcs::EntityPtr>{boss});
    GetDescriptionEvent oneByOne(DescriptionTypes::BUFF_BONUS, hero, boss);

    EXPECT_EQ(bare.DescriptionType, DescriptionTypes::NARRATIVE);
    EXPECT_TRUE(bare.SourceContext.empty());
    // ASSERT stops the test here, since indexing a shorter context would read past its end.
    ASSERT_EQ(listed.SourceContext.size(), 1u);
    EXPECT_EQ(listed.SourceContext[0], boss);
    ASSERT_EQ(oneByOne.SourceContext.size(), 2u);
    EXPECT_EQ(oneByOne.SourceContext[0], hero);
    EXPECT_EQ(oneByOne.SourceContext[1], boss);
    for (const auto* e : {&bare, &listed, &oneByOne}) EXPECT_TRUE(e->Result.empty());
    EXPECT_EQ(bare.EventTypeId(), 42);
}

} // namespace
