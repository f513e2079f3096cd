#include <gtest/gtest.h>

#include "buffs/buff_components.h"
#include "buffs/buffs_utils.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using Brevane::BuffComponent;
using Brevane::BuffGroupComponent;
using Brevane::BuffsUtils;

class BuffListingsTest : public SkillsFixture {
protected:
    EntityPtr owner;
    void SetUp() override {
        SkillsFixture::SetUp();
        owner = OstrumEcs::Ecs::CreateEntity(std::string("owner"));
        owner->Add<BuffGroupComponent>();
    }
    // A buff of the owner's group with its priority and affection markers.
    EntityPtr Buff(int32_t priority, bool income, bool outcome, const char* name = "buff") {
        auto buff = OstrumEcs::Ecs::CreateEntity(std::string(name));
        auto c = OstrumEcs::NewComponent<BuffComponent>();
        c->Priority = priority;
        buff->AddComponent(c);
        if (income) buff->Add<Brevane::IncomeAffectionBuffComponent>();
        if (outcome) buff->Add<Brevane::OutcomeAffectionBuffComponent>();
        buff->AddComponent(owner->Get<BuffGroupComponent>()->CloneAsChildOf());
        return buff;
    }
    static std::vector<uint64_t> Ids(const std::vector<EntityPtr>& list) {
        std::vector<uint64_t> ids;
        for (const auto& e : list) ids.push_back(e->Id());
        return ids;
    }
};

TEST_F(BuffListingsTest, GroupMembersAreTheOwnerAndItsBuffsInGroupOrder) {
    auto a = Buff(0, false, false);
    auto b = Buff(0, false, false);
    // A member of the group that is no buff: listed as a member, never as a buff.
    auto other = OstrumEcs::Ecs::CreateEntity(std::string("other"));
    other->AddComponent(owner->Get<BuffGroupComponent>()->CloneAsChildOf());

    EXPECT_EQ(Ids(BuffsUtils::GetBuffGroupEntities(owner).Values()),
              (std::vector<uint64_t>{owner->Id(), a->Id(), b->Id(), other->Id()}));
    EXPECT_EQ(Ids(BuffsUtils::GetBuffs(owner)), (std::vector<uint64_t>{a->Id(), b->Id()}));
    // The set is the group's own: a later buff shows up in it.
    const auto& live = BuffsUtils::GetBuffGroupEntities(owner);
    auto c = Buff(0, false, false);
    EXPECT_TRUE(live.Contains(c->Id()));
}

TEST_F(BuffListingsTest, OwnerWithoutBuffGroupOrNoneListsNothing) {
    auto bare = OstrumEcs::Ecs::CreateEntity(std::string("bare"));
    EXPECT_TRUE(BuffsUtils::GetBuffGroupEntities(bare).Empty());
    EXPECT_TRUE(BuffsUtils::GetBuffGroupEntities(nullptr).Empty());
    EXPECT_TRUE(BuffsUtils::GetBuffs(nullptr).empty());
    EXPECT_TRUE(BuffsUtils::GetAffectionBuffs(bare, true).empty());
}

TEST_F(BuffListingsTest, AffectionBuffsByPriorityEqualOnesInGroupOrder) {
    auto first5 = Buff(5, true, false);
    auto minus1 = Buff(-1, true, false);
    auto second5 = Buff(5, true, true);
    auto neither = Buff(0, false, false);
    auto outOnly = Buff(2, false, true);

    EXPECT_EQ(Ids(BuffsUtils::GetAffectionBuffs(owner, true)),
              (std::vector<uint64_t>{minus1->Id(), first5->Id(), second5->Id()}));
    // A buff with both markers is in both lists; one with neither in none.
    EXPECT_EQ(Ids(BuffsUtils::GetAffectionBuffs(owner, false)), (std::vector<uint64_t>{outOnly->Id(), second5->Id()}));
    (void)neither;
}

} // namespace
} // namespace SkillsTest
