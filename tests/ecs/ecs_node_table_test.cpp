// An entity's node table holds only the nodes the entity has started, found by node type id. These
// cases reach what the small type set of the runtime tests cannot: entities in more node types than
// the table's first room holds, node ids that fall on the same place of the index, the index
// growing while handlers run, and a pooled table lent again after a busy entity gave it back.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "ecs/node_lists.h"
#include "ecs/stub.h"

namespace EcsNodeTableTest {
namespace {

using namespace OstrumEcs;

inline constexpr int KINDS = 24;
inline constexpr int COMPONENTS = KINDS + 2;
inline constexpr int16_t NODES = 400;
inline constexpr int EVENTS = 3;

template <int I>
struct Part : Component<Part<I>> {
    static constexpr int16_t TYPE_ID = static_cast<int16_t>(I + 1);
    int Value = I;
};
// Added by a handler, completing many nodes at once.
struct Spark : Component<Spark> {
    static constexpr int16_t TYPE_ID = KINDS + 1;
};

// Node ids 16 apart, so every node of a kind falls on the same place of a small index, and a
// second set of nodes that also need the spark.
constexpr int16_t NodeIdOf(int i) { return static_cast<int16_t>(1 + 16 * i); }
constexpr int16_t SparkNodeIdOf(int i) { return static_cast<int16_t>(2 + 16 * i); }

template <int I>
struct PartNode : NodeOf<PartNode<I>, NodeIdOf(I), Part<I>> {};
template <int I>
struct SparkNode : NodeOf<SparkNode<I>, SparkNodeIdOf(I), Part<I>, Spark> {};

struct Ping : EventOf<Ping> {
    static constexpr int16_t TYPE_ID = 2;
    std::vector<int> Seen;
    // Run once by the first part node's handler.
    std::function<void(Entity&)> Act;
};

// Every part node answers a ping with its part's value, in node order, and every spark node with
// 100 more; the first part node's handler may change the entity while the ping is being delivered.
struct PartSystem : EcsSystem {
    template <int I>
    void OnPart(Ping& e, PartNode<I>& n) {
        e.Seen.push_back(n.template Get<Part<I>>().Value);
        if (I == 0 && e.Act) std::exchange(e.Act, nullptr)(n.GetEntity());
    }
    template <int I>
    void OnSpark(Ping& e, SparkNode<I>& n) {
        e.Seen.push_back(100 + n.template Get<Part<I>>().Value);
    }
    template <int I>
    void Added(NodeAddedEvent&, SparkNode<I>&) {
        ++sparkNodesAdded;
    }
    template <int I>
    void Removed(NodeRemoveEvent&, PartNode<I>&) {
        ++partNodesRemoved;
    }
    // The first part node's second handler: 1001 for a built node, 1000 for one let go.
    void AfterFirstPart(Ping& e, PartNode<0>& n) { e.Seen.push_back(1000 + (n.IsBuilt() ? 1 : 0)); }
    int sparkNodesAdded = 0;
    int partNodesRemoved = 0;

    template <int... I>
    static void BindAll(Binder<PartSystem>& b, std::integer_sequence<int, I...>) {
        (b.On<&PartSystem::OnPart<I>>(I), ...);
        (b.On<&PartSystem::OnSpark<I>>(KINDS + I), ...);
        (b.On<&PartSystem::Added<I>>(), ...);
        (b.On<&PartSystem::Removed<I>>(), ...);
    }
    static void Bind(Binder<PartSystem>& b) {
        BindAll(b, std::make_integer_sequence<int, KINDS>());
        b.On<&PartSystem::AfterFirstPart>(0);
    }
};

template <int... I>
std::vector<NodeMetaData> AllNodes(std::integer_sequence<int, I...>) {
    std::vector<NodeMetaData> out{EntityStubNode::MetaData()};
    (out.push_back(PartNode<I>::MetaData()), ...);
    (out.push_back(SparkNode<I>::MetaData()), ...);
    return out;
}

template <int... I>
void AddParts(Entity& e, int count, std::integer_sequence<int, I...>) {
    ((I < count ? (void)e.Add<Part<I>>() : (void)0), ...);
}
template <int... I>
void AddParts(Entity& e, int from, int to, std::integer_sequence<int, I...>) {
    ((I >= from && I < to ? (void)e.Add<Part<I>>() : (void)0), ...);
}
template <int... I>
void RemoveParts(Entity& e, int from, std::integer_sequence<int, I...>) {
    ((I >= from ? (void)e.Remove<Part<I>>() : (void)0), ...);
}
template <int... I>
std::vector<int16_t> BuiltIds(Entity& e, std::integer_sequence<int, I...>) {
    std::vector<int16_t> out;
    ((e.BuiltNode(NodeIdOf(I)) ? out.push_back(NodeIdOf(I)) : (void)0), ...);
    ((e.BuiltNode(SparkNodeIdOf(I)) ? out.push_back(SparkNodeIdOf(I)) : (void)0), ...);
    return out;
}
constexpr auto ALL = std::make_integer_sequence<int, KINDS>();

std::vector<int> Values(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}
// What a ping collects from the part nodes 0 to parts - 1: the first one's second handler follows it.
std::vector<int> PartValues(int parts) {
    std::vector<int> out = Values(0, parts);
    out.insert(out.begin() + 1, 1001);
    return out;
}

class EcsNodeTable : public ::testing::Test {
protected:
    void SetUp() override {
        Ecs::Reset();
        Ecs::FillComponentsIds(COMPONENTS, EVENTS);
        auto nodes = AllNodes(ALL);
        Ecs::FillNodesIds(nodes, NODES);
        system = &Ecs::RegisterSystem<PartSystem>(true);
        SystemBindEntry declared[] = {BindEntryOf<PartSystem>()};
        Ecs::FillEventsIds(declared);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
    }
    void TearDown() override { Ecs::Reset(); }

    PartSystem* system = nullptr;
};

// An entity in every part node, all on one place of the first index, is found in each of them;
// taking the parts away again leaves every node started but none built.
TEST_F(EcsNodeTable, EntityInManyNodeKindsFindsEachAndLosesEach) {
    auto e = Ecs::CreateEntity("many");
    AddParts(*e, KINDS, ALL);
    EXPECT_EQ(e->StartedNodesCount(), static_cast<std::size_t>(2 * KINDS)) << "each part starts its spark node too";
    std::vector<int16_t> expected;
    for (int i = 0; i < KINDS; ++i) expected.push_back(NodeIdOf(i));
    EXPECT_EQ(BuiltIds(*e, ALL), expected);
    for (int i = 0; i < KINDS; ++i) {
        Node* node = e->BuiltNode(NodeIdOf(i));
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->NodeTypeId(), NodeIdOf(i));
        EXPECT_EQ(&node->GetEntity(), e.get());
        EXPECT_EQ(NodesCollector::GetNode(*e, NodeIdOf(i)).get(), node);
        EXPECT_EQ(e->BuiltNode(SparkNodeIdOf(i)), nullptr) << "waits for the spark";
        EXPECT_NE(e->NodeInBuild(SparkNodeIdOf(i)), nullptr);
    }
    EXPECT_EQ(e->BuiltNode(NodeIdOf(KINDS)), nullptr) << "a node id the entity never started";
    EXPECT_EQ(e->NodeInBuild(NodeIdOf(KINDS)), nullptr);

    Ping ping;
    e->SendEvent(ping);
    EXPECT_EQ(ping.Seen, PartValues(KINDS)) << "handlers in priority order, each with its own node";

    RemoveParts(*e, KINDS / 2, ALL);
    EXPECT_EQ(system->partNodesRemoved, KINDS - KINDS / 2);
    expected.resize(KINDS / 2);
    EXPECT_EQ(BuiltIds(*e, ALL), expected);
    for (int i = KINDS / 2; i < KINDS; ++i) {
        EXPECT_EQ(Ecs::EntitiesWithNode(NodeIdOf(i)).Size(), 0u) << i;
        EXPECT_NE(e->NodeInBuild(NodeIdOf(i)), nullptr) << "a started node stays with its entity";
    }
    AddParts(*e, KINDS / 2, KINDS, ALL);
    EXPECT_EQ(e->StartedNodesCount(), static_cast<std::size_t>(2 * KINDS)) << "the started nodes serve again";
    Ping again;
    e->SendEvent(again);
    EXPECT_EQ(again.Seen, PartValues(KINDS));
}

// A handler that removes its entity and registers it again gives it new node objects: the next
// handler on the same node type gets the node the entity holds now, not the one it let go.
TEST_F(EcsNodeTable, EntityRegisteredAgainByAHandlerGivesTheNextHandlerItsNewNode) {
    auto e = Ecs::CreateEntity("again");
    AddParts(*e, 2, ALL);
    Ping ping;
    ping.Act = [](Entity& self) {
        EntityPtr keep = self.shared_from_this();
        Ecs::RemoveEntity(keep);
        Ecs::RegisterEntity(keep);
        keep->Add<Part<0>>();
    };
    e->SendEvent(ping);
    EXPECT_EQ(ping.Seen, (std::vector<int>{0, 1001})) << "part 1 went with the removal";
    EXPECT_EQ(system->partNodesRemoved, 2);
}

// A handler that adds a component starting many nodes grows the index while the event is being
// delivered: the later handlers still reach their nodes, and the new nodes take the event.
TEST_F(EcsNodeTable, IndexGrowingDuringADispatchKeepsItsHandlers) {
    auto e = Ecs::CreateEntity("growing");
    AddParts(*e, 4, ALL); // eight started nodes: the first index is as full as it may be
    Ping ping;
    ping.Act = [](Entity& self) {
        AddParts(self, 4, 10, ALL);
        self.Add<Spark>();
    };
    e->SendEvent(ping);
    std::vector<int> expected = PartValues(10);
    for (int i = 0; i < 10; ++i) expected.push_back(100 + i);
    EXPECT_EQ(ping.Seen, expected) << "nodes built by a handler take the rest of the event";
    EXPECT_EQ(system->sparkNodesAdded, 10);
    EXPECT_EQ(e->StartedNodesCount(), static_cast<std::size_t>(KINDS + 10))
        << "the spark starts the spark nodes of the parts still missing too";
}

// Clones of an entity in many nodes are each in the same nodes as the original, with their own
// copies; removing them lends the table to the next entity, which sees none of their nodes.
TEST_F(EcsNodeTable, CloneOfAnEntityWithManyNodesAndTheTableLentAgain) {
    auto original = Ecs::CreateEntity("original");
    AddParts(*original, KINDS, ALL);
    original->Add<Spark>();
    EXPECT_EQ(system->sparkNodesAdded, KINDS);
    std::vector<EntityPtr> clones;
    for (int i = 0; i < 3; ++i) clones.push_back(original->Clone());
    EXPECT_EQ(system->sparkNodesAdded, 4 * KINDS);
    for (const EntityPtr& clone : clones) {
        EXPECT_EQ(BuiltIds(*clone, ALL), BuiltIds(*original, ALL));
        EXPECT_EQ(clone->StartedNodesCount(), original->StartedNodesCount());
        Node* node = clone->BuiltNode(SparkNodeIdOf(KINDS - 1));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(&node->GetEntity(), clone.get());
        EXPECT_NE(clone->Get<Part<KINDS - 1>>(), original->Get<Part<KINDS - 1>>());
    }
    EXPECT_EQ(Ecs::EntitiesWithNode(SparkNodeIdOf(0)).Size(), 4u);

    const std::size_t pooled = Ecs::PoolSize();
    for (const EntityPtr& clone : clones) Ecs::RemoveEntity(clone);
    EXPECT_EQ(Ecs::PoolSize(), pooled + clones.size());
    EXPECT_EQ(Ecs::EntitiesWithNode(SparkNodeIdOf(0)).Size(), 1u);
    for (const EntityPtr& clone : clones) {
        EXPECT_FALSE(clone->HasNodeTable());
        EXPECT_EQ(clone->BuiltNode(NodeIdOf(0)), nullptr);
    }

    // An entity in two nodes keeps them in its own slots; the next one in six takes a table a busy
    // clone gave back: only its own nodes are there.
    auto small = Ecs::CreateEntity("small");
    small->Add<Part<0>>();
    EXPECT_FALSE(small->HasNodeTable());
    EXPECT_EQ(Ecs::PoolSize(), pooled + clones.size());
    auto next = Ecs::CreateEntity("next");
    AddParts(*next, KINDS - 3, KINDS, ALL);
    EXPECT_TRUE(next->HasNodeTable());
    EXPECT_EQ(Ecs::PoolSize(), pooled + clones.size() - 1);
    EXPECT_EQ(next->StartedNodesCount(), 6u);
    EXPECT_EQ(BuiltIds(*next, ALL),
              (std::vector<int16_t>{NodeIdOf(KINDS - 3), NodeIdOf(KINDS - 2), NodeIdOf(KINDS - 1)}));
    Ping ping;
    next->SendEvent(ping);
    EXPECT_EQ(ping.Seen, Values(KINDS - 3, KINDS));
}

// A clone of an entity whose nodes outgrew its own slots takes a table as large as its original's
// at once; a clone of a small one keeps its nodes inside it.
TEST_F(EcsNodeTable, ClonesTakeATableOnlyWhenTheirOriginalHolds) {
    auto busy = Ecs::CreateEntity("busy");
    AddParts(*busy, 8, ALL);
    ASSERT_TRUE(busy->HasNodeTable());
    auto small = Ecs::CreateEntity("small");
    AddParts(*small, 2, ALL);
    ASSERT_FALSE(small->HasNodeTable());
    const std::size_t pooled = Ecs::PoolSize();
    auto busyClone = busy->Clone();
    auto smallClone = small->Clone();
    EXPECT_TRUE(busyClone->HasNodeTable());
    EXPECT_FALSE(smallClone->HasNodeTable());
    EXPECT_EQ(Ecs::PoolSize(), pooled == 0 ? 0 : pooled - 1);
    EXPECT_EQ(BuiltIds(*busyClone, ALL), BuiltIds(*busy, ALL));
    EXPECT_EQ(BuiltIds(*smallClone, ALL), BuiltIds(*small, ALL));
    for (const EntityPtr& clone : {busyClone, smallClone}) {
        Ping ping;
        clone->SendEvent(ping);
        EXPECT_EQ(ping.Seen, PartValues(clone == busyClone ? 8 : 2));
    }
}

// The first node of a type is the earliest built one still there, read without a reference; the
// lists of node types outside the table, or of a registry reset and not yet filled, are empty.
TEST_F(EcsNodeTable, FirstNodeFollowsBuildOrderAndTheListsFollowTheRegistry) {
    EXPECT_EQ(FirstNodeOf<PartNode<3>>(), nullptr);
    auto first = Ecs::CreateEntity("first");
    auto second = Ecs::CreateEntity("second");
    second->Add<Part<3>>();
    first->Add<Part<3>>();
    ASSERT_NE(FirstNodeOf<PartNode<3>>(), nullptr);
    EXPECT_EQ(&FirstNodeOf<PartNode<3>>()->GetEntity(), second.get());
    EXPECT_EQ(FirstNodeOf<PartNode<3>>(), Ecs::FirstNode<PartNode<3>>().get());
    Ecs::RemoveEntity(second);
    EXPECT_EQ(&FirstNodeOf<PartNode<3>>()->GetEntity(), first.get());
    first->Remove<Part<3>>();
    EXPECT_EQ(FirstNodeOf<PartNode<3>>(), nullptr);

    for (int16_t outside : {int16_t{-1}, static_cast<int16_t>(NODES + 1), MAX_NODE_TYPES}) {
        EXPECT_TRUE(BuiltNodesOf(outside).Empty()) << outside;
    }
    first->Add<Part<3>>();
    first.reset();
    second.reset();
    Ecs::Reset();
    EXPECT_TRUE(BuiltNodesOf(NodeIdOf(3)).Empty()) << "a reset registry lists no node";
    SetUp();
    auto again = Ecs::CreateEntity("again");
    again->Add<Part<3>>();
    EXPECT_EQ(BuiltNodesOf(NodeIdOf(3)).Size(), 1u) << "the lists of the filled registry are read";
}

// Node ids the node sets cannot hold are refused when the registry is filled.
TEST_F(EcsNodeTable, NodeCountBeyondTheNodeSetsIsRefused) {
    Ecs::Reset();
    Ecs::FillComponentsIds(COMPONENTS, EVENTS);
    auto nodes = AllNodes(ALL);
    EXPECT_THROW(Ecs::FillNodesIds(nodes, MAX_NODE_TYPES), EcsError);
    EXPECT_THROW(Ecs::CreateEntity(), EcsError) << "a refused fill makes no entity";
    EXPECT_NO_THROW(Ecs::FillNodesIds(nodes, MAX_NODE_TYPES - 1));
}

} // namespace
} // namespace EcsNodeTableTest
