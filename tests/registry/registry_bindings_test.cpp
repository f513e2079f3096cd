#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "binding_check.h"
#include "ecs/ecs.h"
#include "registry/every_system_listed.h"
#include "registry/filler.h"
#include "registry/nodes/ai.h"
#include "registry/nodes/battle.h"
#include "registry/nodes/buffs.h"
#include "registry/nodes/skills.h"
#include "registry/nodes/ui_battle.h"
#include "registry/system_binding.h"
#include "registry/systems.h"
#include "ecs/stub.h"
#include "golden.h"

namespace {

using Brevane::EcsCodeGeneratedFiller;
using OstrumEcs::Binder;
using OstrumEcs::Ecs;
using OstrumEcs::EntityStubNode;
using OstrumEcs::NodeAddedEvent;
using OstrumEcs::NodeRemoveEvent;
using RegistryGolden::CheckBindings;
using RegistryGolden::Completeness;
namespace Nodes = Brevane::Nodes;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Stand-ins for game events, with the ids of the real ones, so that test systems can bind real rows
// before the game's event classes exist. A binding carries only the event id.
struct FilterTargetsStandIn : OstrumEcs::EventOf<FilterTargetsStandIn> {
    // The id ties this type to the golden rows of event 2, whose handler list is read back by the
    // same number below.
    static constexpr int16_t TYPE_ID = 2;
};
struct CountedDownStandIn : OstrumEcs::EventOf<CountedDownStandIn> {
    static constexpr int16_t TYPE_ID = 6;
};
struct ActivateUnitStageStandIn : OstrumEcs::EventOf<ActivateUnitStageStandIn> {
    static constexpr int16_t TYPE_ID = 104;
};
struct OverhealStandIn : OstrumEcs::EventOf<OverhealStandIn> {
    static constexpr int16_t TYPE_ID = 116;
};

// Test systems named as game systems, each binding some of that system's golden rows.
class LoggingSystem : public OstrumEcs::EcsSystem {
protected:
    static void Note(const std::string& what) { Log().push_back(what); }
};

class AISystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "AISystem";
    void Activate() override { Note("activate AISystem"); }
    // Logs because the dispatch test really sends this event. The two handlers below it are empty:
    // for them only the binding is examined.
    void EndAI(CountedDownStandIn&, EntityStubNode&) { Note("AISystem.EndAI"); }
    void StartStageAI(ActivateUnitStageStandIn&, Nodes::AISystem_AINode&) {}
    void StopBossAI(NodeRemoveEvent&, Nodes::AISystem_AINode&) {}
    static void Bind(Binder<AISystemStandIn>& b) {
        // Without an argument the binding gets priority 0, as the golden row asks. The two AINode
        // handlers need their 5 spelled out, or the check would report a wrong priority.
        b.On<&AISystemStandIn::EndAI>();
        b.On<&AISystemStandIn::StartStageAI>(5);
        b.On<&AISystemStandIn::StopBossAI>(5);
    }
};

// One method name bound for two node types.
class AITargetSystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "AITargetSystem";
    void Activate() override { Note("activate AITargetSystem"); }
    void FilterTargets(FilterTargetsStandIn&, Nodes::AITargetSystem_RandomTargetAIFilterNode&) {}
    void FilterTargets(FilterTargetsStandIn&, Nodes::AITargetSystem_EmptyHexTargetAIFilterNode&) {}
    static void Bind(Binder<AITargetSystemStandIn>& b) {
        // &FilterTargets alone is ambiguous between the two overloads, so event and node types are
        // given explicitly to pick one. The order of the two lines is kept in the handler list:
        // node 18 first, then node 19.
        b.On<FilterTargetsStandIn, Nodes::AITargetSystem_RandomTargetAIFilterNode, &AITargetSystemStandIn::FilterTargets>();
        b.On<FilterTargetsStandIn, Nodes::AITargetSystem_EmptyHexTargetAIFilterNode, &AITargetSystemStandIn::FilterTargets>();
    }
};

class BattleInitialBuffsSystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "BattleInitialBuffsSystem";
    void Activate() override { Note("activate BattleInitialBuffsSystem"); }
    void ApplyBuffs(CountedDownStandIn&, EntityStubNode&) { Note("BattleInitialBuffsSystem.ApplyBuffs"); }
    void ApplySkills(CountedDownStandIn&, EntityStubNode&) { Note("BattleInitialBuffsSystem.ApplySkills"); }
    void ApplyBuff(NodeAddedEvent&, Nodes::BattleInitialBuffsSystem_InitialBuffsNode&) {}
    static void Bind(Binder<BattleInitialBuffsSystemStandIn>& b) {
        // Both handlers take the same event and node with equal priority, so the order of these
        // lines decides which runs first. SwappedBattleInitialBuffsSystem shows the fault that
        // reversing them causes.
        b.On<&BattleInitialBuffsSystemStandIn::ApplyBuffs>();
        b.On<&BattleInitialBuffsSystemStandIn::ApplySkills>();
        b.On<&BattleInitialBuffsSystemStandIn::ApplyBuff>();
    }
};

class MusicSystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "MusicSystem";
    void Activate() override { Note("activate MusicSystem"); }
    void PlayBattleTheme(CountedDownStandIn&, EntityStubNode&) { Note("MusicSystem.PlayBattleTheme"); }
    void ChangeClip(NodeAddedEvent&, Nodes::MusicSystem_ActiveMusicClipNode&) {}
    static void Bind(Binder<MusicSystemStandIn>& b) {
        // Has the same event, node type and priority as handlers of AISystemStandIn and
        // BattleInitialBuffsSystemStandIn, which makes it part of the tie that the dispatch test
        // resolves.
        b.On<&MusicSystemStandIn::PlayBattleTheme>();
        b.On<&MusicSystemStandIn::ChangeClip>();
    }
};

// Registered switched off.
class BossBerserkSystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "BossBerserkSystem";
    void Activate() override { Note("activate BossBerserkSystem"); }
    void UpdateBerserk(OverhealStandIn&, Nodes::HealthSystem_HealthNode&) {}
    // The handler is bound although the system starts inactive: bindings do not depend on the
    // initial flag.
    static void Bind(Binder<BossBerserkSystemStandIn>& b) { b.On<&BossBerserkSystemStandIn::UpdateBerserk>(); }
};

// A registered system without handlers: no Bind.
class RewardSystemStandIn : public LoggingSystem {
public:
    static constexpr std::string_view NAME = "RewardSystem";
    void Activate() override { Note("activate RewardSystem"); }
};

// Listed in neither registration nor declaration order on purpose.
using StandIns = OstrumEcs::TypeList<MusicSystemStandIn, BattleInitialBuffsSystemStandIn, RewardSystemStandIn,
                                     BossBerserkSystemStandIn, AITargetSystemStandIn, AISystemStandIn>;

// Faulty bindings the check must report.
class WrongPriorityMusicSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "MusicSystem";
    void PlayBattleTheme(CountedDownStandIn&, EntityStubNode&) {}
    // The one difference from the golden row is the priority: 1 here, 0 there.
    static void Bind(Binder<WrongPriorityMusicSystem>& b) { b.On<&WrongPriorityMusicSystem::PlayBattleTheme>(1); }
};
class SwappedBattleInitialBuffsSystem : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "BattleInitialBuffsSystem";
    void ApplyBuffs(CountedDownStandIn&, EntityStubNode&) {}
    void ApplySkills(CountedDownStandIn&, EntityStubNode&) {}
    static void Bind(Binder<SwappedBattleInitialBuffsSystem>& b) {
        // Both rows are right on their own; only their relative order is reversed.
        b.On<&SwappedBattleInitialBuffsSystem::ApplySkills>();
        b.On<&SwappedBattleInitialBuffsSystem::ApplyBuffs>();
    }
};
class UnknownMethodAISystem : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "AISystem";
    // The event and node match a real row of AISystem, but no golden row carries this method name.
    void EndEverything(CountedDownStandIn&, EntityStubNode&) {}
    static void Bind(Binder<UnknownMethodAISystem>& b) { b.On<&UnknownMethodAISystem::EndEverything>(); }
};
class WrongNodeAISystem : public OstrumEcs::EcsSystem {
public:
    static constexpr std::string_view NAME = "AISystem";
    // The method name is right, but the node is AISystem_AINode (type 4) where the golden row has
    // the stub node (type 0).
    void EndAI(CountedDownStandIn&, Nodes::AISystem_AINode&) {}
    static void Bind(Binder<WrongNodeAISystem>& b) { b.On<&WrongNodeAISystem::EndAI>(); }
};

// Gives each test an empty ECS and the golden tables. The reset in TearDown keeps registered
// systems from leaking into later tests of the same binary.
class RegistryBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ecs::Reset();
        Log().clear();
        // A table that cannot be read fails SetUp fatally, so the test body does not run with a
        // null golden_.
        ASSERT_NO_THROW(golden_ = &RegistryGolden::Load());
    }
    void TearDown() override { Ecs::Reset(); }

    // The start-up order of the ECS initializer, for a given list of systems.
    template <class List>
    void InitWith() {
        EcsCodeGeneratedFiller::FillEcsData();
        Brevane::Registry::SystemList<List>::Register();
        Brevane::Registry::SystemList<List>::FillEventsIds();
        // Sorting orders the handlers already in the lists, so it has to come after FillEventsIds.
        // A binding made later would miss it.
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
    }

    template <class List>
    std::vector<std::string> FaultsWith() {
        // SetUp resets only once per test, while one test calls this four times. Without a reset
        // here the systems of the previous list would still be registered and add their own
        // faults.
        Ecs::Reset();
        InitWith<List>();
        // These lists hold a single system with a few bindings. Complete would bury the fault
        // under test among reports of absent rows.
        return CheckBindings(*golden_, Completeness::RegisteredOnly);
    }

    // Searches for a part of the message, so tests can pin the telling words without repeating
    // whole sentences.
    static bool Mentions(const std::vector<std::string>& faults, const std::string& text) {
        for (const auto& f : faults)
            if (f.find(text) != std::string::npos) return true;
        return false;
    }

    // Not owned: it points to the static tables inside Load(), which outlive every test.
    const RegistryGolden::Tables* golden_ = nullptr;
};

// Puts one fault on each line, for use in failure messages.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The systems that exist in code: registered with their golden initial flags, and every binding
// they make is its golden row, in golden relative order.
TEST_F(RegistryBindingsTest, ExistingSystemsBindTheirGoldenRows) {
    EcsCodeGeneratedFiller::FillEcsData();
    // Compares the number of systems actually registered with the number the filler claims, so a
    // skipped system shows up before the bindings are examined.
    EXPECT_EQ(EcsCodeGeneratedFiller::RegisterExistingSystems().size(), EcsCodeGeneratedFiller::ExistingSystemsCount());
    EcsCodeGeneratedFiller::FillEventsIds();
    Ecs::SortEventHandlers();
    Ecs::InitStubEntity();

    EXPECT_EQ(Ecs::SystemsCount(), EcsCodeGeneratedFiller::ExistingSystemsCount());
    OstrumEcs::ForEachType<Brevane::Registry::ExistingSystems>([]<class T>() {
        OstrumEcs::EcsSystem* system = Ecs::FindSystem(OstrumEcs::SystemKeyOf<T>());
        // A fatal failure returns from the lambda only. One missing system therefore does not hide
        // the results of the types after it.
        ASSERT_NE(system, nullptr) << OstrumEcs::SystemNameOf<T>();
        const int index = Brevane::Registry::RegistrationIndexOf(OstrumEcs::SystemNameOf<T>());
        // The flag is compared with the registry's own table here; the golden file is used for
        // flags in EveryGoldenSystemAndBindingIsRegistered.
        EXPECT_EQ(system->IsActive(), Brevane::Registry::SYSTEM_REGISTRATION_ORDER[index].InitiallyOn)
            << OstrumEcs::SystemNameOf<T>();
    });
    const auto faults = CheckBindings(*golden_, Completeness::RegisteredOnly);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST_F(RegistryBindingsTest, StandInSystemsPassTheCheck) {
    InitWith<StandIns>();
    const auto faults = CheckBindings(*golden_, Completeness::RegisteredOnly);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
    EXPECT_EQ(Ecs::BindingsCount(), 11u);

    // Method names come from the handlers, also for one name bound to two nodes.
    const auto& filter = Ecs::EventHandlers(2);
    ASSERT_EQ(filter.size(), 2u);
    EXPECT_EQ(filter[0].MethodName, "FilterTargets");
    EXPECT_EQ(filter[0].NodeTypeId, 18);
    EXPECT_EQ(filter[1].NodeTypeId, 19);
    // StopBossAI takes NodeRemoveEvent with the AI node, type 4, so it must land in the removal
    // list of that node with its priority 5 and leave the added list empty.
    ASSERT_EQ(Ecs::NodeRemoveHandlers(4).size(), 1u);
    EXPECT_EQ(Ecs::NodeRemoveHandlers(4)[0].Priority, 5);
    EXPECT_TRUE(Ecs::NodeAddedHandlers(4).empty());

    // Completeness is not reached: the check in that mode reports the missing rows.
    const auto strict = CheckBindings(*golden_, Completeness::Complete);
    // The four are EndAI, ApplyBuffs, ApplySkills and PlayBattleTheme. The same set of bindings
    // passed above, so the mode alone turns absent rows into faults.
    EXPECT_TRUE(Mentions(strict, "event 6 BattleCountedDownEvent: 4 bindings, golden 15")) << Joined(strict);
    EXPECT_TRUE(Mentions(strict, "added of node 5 AISystem.ActiveBossNode: 0 bindings, golden 3")) << Joined(strict);
}

// Registration follows the registration order whatever the list order, with the golden flags.
TEST_F(RegistryBindingsTest, SystemsRegisterInRegistrationOrderWithTheirInitialFlags) {
    EcsCodeGeneratedFiller::FillEcsData();
    Brevane::Registry::SystemList<StandIns>::Register();
    // Five lines for six systems: BossBerserkSystem is registered switched off and is not
    // activated. The log starts empty because SetUp cleared it.
    EXPECT_EQ(Log(), (std::vector<std::string>{"activate AISystem", "activate RewardSystem", "activate MusicSystem",
                                               "activate AITargetSystem", "activate BattleInitialBuffsSystem"}));
    EXPECT_FALSE(Ecs::GetSystem<BossBerserkSystemStandIn>().IsActive());
    EXPECT_TRUE(Ecs::GetSystem<RewardSystemStandIn>().IsActive());
    EXPECT_EQ(Ecs::SystemsCount(), 6u);

    // Only systems with handlers are bound, in declaration order.
    std::vector<std::string_view> bound;
    // RewardSystem is absent because it has no Bind, while BossBerserkSystem is present although
    // it is inactive. MusicSystem now comes last, though it was activated before AITargetSystem.
    for (const auto& entry : Brevane::Registry::SystemList<StandIns>::BindEntries()) bound.push_back(entry.Name);
    EXPECT_EQ(bound, (std::vector<std::string_view>{"AISystem", "AITargetSystem", "BossBerserkSystem",
                                                    "BattleInitialBuffsSystem", "MusicSystem"}));
}

// Equal priorities run in system declaration order, though MusicSystem registers before
// BattleInitialBuffsSystem and is listed first.
TEST_F(RegistryBindingsTest, DispatchFollowsDeclarationOrderOnTies) {
    InitWith<StandIns>();
    // Start-up has already logged the activations, which would otherwise stand before the handler
    // calls.
    Log().clear();
    CountedDownStandIn event;
    // The stub entity is the target because the logging handlers take EntityStubNode. It is set up
    // by InitStubEntity, the last step of InitWith.
    Ecs::STUB()->SendEvent(event);
    // All four have priority 0. Between systems the declaration order decides, and within
    // BattleInitialBuffsSystem the order of its Bind lines puts ApplyBuffs before ApplySkills.
    EXPECT_EQ(Log(), (std::vector<std::string>{"AISystem.EndAI", "BattleInitialBuffsSystem.ApplyBuffs",
                                               "BattleInitialBuffsSystem.ApplySkills", "MusicSystem.PlayBattleTheme"}));
}

// Each case registers one system that departs from its golden rows in a single way, and the check
// must answer with a single, specific fault.
TEST_F(RegistryBindingsTest, CheckReportsBindingsThatDifferFromTheirRows) {
    struct Case {
        std::string name;
        std::vector<std::string> faults;
        std::string expected;
    };
    // The braces are evaluated in order, so each FaultsWith starts and finishes its own ECS run
    // before the next begins. The faults are plain strings and outlive the resets in between.
    const Case cases[] = {
        {"priority", FaultsWith<OstrumEcs::TypeList<WrongPriorityMusicSystem>>(), "has priority 1, the golden row 0"},
        {"order", FaultsWith<OstrumEcs::TypeList<SwappedBattleInitialBuffsSystem>>(), "its own golden position is 2"},
        {"method", FaultsWith<OstrumEcs::TypeList<UnknownMethodAISystem>>(), "AISystem.EndEverything (node 0"},
        {"node", FaultsWith<OstrumEcs::TypeList<WrongNodeAISystem>>(), "AISystem.EndAI (node 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly one: a second message would mean that the same deviation is reported twice or
        // that a correct part is taken for a fault.
        EXPECT_EQ(c.faults.size(), 1u) << Joined(c.faults);
        EXPECT_TRUE(Mentions(c.faults, c.expected)) << Joined(c.faults);
    }
}

// All 275 systems registered in registration order with their flags, every golden binding at its
// exact position, the events no system handles left without handlers and the systems that handle
// nothing left without a Bind.
TEST_F(RegistryBindingsTest, EveryGoldenSystemAndBindingIsRegistered) {
    // Spells out the steps of InitWith because the filler works on the game's own list and the
    // vector returned by the registration is needed below.
    EcsCodeGeneratedFiller::FillEcsData();
    const std::vector<Brevane::Registry::RegisteredSystem> registered = EcsCodeGeneratedFiller::RegisterExistingSystems();
    EcsCodeGeneratedFiller::FillEventsIds();
    Ecs::SortEventHandlers();
    Ecs::InitStubEntity();

    // The literal totals here and below guard the tables themselves: comparing code with tables
    // alone would still pass if both lost the same system.
    ASSERT_EQ(golden_->RegistrationOrder.size(), 275u);
    // Fatal because the loop uses one index for both vectors.
    ASSERT_EQ(registered.size(), golden_->RegistrationOrder.size());
    EXPECT_EQ(Ecs::SystemsCount(), golden_->RegistrationOrder.size());
    int off = 0;
    for (std::size_t i = 0; i < registered.size(); ++i) {
        const auto& row = golden_->RegistrationOrder[i];
        EXPECT_EQ(registered[i].Name, row.System) << "registration index " << i;
        EXPECT_EQ(registered[i].System->IsActive(), row.InitiallyOn) << row.System;
        off += row.InitiallyOn ? 0 : 1;
    }
    // With 18 systems off, 257 of the 275 start active.
    EXPECT_EQ(off, 18);

    EXPECT_EQ(golden_->EventHandlers.size(), 599u);
    EXPECT_EQ(golden_->NodeHandlers.size(), 243u);
    // Each golden row stands for one binding: 599 + 243 = 842.
    EXPECT_EQ(Ecs::BindingsCount(), golden_->EventHandlers.size() + golden_->NodeHandlers.size());
    const auto faults = CheckBindings(*golden_, Completeness::Complete);
    EXPECT_TRUE(faults.empty()) << Joined(faults);

    // The golden rows are gathered two ways: the events that have a handler, and the systems that
    // bind anything in either table. The checks below look at what is left over.
    std::set<int> handledEvents;
    std::set<std::string> bindingSystems;
    for (const auto& row : golden_->EventHandlers) {
        handledEvents.insert(row.EventId);
        bindingSystems.insert(row.System);
    }
    // Adds systems only. A system that handles nothing but node events would otherwise be taken
    // for one without a Bind.
    for (const auto& row : golden_->NodeHandlers) bindingSystems.insert(row.System);
    std::vector<std::string> unhandled;
    for (const auto& event : golden_->Events) {
        // The two node events dispatch through the node lists, never through an event list.
        if (handledEvents.count(event.Id) || event.Name == "NodeAddedEvent" || event.Name == "NodeRemoveEvent") continue;
        unhandled.push_back(event.Name);
        // An event without a golden row must not have a handler in the ECS either.
        EXPECT_TRUE(Ecs::EventHandlers(static_cast<int16_t>(event.Id)).empty()) << event.Name;
    }
    EXPECT_EQ(unhandled.size(), 10u) << ::testing::PrintToString(unhandled);

    std::set<std::string> bound;
    for (const auto& entry : EcsCodeGeneratedFiller::ExistingBindEntries()) bound.insert(std::string(entry.Name));
    std::vector<std::string> withoutBind;
    for (const auto& row : golden_->RegistrationOrder) {
        // count() on a set is 0 or 1, so equality means that the system has a Bind and golden
        // rows, or neither.
        EXPECT_EQ(bound.count(row.System), bindingSystems.count(row.System)) << row.System;
        if (!bindingSystems.count(row.System)) withoutBind.push_back(row.System);
    }
    EXPECT_EQ(withoutBind.size(), 5u) << ::testing::PrintToString(withoutBind);
}

// The systems of the registration order that a list lacks, as the compile-time check of
// registry/every_system_listed.h sees them.
template <class List>
std::vector<std::string_view> MissingFrom() {
    std::vector<std::string_view> missing;
    // FLAGS and SYSTEM_REGISTRATION_ORDER share the registration index, so the missing names come
    // out in registration order.
    for (int i = 0; i < Brevane::Registry::REGISTERED_SYSTEMS_COUNT; ++i)
        if (!Brevane::Registry::ListedSystems<List>::FLAGS[static_cast<std::size_t>(i)])
            missing.push_back(Brevane::Registry::SYSTEM_REGISTRATION_ORDER[i].Name);
    return missing;
}

// The check knows a system by its NAME as well as by its class name, and a list that lacks systems
// is told which.
TEST(EverySystemListedTest, NamesWhatAListLacks) {
    const std::vector<std::string_view> missing = MissingFrom<StandIns>();
    // Being constexpr, the count has to be computed by the compiler, while missing is built at run
    // time. Comparing their sizes ties the two views together.
    constexpr int count = Brevane::Registry::MissingSystemsCount<StandIns>();
    // The six class names all end in StandIn, so here the systems can be recognised only through
    // NAME.
    EXPECT_EQ(count, Brevane::Registry::REGISTERED_SYSTEMS_COUNT - 6);
    EXPECT_EQ(missing.size(), static_cast<std::size_t>(count));
    for (std::string_view listed : {"AISystem", "AITargetSystem", "BossBerserkSystem", "BattleInitialBuffsSystem",
                                    "MusicSystem", "RewardSystem"})
        EXPECT_EQ(std::count(missing.begin(), missing.end(), listed), 0) << listed;
    // A system outside the list must be reported, and once only; the loop above covers just the
    // listed ones.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "HealthSystem"), 1);
    // The lower extreme: an empty list lacks every system.
    EXPECT_EQ(Brevane::Registry::MissingSystemsCount<OstrumEcs::TypeList<>>(),
              Brevane::Registry::REGISTERED_SYSTEMS_COUNT);
}

// The same check over the game's lists, which the game build also enforces.
TEST(EverySystemListedTest, TheGameListsEverySystemOfTheRegistrationOrder) {
    // Collected only for the failure message, so that a failing count also says which systems to
    // add.
    std::string names;
    for (std::string_view name : MissingFrom<Brevane::Registry::ExistingSystems>())
        names += " " + std::string(name);
    EXPECT_EQ(Brevane::Registry::MissingSystemsCount<Brevane::Registry::ExistingSystems>(), 0) << "missing:" << names;
}

} // namespace
