/*
 * Checks how things move into and out of an owner's group and then into equipment slots, driven by
 * events sent to the thing itself. GiveTest sets up an owner with a unit group and covers
 * stacking, self marks and double membership. EquipTest builds on it, since a thing joins the
 * group before it is equipped. The outcome is read from components, from the registry, from the
 * event object that was sent and from captured error lines.
 */
#include <gtest/gtest.h>

#include "battle/self_component.h"
#include "items/equipment_components.h"
#include "items/group_components.h"
#include "items/item_events.h"
#include "items/ownership_components.h"
#include "platform/log.h"
#include "tests/skills/skills_fixture.h"

namespace SkillsTest {
namespace {

using namespace Brevane;
using OstrumEcs::Ecs;

class GiveTest : public SkillsFixture {
protected:
    EntityPtr owner;
    void SetUp() override {
        SkillsFixture::SetUp();
        owner = Ecs::CreateEntity(std::string("user"));
        owner->Add<UnitGroupComponent>();
    }
    std::shared_ptr<UnitGroupComponent> Group() const { return owner->GetShared<UnitGroupComponent>(); }
    // Makes a thing that can be given but belongs to nobody yet. Without a count it has no
    // CountComponent and so does not stack.
    static EntityPtr Thing(const char* path, std::optional<int64_t> count = std::nullopt) {
        auto thing = Ecs::CreateEntity(std::string(path));
        thing->ConfigPath = path;
        thing->Add<GiveableComponent>();
        if (count) thing->Add<CountComponent>()->Count = *count;
        return thing;
    }
    bool IsMember(const EntityPtr& thing) const {
        return OstrumEcs::EcsGroupController::GetGrouppedEntities(*Group()).Contains(thing->Id());
    }
};

TEST_F(GiveTest, CountedThingMergesIntoTheStackOfItsPath) {
    auto stack = Thing("items/gold", 10);
    // The first gold finds no stack to merge with, so the entity itself joins the group. The
    // second finds it by path, and 10 + 3 = 13 ends up on the first.
    stack->SendEvent(GiveEvent(Group(), owner));
    ASSERT_TRUE(IsMember(stack)) << "no member of its path: it becomes the stack";

    auto more = Thing("items/gold", 3);
    more->SendEvent(GiveEvent(Group(), owner));
    EXPECT_EQ(stack->Get<CountComponent>()->Count, 13);
    EXPECT_FALSE(more->IsRegistered()) << "the given entity is gone at once";

    // Taking the full count from its own group leaves an empty stack in it.
    stack->SendEvent(TakeEvent(Group()));
    EXPECT_EQ(stack->Get<CountComponent>()->Count, 0);
    EXPECT_TRUE(IsMember(stack));
    stack->SendEvent(ChangeCountEvent(-5));
    EXPECT_EQ(stack->Get<CountComponent>()->Count, -5) << "counts have no bounds";
}

TEST_F(GiveTest, MembersOfTheSelfOwnerAreSelfUntilTaken) {
    // The mark is put on the owner before the thing is given, and the thing takes it over on
    // joining.
    owner->Add<SelfComponent>();
    auto sword = Thing("items/sword");
    sword->SendEvent(GiveEvent(Group(), owner));
    EXPECT_TRUE(IsMember(sword));
    EXPECT_TRUE(sword->Has<SelfComponent>());

    sword->SendEvent(TakeEvent(Group()));
    EXPECT_FALSE(IsMember(sword));
    EXPECT_FALSE(sword->Has<SelfComponent>());
    EXPECT_TRUE(sword->IsRegistered()) << "a taken thing stays registered";
}

TEST_F(GiveTest, SecondMembershipOfAKindIsLoggedAndChangesNothing) {
    auto sword = Thing("items/sword");
    sword->SendEvent(GiveEvent(Group(), owner));
    auto other = Ecs::CreateEntity(std::string("other"));
    other->Add<UnitGroupComponent>();
    // The capture starts after the first, valid give, so the one error counted belongs to the
    // second.
    Platform::ScopedLogCapture log;
    sword->SendEvent(GiveEvent(other->GetShared<UnitGroupComponent>(), other));
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(IsMember(sword));
}

class EquipTest : public GiveTest {
protected:
    // Puts the EquippedComponent on directly instead of sending an EquipEvent, so a case can start
    // from any arrangement, even a number the doll does not offer.
    EntityPtr Member(const char* name, EquipmentSlotType type, std::optional<int32_t> equippedAt = std::nullopt) {
        auto thing = Thing(name);
        thing->Add<EquipableComponent>()->SlotType = type;
        thing->SendEvent(GiveEvent(Group(), owner));
        if (equippedAt) thing->AddComponent(std::make_shared<EquippedComponent>(type, *equippedAt, Group()));
        return thing;
    }
    // Returns a copy of the slot, or nothing for a thing that is not equipped, so both outcomes
    // can be compared.
    static std::optional<Slot> SlotOf(const EntityPtr& e) {
        const auto* equipped = e->Get<EquippedComponent>();
        return equipped ? std::optional<Slot>(equipped->Slot) : std::nullopt;
    }
};

TEST_F(EquipTest, SlotChoiceWithAndWithoutPaperDoll) {
    using T = EquipmentSlotType;
    struct Case {
        const char* What;
        std::optional<std::pair<T, int32_t>> Doll;
        std::vector<int32_t> Equipped; // slot numbers of things of the type already equipped, in order
        std::optional<int32_t> Requested;
        int32_t Expected;
        int ReplacedIndex; // which of the equipped things gives its slot up, -1 for none
    };
    // Without a doll, 0 and 2 being taken gives 1. On a full doll the first thing equipped gives
    // way, not the lowest number: of {1, 0} index 0 goes and number 1 is reused. A doll overrides
    // a free request, so 3 on a one-slot doll becomes 0, but a request for a taken number replaces
    // its holder even beyond the doll, as with 4.
    const std::vector<Case> cases = {
        {"lowest free number", std::nullopt, {0, 2}, std::nullopt, 1, -1},
        {"requested number taken", std::nullopt, {0, 2}, 2, 2, 1},
        {"requested number free", std::nullopt, {0}, 5, 5, -1},
        {"full doll replaces the first", std::pair{T::PERK, 2}, {1, 0}, std::nullopt, 1, 0},
        {"doll ignores a free request", std::pair{T::HEAD, 1}, {}, 3, 0, -1},
        {"doll takes its lowest free", std::pair{T::HEAD, 2}, {1}, 5, 0, -1},
        {"taken request beyond the doll", std::pair{T::HEAD, 1}, {0, 4}, 4, 4, 1},
    };
    for (const Case& c : cases) {
        // Each case needs an empty group and an owner without a doll, so the fixture is rebuilt by
        // hand inside the loop.
        SetUp();
        const T type = c.Doll ? c.Doll->first : T::SKILL;
        if (c.Doll) owner->Add<PaperDollComponent>()->SlotsCount[c.Doll->first] = c.Doll->second;
        std::vector<EntityPtr> equipped;
        for (int32_t n : c.Equipped) equipped.push_back(Member("old", type, n));
        // Holds the very number the new thing should get, but for WEAPON. Slots are told apart by
        // type and number together.
        Member("other-type", T::WEAPON, c.Expected); // another type never counts
        auto thing = Member("new", type);
        EquipEvent e(Group(), c.Requested);
        // Sent as a named event because the handler reports back through its IsSuccessful.
        thing->SendEvent(e);
        EXPECT_TRUE(e.IsSuccessful) << c.What;
        EXPECT_EQ(SlotOf(thing), (Slot{type, c.Expected})) << c.What;
        // Exactly the thing at ReplacedIndex may have lost its slot. With -1 no index matches, so
        // all must have kept theirs.
        for (size_t i = 0; i < equipped.size(); ++i)
            EXPECT_EQ(SlotOf(equipped[i]).has_value(), static_cast<int>(i) != c.ReplacedIndex) << c.What;
        TearDown();
    }
}

TEST_F(EquipTest, ConfiguredNumberServesWhenTheRequestNamesNone) {
    auto thing = Member("fixed", EquipmentSlotType::SKILL);
    // With neither a request nor this number the lowest free one, 0, would be chosen.
    thing->Get<EquipableComponent>()->SlotNumber = 3;
    EquipEvent e(Group(), std::nullopt);
    thing->SendEvent(e);
    EXPECT_EQ(SlotOf(thing), (Slot{EquipmentSlotType::SKILL, 3}));
    // A second equip without unequipping first is logged and keeps the slot.
    Platform::ScopedLogCapture log;
    // Number 1 is free, so the refusal comes from the thing being equipped already and not from a
    // conflict.
    EquipEvent again(Group(), 1);
    thing->SendEvent(again);
    EXPECT_FALSE(again.IsSuccessful);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_EQ(SlotOf(thing), (Slot{EquipmentSlotType::SKILL, 3}));

    thing->SendEvent(UnequipEvent());
    EXPECT_FALSE(SlotOf(thing));
    thing->SendEvent(UnequipEvent()); // not equipped: nothing changes
    EXPECT_FALSE(SlotOf(thing));
}

} // namespace
} // namespace SkillsTest
