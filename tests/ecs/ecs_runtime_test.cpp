/*
 * Checks the entity registry from creating entities to freeing them: components complete or break
 * nodes, systems hear of it through handlers, events run through handlers and links, and groups
 * keep their members. The fixture fills the registry anew for each test, and the order of its
 * calls matters: ids first, then systems, then the event tables, then the stub entity. Handlers
 * report to Log() or to the Trace of the event they are given, and most expectations are the exact
 * order of those lines. Through H() a test runs its own code in the middle of a handler, where
 * changes are hardest to get right.
 */
#include <functional>

#include "tests/ecs/ecs_test_types.h"

namespace EcsTest {
namespace {

// Hooks that a test sets to act from inside a handler; cleared by the fixture.
struct Hooks {
    // An empty hook is skipped, so a handler whose hook was not set only reports that it ran.
    std::function<void(Entity&)> abAdded, abRemoved, bNotXRemoved, pingFirst, groupedAdded, groupedRemoved;
    std::function<void(AB&)> pingSecond;
};
// One shared instance, because the handlers belong to systems that the registry holds and have no
// other way to reach the running test.
Hooks& H() {
    static Hooks h;
    return h;
}

// Reports which nodes were completed and broken, and in what order. Each logging handler writes
// its line before it calls its hook, so whatever the hook changes is logged after it: putting A
// back on removal gives "removed AB", then "added AB".
struct NodeSystem : EcsSystem {
    void AbAdded(NodeAddedEvent&, AB& n) {
        Log().push_back("added AB");
        if (H().abAdded) H().abAdded(n.GetEntity());
    }
    void AbRemoved(NodeRemoveEvent&, AB& n) {
        Log().push_back("removed AB");
        if (H().abRemoved) H().abRemoved(n.GetEntity());
    }
    void KeyLaterAdded(NodeAddedEvent&, KeyLater&) { Log().push_back("added KeyLater"); }
    void KeyLaterRemoved(NodeRemoveEvent&, KeyLater&) { Log().push_back("removed KeyLater"); }
    void BNotXAdded(NodeAddedEvent&, BNotX&) { Log().push_back("added BNotX"); }
    void BNotXRemoved(NodeRemoveEvent&, BNotX& n) {
        Log().push_back("removed BNotX");
        if (H().bNotXRemoved) H().bNotXRemoved(n.GetEntity());
    }
    void KFirstAdded(NodeAddedEvent&, KFirst&) { Log().push_back("added KFirst"); }
    void KSecondAdded(NodeAddedEvent&, KSecond&) { Log().push_back("added KSecond"); }
    void BxAdded(NodeAddedEvent&, BX&) { Log().push_back("added BX"); }
    void BxRemoved(NodeRemoveEvent&, BX&) { Log().push_back("removed BX"); }
    // The Grouped handlers write no log line; they only let a test look at the group from inside
    // the event.
    void GroupedAdded(NodeAddedEvent&, Grouped& n) {
        if (H().groupedAdded) H().groupedAdded(n.GetEntity());
    }
    void GroupedRemoved(NodeRemoveEvent&, Grouped& n) {
        if (H().groupedRemoved) H().groupedRemoved(n.GetEntity());
    }
    void KeyedNotXAdded(NodeAddedEvent&, KeyedNotX&) { Log().push_back("added KeyedNotX"); }
    void KeyedNotXRemoved(NodeRemoveEvent&, KeyedNotX&) { Log().push_back("removed KeyedNotX"); }

    // Other tests count on this set of bindings: AB has exactly one added handler, and KSecond has
    // no removal handler. A binding added here can also put new lines into the logs that the tests
    // compare in full.
    static void Bind(Binder<NodeSystem>& b) {
        b.On<&NodeSystem::AbAdded>();
        b.On<&NodeSystem::AbRemoved>();
        b.On<&NodeSystem::KeyLaterAdded>();
        b.On<&NodeSystem::KeyLaterRemoved>();
        b.On<&NodeSystem::BNotXAdded>();
        b.On<&NodeSystem::BNotXRemoved>();
        b.On<&NodeSystem::KFirstAdded>();
        b.On<&NodeSystem::KSecondAdded>();
        b.On<&NodeSystem::BxAdded>();
        b.On<&NodeSystem::BxRemoved>();
        b.On<&NodeSystem::GroupedAdded>();
        b.On<&NodeSystem::GroupedRemoved>();
        b.On<&NodeSystem::KeyedNotXAdded>();
        b.On<&NodeSystem::KeyedNotXRemoved>();
    }
};

// Declared before LateSystem: on equal priorities its handlers run first, whatever the
// registration order.
struct EarlySystem : EcsSystem {
    // Counting the calls lets a test tell a real change of state from a request for the state the
    // system is already in.
    int activations = 0, deactivations = 0;
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }

    void First(Ping& e, AB& n) {
        e.Trace.push_back("Early.First");
        if (H().pingFirst) H().pingFirst(n.GetEntity());
    }
    // The hook gets the node and not its entity, so that a test can check which node object the
    // dispatch handed over.
    void Second(Ping& e, AB& n) {
        e.Trace.push_back("Early.Second");
        if (H().pingSecond) H().pingSecond(n);
    }
    void OnB(Ping& e, BNotX&) { e.Trace.push_back("Early.OnB"); }
    // Bound to the stub node, so it answers pings sent to the stub entity and stays out of the
    // traces of ordinary ones.
    void Global(Ping& e, EntityStubNode&) { e.Trace.push_back("Early.Global"); }
    void Last(Ping& e, AB&) { e.Trace.push_back("Early.Last"); }
    void Soon(Ping& e, AB&) { e.Trace.push_back("Early.Soon"); }

    // Lower priorities run first, and handlers without one fall between -100 and 100. Among equals
    // the order of these calls decides, so an entity with A and B gives Soon, First, Second, OnB
    // and, last of all, Last.
    static void Bind(Binder<EarlySystem>& b) {
        b.On<&EarlySystem::First>();
        b.On<&EarlySystem::Second>();
        b.On<&EarlySystem::OnB>();
        b.On<&EarlySystem::Global>();
        b.On<&EarlySystem::Last>(100);
        b.On<&EarlySystem::Soon>(-100);
    }
};

// Its one handler has the same priority as most of EarlySystem's, which makes it the probe for how
// ties are settled.
struct LateSystem : EcsSystem {
    bool cancel = false;
    void Tie(Ping& e, AB&) {
        e.Trace.push_back("Late.Tie");
        // Cancelling here leaves just Early.Last still to run on the same entity, so its absence
        // from the trace shows that the cancel worked.
        if (cancel) e.IsCanceled = true;
    }
    static void Bind(Binder<LateSystem>& b) { b.On<&LateSystem::Tie>(); }
};

class EcsRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        Ecs::Reset();
        Log().clear();
        // Replaces all hooks at once, so none from an earlier test can fire in this one.
        H() = Hooks{};
        // The ids of components and nodes have to be known before entities can be made; without
        // them CreateEntity throws.
        Ecs::FillComponentsIds(COMPONENTS, EVENTS);
        auto nodes = AllNodes();
        Ecs::FillNodesIds(nodes, NODES);
        // Registered in the reverse of their declaration order on purpose.
        late = &Ecs::RegisterSystem<LateSystem>(true);
        early = &Ecs::RegisterSystem<EarlySystem>(true);
        Ecs::RegisterSystem<NodeSystem>(true);
        // This list, not the registration above, settles the order on equal priorities:
        // EarlySystem stands before LateSystem and so runs first.
        SystemBindEntry declared[] = {BindEntryOf<NodeSystem>(), BindEntryOf<EarlySystem>(), BindEntryOf<LateSystem>()};
        Ecs::FillEventsIds(declared);
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
    }
    // The hooks refer to local variables of a test body that has already ended, so they are
    // dropped before the registry is taken down.
    void TearDown() override {
        H() = Hooks{};
        Ecs::Reset();
    }

    // Adds the components one at a time to an entity that is already registered. Each addition is
    // a change of its own, so nodes are built and logged in the order of the list, and tests
    // choose that order on purpose.
    static EntityPtr With(std::initializer_list<ComponentPtr> components) {
        auto e = Ecs::CreateEntity("e");
        for (const auto& c : components) e->AddComponent(c);
        return e;
    }
    // Returns null unless the node is complete. The cast is not checked; it holds because N
    // supplies both the id and the class. The result is a bare pointer and does not count as
    // holding the node, which matters for the tests on reuse.
    template <class N>
    static N* BuiltNode(Entity& e) {
        return static_cast<N*>(NodesCollector::GetNode(e, N::TYPE_ID).get());
    }
    // Unlike BuiltNode, this also finds nodes that were started but still lack a component, have
    // lost one or are barred by an excluded one. Null means that the entity never started the
    // node.
    template <class N>
    static N* NodeInBuild(Entity& e) {
        return static_cast<N*>(e.NodeInBuild(N::TYPE_ID));
    }
    // The registry again, with the same tables and no handlers at all.
    static void FillWithoutHandlers() {
        // The fixture's late and early pointers are not renewed here, so a test that calls this
        // must not use them afterwards.
        Ecs::Reset();
        Ecs::FillComponentsIds(COMPONENTS, EVENTS);
        auto nodes = AllNodes();
        Ecs::FillNodesIds(nodes, NODES);
        // With an empty list no handler is bound, which sends later changes down the shorter paths
        // that skip the announcements.
        Ecs::FillEventsIds({});
        Ecs::SortEventHandlers();
        Ecs::InitStubEntity();
        // Starting from an empty log lets a test show afterwards that no handler ran at all.
        Log().clear();
    }
    // Per node type: absent, or started / built with its counts and key, and any field that does
    // not hold the entity's own component of that type.
    static std::string NodeStates(Entity& e) {
        // The text holds states and counts but no ids or addresses, so the result for one entity
        // can be compared with that of another, even across a reset.
        std::string out;
        for (int16_t id = 1; id < NODES; ++id) {
            Node* node = e.NodeInBuild(id);
            if (!node) {
                out += "- ";
                continue;
            }
            // For example, a built node with two fields, no excluded component present and its key
            // set reads "b20k".
            out += node->IsBuilt() ? "b" : "s";
            out += std::to_string(node->FieldsCount) + std::to_string(node->NotFieldsCount) +
                   (node->HasSettedKey ? "k" : "");
            // Compares each field with what the entity holds now. If the component is gone, both
            // sides must be null, so a field left pointing at a removed component shows up as
            // "!stale".
            for (int16_t c : node->Components())
                if (node->FieldSlot(node->FieldIndex(c)) != e.GetIComponent<IComponent>(c)) out += "!stale";
            out += " ";
        }
        return out;
    }

    // Both systems are reached through the registry's own objects; SetUp points here again after
    // each reset.
    LateSystem* late = nullptr;
    EarlySystem* early = nullptr;
};

using Strings = std::vector<std::string>;

// ---- entities and components ----------------------------------------------------------------

TEST_F(EcsRuntime, IdsComeFromOneCounterStartingAtZero) {
    // Filled again without a stub entity, so that nothing draws an id before the test does.
    Ecs::Reset();
    Ecs::FillComponentsIds(COMPONENTS, EVENTS);
    auto nodes = AllNodes();
    Ecs::FillNodesIds(nodes, NODES);
    EXPECT_EQ(Ecs::CreateEntity()->Id(), 0u);
    // A new group draws from the same counter as entities, so it takes 1 between the entities 0
    // and 2, and a group id cannot collide with an entity id.
    TestGroup group;
    EXPECT_EQ(group.GroupId, 1u);
    EXPECT_EQ(Ecs::CreateEntity()->Id(), 2u);
}

TEST_F(EcsRuntime, EntitiesBeforeTheRegistryIsFilledAreRefused) {
    Ecs::Reset();
    EXPECT_THROW(Ecs::CreateEntity(), EcsError);
    EXPECT_THROW(Ecs::FillPool(4), EcsError);
    EXPECT_EQ(EcsUidGenerator::Peek(), 0u) << "a refused entity draws no id";
}

// An entity keeps its first four nodes in slots of its own; one that starts more takes a node table
// from the pool while it has one, and gives it back on removal. An entity in few nodes never holds one.
TEST_F(EcsRuntime, PoolLendsANodeTableToAnEntityOutgrowingItsOwnSlots) {
    // The pool starts with a single table, so each loan and each return can be followed through
    // its size.
    Ecs::FillPool(1);
    EXPECT_EQ(Ecs::PoolSize(), 1u);
    auto lonely = With({std::make_shared<Lonely>()});
    EXPECT_FALSE(lonely->HasNodeTable());
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    EXPECT_EQ(e->StartedNodesCount(), 4u) << "AB, Grouped, BNotX and BX";
    EXPECT_FALSE(e->HasNodeTable()) << "four nodes stay inside the entity";
    EXPECT_EQ(Ecs::PoolSize(), 1u);
    e->AddComponent(std::make_shared<C>());
    EXPECT_EQ(e->StartedNodesCount(), 6u) << "the key starts KeyLater and KeyedNotX";
    EXPECT_TRUE(e->HasNodeTable());
    EXPECT_EQ(Ecs::PoolSize(), 0u);
    EXPECT_NE(BuiltNode<AB>(*e), nullptr) << "nodes found where they were moved";
    EXPECT_NE(BuiltNode<KeyLater>(*e), nullptr);
    // Made while the pool is at 0. It gets a table of its own, which then goes to the pool on
    // removal like a borrowed one.
    auto f = With({std::make_shared<A>(), std::make_shared<B>(), std::make_shared<C>()});
    EXPECT_TRUE(f->HasNodeTable()) << "an empty pool makes a new table";
    Ecs::RemoveEntity(f);
    // Lonely never held a table, so of the two removals only that of f raises the pool, from 0 to
    // 1.
    Ecs::RemoveEntity(lonely);
    EXPECT_EQ(Ecs::PoolSize(), 1u);
    EXPECT_FALSE(f->HasNodeTable());
    EXPECT_EQ(f->StartedNodesCount(), 0u);
    // FillPool tops the pool up to the given size and does not add that many: with 1 there it
    // makes two more, not three.
    Ecs::FillPool(3);
    EXPECT_EQ(Ecs::PoolSize(), 3u);
    Ecs::RemoveEntity(e);
    EXPECT_EQ(Ecs::PoolSize(), 4u) << "the pool grows when more entities are removed than took from it";
}

// Every way of naming a new entity stores the name given and nothing when none is.
TEST_F(EcsRuntime, NewEntitiesKeepTheNameGivenAndNoneOtherwise) {
    // A typed null goes through the way that takes C strings, which a bare nullopt would not test.
    const char* none = nullptr;
    EXPECT_EQ(Ecs::CreateEntity("literal")->Name, std::optional<std::string>("literal"));
    EXPECT_EQ(Ecs::CreateEntity(std::string("held"))->Name, std::optional<std::string>("held"));
    // An empty string is still a name: it is stored as an empty text, not as no name.
    EXPECT_EQ(Ecs::CreateEntity(std::string())->Name, std::optional<std::string>(""));
    EXPECT_EQ(Ecs::CreateEntity(none)->Name, std::nullopt);
    EXPECT_EQ(Ecs::CreateEntity(std::nullopt)->Name, std::nullopt);
    EXPECT_EQ(Ecs::CreateEntity()->Name, std::nullopt);
}

// An entity removed and registered again gets a node table anew: nodes build on it, and its
// removal gives back a table the next entity can use.
TEST_F(EcsRuntime, EntityRegisteredAgainBuildsNodesAndKeepsThePoolSound) {
    auto e = Ecs::CreateEntity("again");
    Ecs::RemoveEntity(e);
    Ecs::RegisterEntity(e);
    // The removal took the entity's components away, so they are added again to build its nodes
    // from nothing.
    e->AddComponent(std::make_shared<A>());
    e->AddComponent(std::make_shared<B>());
    e->AddComponent(std::make_shared<C>());
    EXPECT_TRUE(e->HasNodeTable());
    EXPECT_NE(BuiltNode<AB>(*e), nullptr);
    Ecs::RemoveEntity(e);
    // Read after e has given its table back, so the next entity must lower the count by exactly
    // one, and the nodes found in it must be its own.
    const std::size_t pooled = Ecs::PoolSize();
    auto f = With({std::make_shared<A>(), std::make_shared<B>(), std::make_shared<C>()});
    ASSERT_TRUE(f->HasNodeTable());
    EXPECT_EQ(Ecs::PoolSize(), pooled - 1);
    EXPECT_NE(BuiltNode<AB>(*f), nullptr);
    EXPECT_NE(BuiltNode<KeyLater>(*f), nullptr);
}

TEST_F(EcsRuntime, ComponentMisuseIsAnErrorAndExpectedAbsenceIsNot) {
    auto e = With({std::make_shared<A>()});
    auto first = e->Get<A>();
    A* found = nullptr;
    // A real object for the pointer to start from, so that the test can see TryGet set it to null
    // on a miss and not merely leave it alone.
    B stale;
    B* absent = &stale;
    EXPECT_TRUE(e->TryGet(found));
    EXPECT_EQ(found, first);
    EXPECT_FALSE(e->TryGet(absent));
    EXPECT_EQ(absent, nullptr);
    EXPECT_THROW(e->AddComponent(std::make_shared<A>()), EcsError);
    // The refused second A must not have replaced the first on its way to the error.
    EXPECT_EQ(e->Get<A>(), first);
    // The forgiving form reports a duplicate by returning null, where AddComponent throws.
    EXPECT_EQ(e->AddComponentIfAbsent(std::make_shared<A>()), nullptr);
    EXPECT_THROW(e->RemoveComponent(B::TYPE_ID), EcsError);
    EXPECT_FALSE(e->RemoveComponentIfPresent(B::TYPE_ID));
    EXPECT_EQ(e->GetIComponent<B>(B::TYPE_ID), nullptr);
    EXPECT_THROW(e->GetIComponent<B>(A::TYPE_ID), EcsError) << "stored component of another class";
    EXPECT_THROW(Ecs::GetEntity(999), EcsError);
}

TEST_F(EcsRuntime, ComponentTableKeepsInsertionOrderThroughRemovals) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>(), std::make_shared<C>(), std::make_shared<Lonely>()});
    auto ids = [&] {
        std::vector<int16_t> out;
        for (const auto& c : e->GetAllComponents()) out.push_back(c->TypeId());
        return out;
    };
    // B sits second, so C and Lonely both move up one place, and the index used for look-ups has
    // to move with them.
    e->Remove<B>();
    EXPECT_EQ(ids(), (std::vector<int16_t>{A::TYPE_ID, C::TYPE_ID, Lonely::TYPE_ID}));
    EXPECT_FALSE(e->Has<B>());
    EXPECT_EQ(e->Get<C>()->TypeId(), C::TYPE_ID) << "lookups follow the shifted table";
    EXPECT_EQ(e->Get<Lonely>()->TypeId(), Lonely::TYPE_ID);
    auto b = e->Add<B>();
    // A component that comes back goes to the end; it does not return to its old place between A
    // and C.
    EXPECT_EQ(ids(), (std::vector<int16_t>{A::TYPE_ID, C::TYPE_ID, Lonely::TYPE_ID, B::TYPE_ID}));
    EXPECT_EQ(e->Get<B>(), b.get());
    e->Remove<A>();
    EXPECT_EQ(ids(), (std::vector<int16_t>{C::TYPE_ID, Lonely::TYPE_ID, B::TYPE_ID}));
    EXPECT_EQ(e->Get<B>(), b.get());
    // Ids below and beyond the valid range are answered with false and must not be used to index
    // the table.
    EXPECT_FALSE(e->HasComponent(-1));
    EXPECT_FALSE(e->HasComponent(MAX_COMPONENT_TYPES));
}

// A component type outside the test registry: only unregistered entities may hold it.
struct Unlisted : Component<Unlisted> {
    static constexpr int16_t TYPE_ID = 300;
};

// Lookup tables go back for reuse when the last component leaves or the entity dies; whoever
// gets one next must find none of the earlier owner's components.
TEST_F(EcsRuntime, LookupsOfAnEntityNeverSeeAnotherEntitysComponents) {
    // Probes every possible component id, not just the registered ones, because a leftover may sit
    // anywhere in a reused table. Passing -1 exempts no id, so the entity must then have nothing.
    auto nothingBut = [](Entity& e, int16_t only) {
        for (int16_t id = 0; id < MAX_COMPONENT_TYPES; ++id)
            if (id != only && e.HasComponent(id)) return false;
        return true;
    };
    auto removed = With({std::make_shared<A>(), std::make_shared<B>(), std::make_shared<C>()});
    removed->Remove<B>();
    Ecs::RemoveEntity(removed);
    EXPECT_TRUE(nothingBut(*removed, -1));
    {
        auto dropped = MakeEntity(); // dies holding its components
        dropped->AddComponent(std::make_shared<Lonely>());
        dropped->AddComponent(std::make_shared<Unlisted>());
    }
    auto emptied = With({std::make_shared<K>()});
    // Taking the last component away gives up the look-up table while the entity lives on; the Add
    // below has to obtain one again.
    emptied->Remove<K>();
    EXPECT_TRUE(nothingBut(*emptied, -1));
    auto c = emptied->Add<C>();
    EXPECT_TRUE(nothingBut(*emptied, C::TYPE_ID));
    EXPECT_EQ(emptied->Get<C>(), c.get());
    // The registry keeps all three alive, so each pass has to take another look-up table,
    // including those given up above.
    for (int i = 0; i < 3; ++i) {
        auto fresh = With({std::make_shared<B>()});
        EXPECT_TRUE(nothingBut(*fresh, B::TYPE_ID)) << "entity " << i;
    }
}

// Without registration the components are only stored: A and B would complete AB, yet nothing is
// logged, no table is taken, and the id stays 0.
TEST_F(EcsRuntime, UnregisteredEntityBuildsNothing) {
    auto prototype = MakeEntity();
    prototype->AddComponent(std::make_shared<A>());
    prototype->AddComponent(std::make_shared<B>());
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(prototype->HasNodeTable());
    EXPECT_EQ(prototype->Id(), 0u);
}

TEST_F(EcsRuntime, RemoveEntityRemovesComponentsWhileStillRegistered) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    bool sawRegistered = false, sawB = false;
    // Looks at the entity while A is leaving. Handlers may rely on it still being registered and
    // on the later components still being there.
    H().abRemoved = [&](Entity& ent) {
        sawRegistered = ent.IsRegistered();
        sawB = ent.Has<B>();
    };
    Ecs::RemoveEntity(e);
    EXPECT_TRUE(sawRegistered);
    EXPECT_TRUE(sawB) << "A goes first in table order; B is still there";
    EXPECT_FALSE(e->IsRegistered());
    EXPECT_EQ(Ecs::FindEntity(e->Id()), nullptr);
    // Removing an entity a second time is allowed and does nothing, so the log stays empty.
    Log().clear();
    Ecs::RemoveEntity(e);
    EXPECT_TRUE(Log().empty());
}

// A node-removed handler that fails ends that removal, but never leaves the entity half-removed for
// good: it stays registered with what it still holds, builds nodes again, and a later removal works.
TEST_F(EcsRuntime, RemovalEndedByAFailingHandlerCanBeDoneAgain) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    H().abRemoved = [&](Entity&) {
        // Clears itself first, so that the second removal below runs through. After this line the
        // lambda may no longer touch anything it captured, since its own storage is gone.
        H().abRemoved = nullptr;
        throw EcsError("handler failed");
    };
    EXPECT_THROW(Ecs::RemoveEntity(e), EcsError);
    EXPECT_FALSE(e->IsBeingRemoved());
    EXPECT_TRUE(e->IsRegistered());
    EXPECT_FALSE(e->Has<A>());
    EXPECT_TRUE(e->Has<B>());
    EXPECT_EQ(BuiltNode<AB>(*e), nullptr) << "no node left pointing at the removed component";
    // The started node stays with the entity, but its field for A is cleared even though the
    // handler threw before the removal was finished.
    EXPECT_EQ(NodeInBuild<AB>(*e)->Find<A>(), nullptr);

    Log().clear();
    e->Add<A>();
    // BNotX stayed built throughout, because B never left, so AB is the only node announced.
    EXPECT_EQ(Log(), (Strings{"added AB"})) << "the entity builds nodes again";
    Log().clear();
    Ecs::RemoveEntity(e);
    // A was added again behind B, so B now leaves first and breaks both nodes at once, AB before
    // BNotX. By the time A leaves, nothing is left to break.
    EXPECT_EQ(Log(), (Strings{"removed AB", "removed BNotX"}));
    EXPECT_FALSE(e->IsRegistered());
    EXPECT_EQ(Ecs::FindEntity(e->Id()), nullptr);
}

TEST_F(EcsRuntime, CloneCopiesNameConfigPathAndCopyableComponents) {
    auto e = Ecs::CreateEntity();
    e->ConfigPath = "units/tutor-fighter/unit";
    e->Add<View>();
    auto a = e->Add<A>();
    // Set after the component was added, so the clone must copy the value as it is now and not the
    // default.
    a->Value = 7;
    auto clone = e->Clone();
    EXPECT_TRUE(clone->IsRegistered());
    EXPECT_EQ(clone->ConfigPath, e->ConfigPath);
    EXPECT_FALSE(clone->Has<View>()) << "scene components are never cloned";
    ASSERT_TRUE(clone->Has<A>());
    EXPECT_NE(clone->Get<A>(), a.get());
    EXPECT_EQ(clone->Get<A>()->Value, 7);
    // Without a name the config path stands in for it; once a name is set it takes over, as the
    // last check shows.
    EXPECT_EQ(clone->ToString(), "EntityName: units/tutor-fighter/unit");
    e->Name = "Boss";
    EXPECT_EQ(e->ToString(), "EntityName: Boss");
}

// ---- node building ---------------------------------------------------------------------------

TEST_F(EcsRuntime, KeyedNodeStartsOnlyWithItsKeyAndBackfills) {
    auto e = With({std::make_shared<A>()});
    EXPECT_EQ(NodeInBuild<KeyLater>(*e), nullptr) << "no node before its key";
    e->Add<C>();
    ASSERT_NE(BuiltNode<KeyLater>(*e), nullptr);
    EXPECT_TRUE(BuiltNode<KeyLater>(*e)->HasSettedKey);
    // A was there before the key. The node only starts when C arrives and must then pick up A as
    // well, or it would never be complete.
    EXPECT_EQ(&BuiltNode<KeyLater>(*e)->Get<A>(), e->Get<A>());
    e->Remove<C>();
    KeyLater* started = NodeInBuild<KeyLater>(*e);
    ASSERT_NE(started, nullptr) << "a started node stays in build";
    EXPECT_FALSE(started->HasSettedKey);
    e->Add<C>();
    // The same node object is completed again; the entity does not start a second one for the
    // key's return.
    EXPECT_EQ(NodeInBuild<KeyLater>(*e), started);
    // Two fields, not three: losing the key must have taken its field off the count, or the return
    // would add it twice.
    EXPECT_EQ(started->FieldsCount, 2);
    // Other nodes may log as well, so only the lines that name KeyLater are kept for the
    // comparison.
    Strings keyLater;
    for (const auto& line : Log())
        if (line.find("KeyLater") != std::string::npos) keyLater.push_back(line);
    EXPECT_EQ(keyLater, (Strings{"added KeyLater", "removed KeyLater", "added KeyLater"}));
}

TEST_F(EcsRuntime, SharedKeyStartsNodesInIdOrder) {
    // K alone completes both nodes in one change, so their order comes from the node ids and not
    // from the order of arrival.
    auto e = With({std::make_shared<A>(), std::make_shared<K>()});
    EXPECT_EQ(Log(), (Strings{"added KFirst", "added KSecond"}));
}

TEST_F(EcsRuntime, OneChangeSendsAddedEventsInIdOrderAfterBuildingAll) {
    auto e = With({std::make_shared<A>()});
    bool bNotXBuiltDuringAbAdded = false;
    // BNotX is announced after AB, so finding it built already at this point shows that a change
    // builds all its nodes before it sends the first event.
    H().abAdded = [&](Entity& ent) { bNotXBuiltDuringAbAdded = NodesCollector::HasNode(ent, BNotX::TYPE_ID); };
    e->Add<B>();
    EXPECT_EQ(Log(), (Strings{"added AB", "added BNotX"}));
    EXPECT_TRUE(bNotXBuiltDuringAbAdded);
}

TEST_F(EcsRuntime, ExcludedComponentBreaksAndRestoresItsNode) {
    auto e = With({std::make_shared<B>()});
    Log().clear();
    e->Add<X>();
    EXPECT_EQ(Log(), (Strings{"added BX", "removed BNotX"})) << "node-added before node-removed";
    EXPECT_EQ(BuiltNode<BNotX>(*e), nullptr);
    Log().clear();
    e->Remove<X>();
    // The same rule holds on the way back: the node that becomes complete is announced before the
    // one that breaks.
    EXPECT_EQ(Log(), (Strings{"added BNotX", "removed BX"}));
}

TEST_F(EcsRuntime, NodeRemovedHandlerStillReadsTheRemovedComponent) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    A* removed = e->Get<A>();
    bool had = true;
    const A* throughNode = nullptr;
    H().abRemoved = [&](Entity& ent) {
        had = ent.Has<A>();
        // At this moment the entity no longer lists A, but the node still counts as built and its
        // field still leads to the component. Handlers need this to clean up after it.
        throughNode = NodesCollector::GetNode(ent, AB::TYPE_ID) ? &BuiltNode<AB>(ent)->Get<A>() : nullptr;
    };
    e->Remove<A>();
    EXPECT_FALSE(had);
    EXPECT_EQ(throughNode, removed);
    EXPECT_EQ(NodeInBuild<AB>(*e)->Find<A>(), nullptr) << "cleared once the handlers are done";
}

// Node objects of removed entities serve later entities, starting clean; a node someone still
// holds is never handed to another entity.
TEST_F(EcsRuntime, NodeObjectsAreReusedOnlyWhenNobodyHoldsThem) {
    auto first = With({std::make_shared<A>(), std::make_shared<B>()});
    // The snapshot shares ownership of the node, which is what must keep that object from being
    // given to the next entity.
    auto snapshot = Ecs::NodesOf<AB>();
    ASSERT_EQ(snapshot.size(), 1u);
    Ecs::RemoveEntity(first);
    auto second = With({std::make_shared<A>(), std::make_shared<B>()});
    EXPECT_NE(BuiltNode<AB>(*second), snapshot[0].get());
    EXPECT_FALSE(snapshot[0]->IsBuilt());
    // A node let go by its entity refuses to name one; it returns neither a stale entity nor null.
    EXPECT_THROW(snapshot[0]->GetEntity(), EcsError);

    // A bare pointer holds nothing, so once its entity is removed this object is free for reuse.
    AB* secondNode = BuiltNode<AB>(*second);
    Ecs::RemoveEntity(second);
    // B comes before A this time, so the reused object must fill its fields by type, not in the
    // order left by its last owner.
    auto third = With({std::make_shared<B>(), std::make_shared<A>()});
    AB* reused = BuiltNode<AB>(*third);
    EXPECT_EQ(reused, secondNode);
    // A count left over from the previous owner would make this 3 or 4, and the node would count
    // as complete too early.
    EXPECT_EQ(reused->FieldsCount, 2);
    EXPECT_EQ(&reused->GetEntity(), third.get());
    EXPECT_EQ(&reused->Get<A>(), third->Get<A>());
    EXPECT_EQ(Ecs::EntitiesWithNode(AB::TYPE_ID).Size(), 1u);

    auto keyed = With({std::make_shared<A>(), std::make_shared<C>()});
    Ecs::RemoveEntity(keyed);
    // Has A but not the key, so a KeyLater object coming back from the removed entity must not
    // appear here as already started.
    auto later = With({std::make_shared<A>()});
    EXPECT_EQ(NodeInBuild<KeyLater>(*later), nullptr) << "a reused keyed node still waits for its key";
    later->Add<C>();
    ASSERT_NE(BuiltNode<KeyLater>(*later), nullptr);
    EXPECT_TRUE(BuiltNode<KeyLater>(*later)->HasSettedKey);
    EXPECT_EQ(BuiltNode<KeyLater>(*later)->FieldsCount, 2);
}

TEST_F(EcsRuntime, NodesOfATypeStayInBuildOrderAsNodesComeAndGo) {
    std::vector<EntityPtr> all;
    for (int i = 0; i < 40; ++i) all.push_back(With({std::make_shared<A>(), std::make_shared<B>()}));
    std::vector<uint64_t> expected;
    for (int i = 0; i < 40; ++i) {
        // Of the 40 entities, the ten with i divisible by 4 keep their node, the other even ones
        // lose it with A, and the odd ones are removed altogether. Both ways of losing a node are
        // thus mixed between the survivors, whose order must not change.
        if (i % 4 == 0) expected.push_back(all[i]->Id());
        else if (i % 2 == 0) all[i]->Remove<A>();
        else Ecs::RemoveEntity(all[i]);
    }
    all[2]->Add<A>(); // built again: goes last
    expected.push_back(all[2]->Id());
    std::vector<uint64_t> ids;
    // Adding all[2] gives eleven nodes: the ten survivors in their first order, then the one built
    // anew.
    for (const auto& node : Ecs::NodesOf<AB>()) ids.push_back(node->GetEntity().Id());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(Ecs::FirstNode<AB>()->GetEntity().Id(), all[0]->Id());
    EXPECT_EQ(Ecs::EntitiesWithNode(AB::TYPE_ID).Size(), expected.size());
}

TEST_F(EcsRuntime, ComponentThatNoNodeNamesChangesNothing) {
    auto e = With({std::make_shared<Lonely>()});
    e->Remove<Lonely>();
    EXPECT_TRUE(Log().empty());
    // No node names this component, so it must not even start one.
    EXPECT_EQ(e->StartedNodesCount(), 0u);
}

// A node-removed handler that puts the component back must leave a consistent node: the removal
// and the return are both announced, and the node holds the new component with correct counts.
TEST_F(EcsRuntime, ComponentPutBackByNodeRemovedHandlerKeepsTheNodeConsistent) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    Log().clear();
    H().abRemoved = [&](Entity& ent) {
        // Unset before the Add, so that the second removal further down only logs and does not put
        // A back again.
        H().abRemoved = nullptr;
        ent.Add<A>();
    };
    e->Remove<A>();
    // The removal is announced although A returned in the middle of it, so listeners see a break
    // followed by a new start and not silence.
    EXPECT_EQ(Log(), (Strings{"removed AB", "added AB"}));
    AB* node = BuiltNode<AB>(*e);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(&node->Get<A>(), e->Get<A>());
    // The removal must not finish by clearing the field or lowering the count that the new A has
    // just filled; either would leave a built node with a missing field.
    EXPECT_EQ(node->FieldsCount, 2);
    Log().clear();
    e->Remove<A>();
    EXPECT_EQ(Log(), (Strings{"removed AB"}));
    // Only B is left, so the count drops by one and not by two.
    EXPECT_EQ(NodeInBuild<AB>(*e)->FieldsCount, 1);
}

TEST_F(EcsRuntime, ExcludedComponentComingAndGoingCountsOnce) {
    auto e = With({std::make_shared<B>(), std::make_shared<X>()});
    Log().clear();
    e->Remove<X>();
    EXPECT_EQ(Log(), (Strings{"added BNotX", "removed BX"}));
    e->Add<X>();
    // One excluded component is present, so the count is 1. If it did not fall back to 0 when X
    // leaves, the node could never be complete again.
    EXPECT_EQ(NodeInBuild<BNotX>(*e)->NotFieldsCount, 1);
    e->Remove<X>();
    EXPECT_EQ(NodeInBuild<BNotX>(*e)->NotFieldsCount, 0);
    EXPECT_NE(BuiltNode<BNotX>(*e), nullptr);
}

TEST_F(EcsRuntime, RemovingAnEntityBuildsNoNewNodes) {
    auto e = With({std::make_shared<X>(), std::make_shared<B>()});
    Log().clear();
    Ecs::RemoveEntity(e); // X leaves first, which would complete BNotX
    // When B leaves in its turn, BX is already broken and BNotX was never built, so there is
    // nothing more to report.
    EXPECT_EQ(Log(), (Strings{"removed BX"}));
}

TEST_F(EcsRuntime, CloneDoesNotBuildANodeThatALaterExcludedComponentDrops) {
    auto prototype = MakeEntity();
    prototype->AddComponent(std::make_shared<B>());
    prototype->AddComponent(std::make_shared<X>());
    prototype->AddComponent(std::make_shared<C>());
    // The copies arrive in the order B, X, C. B alone would complete BNotX, but X is still to
    // come, so the clone has to look ahead and hold the node back.
    auto clone = prototype->Clone();
    EXPECT_EQ(Log(), (Strings{"added BX"}));
    EXPECT_EQ(BuiltNode<BNotX>(*clone), nullptr);
    EXPECT_EQ(BuiltNode<KeyedNotX>(*clone), nullptr);
    Log().clear();
    clone->Remove<X>();
    // Once X leaves, both nodes that it barred are built and announced in id order, and only then
    // is BX reported as broken.
    EXPECT_EQ(Log(), (Strings{"added BNotX", "added KeyedNotX", "removed BX"}));
}

TEST_F(EcsRuntime, ACloneInProgressTellsWhichCopiesAreStillToCome) {
    auto prototype = MakeEntity();
    prototype->AddComponent(std::make_shared<A>());
    prototype->AddComponent(std::make_shared<B>());
    auto c = std::make_shared<C>();
    prototype->AddComponent(c);
    // Both flags start at the wrong answer, so the test also fails if the hook is never called.
    bool cPending = false, aPending = true;
    // Runs when B arrives and completes AB, with A already in place and C still to come: the
    // middle of the cloning.
    H().abAdded = [&](Entity& e) {
        // The pending component must differ from the prototype's C, so that a handler reading it
        // early gets the object the clone is going to hold.
        cPending = e.PendingCloneComponent(C::TYPE_ID) != nullptr && e.PendingCloneComponent(C::TYPE_ID) != c;
        aPending = e.PendingCloneComponent(A::TYPE_ID) != nullptr;
    };
    auto clone = prototype->Clone();
    EXPECT_TRUE(cPending) << "the clone's own copy of C, still to come";
    EXPECT_FALSE(aPending) << "A has arrived";
    EXPECT_EQ(clone->PendingCloneComponent(C::TYPE_ID), nullptr) << "nothing pending once cloned";
}

// Updates of components whose nodes have no handlers take a shorter way; the nodes must end up
// just as when handlers are bound: same nodes built, same counts, fields holding what the entity
// holds.
TEST_F(EcsRuntime, NodesWithoutHandlersFollowTheSameRules) {
    auto states = [&](Entity& e) { return NodeStates(e); };
    // Plays one fixed series of changes and returns the node states after each step. It is run
    // once with handlers and once without, and the two traces must match word for word.
    auto run = [&] {
        Strings trace;
        auto e = With({});
        auto step = [&](auto&& change) {
            change();
            trace.push_back(states(*e));
        };
        step([&] { e->Add<B>(); });
        step([&] { e->Add<X>(); });
        step([&] { e->Add<A>(); });
        step([&] { e->Add<C>(); });
        step([&] { e->Remove<X>(); });
        step([&] { e->Add<K>(); });
        // A and then C are taken away while K is still there, so keyed nodes lose an ordinary
        // field in one step and a key in another.
        step([&] { e->Remove<A>(); });
        step([&] { e->Remove<C>(); });
        step([&] { e->Add<A>(); });
        step([&] { e->Remove<K>(); });
        step([&] { e->Remove<B>(); });
        // Cloning has its own way of building nodes, so it is traced too, with X barring some
        // nodes at first and then leaving.
        auto prototype = MakeEntity();
        prototype->AddComponent(std::make_shared<B>());
        prototype->AddComponent(std::make_shared<X>());
        prototype->AddComponent(std::make_shared<C>());
        auto clone = prototype->Clone();
        trace.push_back(states(*clone));
        clone->Remove<X>();
        trace.push_back(states(*clone));
        Ecs::RemoveEntity(clone);
        Ecs::RemoveEntity(e);
        return trace;
    };
    const Strings announced = run();
    ASSERT_FALSE(Log().empty()) << "the first run goes through the handlers";
    // From here on the same steps meet a registry with no handlers, so any difference in the
    // traces comes from the shorter way.
    FillWithoutHandlers();
    EXPECT_EQ(run(), announced);
    EXPECT_TRUE(Log().empty());
}

// Without handlers to tell, a removed entity's nodes are taken down all at once rather than
// component by component. What the next entities find must be the same either way: no list still
// holding the removed entity's nodes, no node object with a field of the removed entity, its
// components let go, and a group left.
TEST_F(EcsRuntime, RemovalWithoutHandlersLeavesWhatRemovalWithHandlersLeaves) {
    // Returns seven lines of text, each recording what can be seen after one step of creating,
    // removing or reusing.
    auto run = [&] {
        Strings trace;
        // Writes the number of entities in each node type, one digit per id, so an entry left
        // behind in any list shows up in its place.
        auto lists = [] {
            std::string out;
            for (int16_t id = 1; id < NODES; ++id) out += std::to_string(Ecs::EntitiesWithNode(id).Size());
            return out;
        };
        auto first = With({std::make_shared<A>(), std::make_shared<B>(), std::make_shared<C>(), std::make_shared<X>(),
                           std::make_shared<K>(), std::make_shared<Lonely>()});
        trace.push_back(NodeStates(*first) + lists());
        // Weak references tell whether the components are really freed; the entity itself is still
        // held by first, so it cannot be what frees them.
        std::weak_ptr<IComponent> a = first->GetShared<A>(), x = first->GetShared<X>();
        // Kept only to compare addresses later. One node is barred by X and the other is built, so
        // both kinds are followed into reuse.
        Node* firstBNotX = NodeInBuild<BNotX>(*first);
        Node* firstAB = BuiltNode<AB>(*first);
        Ecs::RemoveEntity(first);
        trace.push_back(std::to_string(first->ComponentCount()) + (a.expired() && x.expired() ? " freed " : " kept ") +
                        lists());

        // Has no X, so the BNotX object that was barred in the first entity must now be complete,
        // with nothing remembered of the old X.
        auto second = With({std::make_shared<B>(), std::make_shared<C>()});
        trace.push_back(NodeStates(*second) + lists() + (NodeInBuild<BNotX>(*second) == firstBNotX ? " reused" : ""));
        second->Add<A>();
        trace.push_back(NodeStates(*second) + lists() + (BuiltNode<AB>(*second) == firstAB ? " reused" : ""));
        second->Add<X>();
        trace.push_back(NodeStates(*second) + lists());

        auto owner = With({std::make_shared<TestGroup>(), std::make_shared<A>()});
        // The member joins the owner's group through a child copy, so there are two members before
        // one is removed.
        auto member = With({owner->Get<TestGroup>()->CloneAsChildOf(), std::make_shared<B>()});
        const uint64_t group = owner->Get<TestGroup>()->GroupId;
        Ecs::RemoveEntity(member);
        // Only the owner should remain. A removal that skips the component steps must still take
        // the entity out of its group.
        const std::size_t members = EcsGroupController::GetGrouppedEntities(group).Size();
        trace.push_back(std::to_string(members) + " in group " + lists());
        for (const EntityPtr& e : {second, owner}) Ecs::RemoveEntity(e);
        trace.push_back(lists());
        return trace;
    };
    const Strings announced = run();
    ASSERT_FALSE(Log().empty()) << "the first run goes through the handlers";
    FillWithoutHandlers();
    const Strings quiet = run();
    EXPECT_EQ(quiet, announced);
    EXPECT_TRUE(Log().empty());
    ASSERT_EQ(quiet.size(), 7u);
    // Fixed values are checked as well, because two runs that were wrong in the same way would
    // still agree with each other. Here there are no components, both are freed, and all eight
    // lists are empty.
    EXPECT_EQ(quiet[1], "0 freed 00000000");
    EXPECT_NE(quiet[2].find("reused"), std::string::npos) << "node objects of the removed entity serve the next";
    EXPECT_EQ(quiet[5].substr(0, 10), "1 in group");
}

// ---- dispatch --------------------------------------------------------------------------------

TEST_F(EcsRuntime, PriorityThenDeclarationOrderWhateverTheRegistration) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    Ping ping;
    e->SendEvent(ping);
    // Soon comes first with -100 and Last comes last with 100. Late.Tie shares the default
    // priority and follows Early's handlers, although LateSystem was registered first.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie", "Early.Last"}));
}

TEST_F(EcsRuntime, HandlersOfMissingNodesAndInactiveSystemsAreSkipped) {
    auto e = With({std::make_shared<B>()});
    Ecs::SetSystemActive<LateSystem>(false);
    Ping ping;
    e->SendEvent(ping);
    // Without A there is no AB node, so of EarlySystem's handlers only the one on BNotX is left.
    EXPECT_EQ(ping.Trace, (Strings{"Early.OnB"}));
    Ping global;
    // The stub entity carries the stub node and none of the others, so only the global handler
    // answers.
    Ecs::STUB()->SendEvent(global);
    EXPECT_EQ(global.Trace, (Strings{"Early.Global"}));
}

// Handlers bound one after another to one node type are skipped together when the node goes.
TEST_F(EcsRuntime, AHandlerBreakingItsNodeSkipsTheRestOfThatNodesHandlersOnly) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    // Takes A away in the middle of a run of handlers bound to AB. BNotX needs only B and
    // survives.
    H().pingFirst = [](Entity& entity) { entity.Remove<A>(); };
    Ping ping;
    e->SendEvent(ping);
    // Second, Late.Tie and Last all need AB and are dropped, while OnB between them still runs.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.OnB"}));
    H().pingFirst = nullptr;
    e->Add<A>();
    Ping again;
    e->SendEvent(again);
    EXPECT_EQ(again.Trace, (Strings{"Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie", "Early.Last"}));
}

TEST_F(EcsRuntime, CancelStopsLaterHandlersButLinksStillReceiveTheEvent) {
    auto owner = With({std::make_shared<A>(), std::make_shared<B>()});
    auto linked = With({std::make_shared<A>(), std::make_shared<B>()});
    auto second = With({std::make_shared<A>(), std::make_shared<B>()});
    Ecs::LinkEntities(Ping::TYPE_ID, owner, linked);
    Ecs::LinkEntities(Ping::TYPE_ID, linked, second);
    // Without a map of its own, second would not write itself into the event, and the owner check
    // below could not tell whether the event had got that far.
    Ecs::LinkEntities(Pong::TYPE_ID, second, owner); // gives `second` a link map of its own
    late->cancel = true;
    Ping ping;
    owner->SendEvent(ping);
    // The cancel stays set while the event travels on, so neither linked nor second adds a line;
    // the trace is the owner's alone, without Last.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie"}));
    EXPECT_EQ(ping.LinkedOwnerEntity, second) << "each entity with links sets itself as the owner";
}

TEST_F(EcsRuntime, LinkedOwnerIsSetOnlyWhenTheReceiverHasLinks) {
    auto owner = With({std::make_shared<A>(), std::make_shared<B>()});
    auto linked = With({std::make_shared<B>()});
    Ping plain;
    owner->SendEvent(plain);
    EXPECT_EQ(plain.LinkedOwnerEntity, nullptr);
    Ecs::LinkEntities(Ping::TYPE_ID, owner, linked);
    Ecs::LinkEntities(Ping::TYPE_ID, owner, linked); // twice: no effect
    Ping ping;
    owner->SendEvent(ping);
    EXPECT_EQ(ping.LinkedOwnerEntity, owner);
    // One from the owner and one from linked. Had the repeated link been stored twice, there would
    // be three.
    EXPECT_EQ(std::count(ping.Trace.begin(), ping.Trace.end(), "Early.OnB"), 2);
    Ecs::UnlinkEntities(Ping::TYPE_ID, owner, linked);
    // The key for pings stays in the map after its last link is gone, so finding it there does not
    // mean that a link exists.
    EXPECT_TRUE(owner->GetLinkedEntities().count(Ping::TYPE_ID)) << "an emptied set stays";
}

TEST_F(EcsRuntime, RemovingTheReceiverStopsItsHandlersAndLinksStillRun) {
    auto owner = With({std::make_shared<A>(), std::make_shared<B>()});
    auto linked = With({std::make_shared<B>()});
    Ecs::LinkEntities(Ping::TYPE_ID, owner, linked);
    H().pingFirst = [&](Entity& e) {
        // The id check limits the removal to the owner, in case the hook is ever reached through
        // the linked entity.
        if (e.Id() == owner->Id()) Ecs::RemoveEntity(e.shared_from_this());
    };
    Ping ping;
    owner->SendEvent(ping);
    // The owner is gone after First, so its own OnB no longer runs; the one in the trace belongs
    // to the linked entity.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.OnB"}));
}

// Only the registry holds the receiver; its own handler removes it and then still reads it.
TEST_F(EcsRuntime, ReceiverRemovedByItsHandlerLivesToTheEndOfTheDispatch) {
    EntityWeak weak;
    Entity* receiver = nullptr;
    {
        auto e = With({std::make_shared<A>(), std::make_shared<B>()});
        weak = e;
        // A bare pointer, so that when this block ends the registry is the last to hold the
        // entity.
        receiver = e.get();
    }
    bool stillReadable = false;
    H().pingFirst = [&](Entity& e) {
        Ecs::RemoveEntity(e.shared_from_this());
        // Once RemoveEntity has dropped the registry's share, the dispatch must be what keeps the
        // entity alive; otherwise the handler would be reading freed memory here.
        stillReadable = !e.IsRegistered() && !e.Has<A>() && !weak.expired();
    };
    Ping ping;
    receiver->SendEvent(ping);
    EXPECT_TRUE(stillReadable);
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First"}));
    EXPECT_TRUE(weak.expired()) << "freed once the dispatch is over";
}

TEST_F(EcsRuntime, LinkChangesDuringTheWalkDoNotDisturbIt) {
    auto owner = With({std::make_shared<B>()});
    auto first = With({std::make_shared<A>(), std::make_shared<B>()});
    auto second = With({std::make_shared<B>()});
    auto third = With({std::make_shared<B>()});
    Ecs::LinkEntities(Ping::TYPE_ID, owner, first);
    Ecs::LinkEntities(Ping::TYPE_ID, owner, second);
    // Runs while the ping is with first, so the owner's links change in the middle of being
    // walked: two are taken away and one is added.
    H().pingFirst = [&](Entity&) {
        Ecs::UnlinkEntities(Ping::TYPE_ID, owner, first);
        Ecs::UnlinkEntities(Ping::TYPE_ID, owner, second);
        Ecs::LinkEntities(Ping::TYPE_ID, owner, third);
    };
    Ping ping;
    owner->SendEvent(ping);
    // The walk goes by the links as they stood when it began. Second is still served though
    // already unlinked, and third, linked too late, is not.
    EXPECT_EQ(std::count(ping.Trace.begin(), ping.Trace.end(), "Early.OnB"), 3) << "owner, first and second";
}

// owner -> middle -> leaf: the owner's link holds the middle entity, which keeps passing events on
// after its removal; only unlinking frees it.
TEST_F(EcsRuntime, LinksKeepRemovedEntitiesAliveAndPassingEventsUntilUnlinked) {
    // Counts are compared with this start value, because entities such as the stub are alive
    // already.
    const std::size_t before = Entity::LiveObjects();
    auto owner = With({std::make_shared<B>()});
    auto middle = With({std::make_shared<B>()});
    auto leaf = With({std::make_shared<A>(), std::make_shared<B>()});
    Ecs::LinkEntities(Ping::TYPE_ID, owner, middle);
    Ecs::LinkEntities(Ping::TYPE_ID, middle, leaf);
    EntityWeak middleWeak = middle;
    Ecs::RemoveEntity(middle);
    // Gives up the test's own share, so that only the owner's link can be keeping middle alive.
    middle.reset();
    ASSERT_FALSE(middleWeak.expired());

    Ping ping;
    owner->SendEvent(ping);
    EXPECT_EQ(ping.Trace, (Strings{"Early.OnB", "Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie",
                                   "Early.Last"}))
        << "the owner's handler, none of the removed middle's, then the leaf's";
    // The owner writes itself first and middle then overwrites it; leaf has no links and leaves
    // the entry alone.
    EXPECT_EQ(ping.LinkedOwnerEntity, middleWeak.lock());
    ping.LinkedOwnerEntity.reset(); // the event holds the last owner too

    // The locked pointer lasts only to the end of this statement, so it does not disturb the check
    // on the next one.
    Ecs::UnlinkEntities(Ping::TYPE_ID, owner, middleWeak.lock());
    EXPECT_TRUE(middleWeak.expired()) << "unlinked, nothing holds it";
    // Two more than at the start: the owner and the leaf, both still registered.
    EXPECT_EQ(Entity::LiveObjects(), before + 2);
}

// Two entities linked both ways hold each other; removed and unlinked, both are freed.
TEST_F(EcsRuntime, RemovedAndUnlinkedEntitiesAreFreed) {
    const std::size_t before = Entity::LiveObjects();
    auto one = With({std::make_shared<B>()});
    auto two = With({std::make_shared<B>()});
    Ecs::LinkEntities(Ping::TYPE_ID, one, two);
    Ecs::LinkEntities(Ping::TYPE_ID, two, one);
    // A second link under another event type holds the entity separately, so it has to be undone
    // separately too.
    Ecs::LinkEntities(Pong::TYPE_ID, one, two);
    EXPECT_EQ(Entity::LiveObjects(), before + 2);
    // Removal alone does not cut the links; the two would go on holding each other without the
    // unlinking below.
    Ecs::RemoveEntity(one);
    Ecs::RemoveEntity(two);
    EntityWeak oneWeak = one, twoWeak = two;
    Ecs::UnlinkEntities(Ping::TYPE_ID, one, two);
    Ecs::UnlinkEntities(Ping::TYPE_ID, two, one);
    Ecs::UnlinkEntities(Pong::TYPE_ID, one, two);
    one.reset();
    two.reset();
    EXPECT_TRUE(oneWeak.expired());
    EXPECT_TRUE(twoWeak.expired());
    EXPECT_EQ(Entity::LiveObjects(), before);
}

// Watches the entity that holds it: its destructor runs while that entity is being destroyed.
struct SelfWatcher : Component<SelfWatcher> {
    static constexpr int16_t TYPE_ID = 301;
    // A weak reference to its own holder; a strong one would form a cycle and the entity would
    // never be freed.
    EntityWeak Self;
    // Points to a variable of the test, which has to outlive the entity. Null means that nobody is
    // listening.
    bool* SawExpired = nullptr;
    ~SelfWatcher() override {
        // Checks both ways of asking, since a lock that succeeded here would revive an entity that
        // is already being taken apart.
        if (SawExpired) *SawExpired = Self.expired() && !Self.lock();
    }
};

// The counts of an entity outlive it while weak references remain, wherever those are dropped:
// after the entity, or inside its own destruction.
TEST_F(EcsRuntime, WeakReferencesOutliveTheirEntity) {
    const std::size_t before = Entity::LiveObjects();
    EntityWeak outer;
    bool sawExpired = false;
    {
        EntityPtr e = MakeEntity();
        auto watcher = e->Add<SelfWatcher>();
        watcher->Self = e;
        watcher->SawExpired = &sawExpired;
        // Leaves the entity as the only holder, so that the component dies during the entity's
        // destruction and not at the end of this block.
        watcher.reset();
        outer = e;
        EntityPtr same = e->shared_from_this();
        EXPECT_EQ(same, e);
        // Just e and same are counted; the weak references held by the watcher and by outer add
        // nothing.
        EXPECT_EQ(e.use_count(), 2);
        EntityWeak copy = outer;
        EXPECT_EQ(copy.lock(), e);
    }
    EXPECT_TRUE(sawExpired) << "in its own destruction the entity is no longer lockable";
    EXPECT_EQ(Entity::LiveObjects(), before);
    EXPECT_TRUE(outer.expired());
    // Copying a reference whose entity is gone must work, and the copy yields null like the
    // original.
    EntityWeak copied = outer;
    EXPECT_EQ(copied.lock(), nullptr);
    outer.reset();
    EXPECT_TRUE(outer.expired());
}

TEST_F(EcsRuntime, SystemActivationHooksAndRegistrationErrors) {
    EXPECT_EQ(early->activations, 1) << "registered as active";
    Ecs::SetSystemActive<EarlySystem>(true);
    // Asking for the state it already has must not call the hook again, so the count stays at 1.
    EXPECT_EQ(early->activations, 1);
    Ecs::SetSystemActive<EarlySystem>(false);
    EXPECT_EQ(early->deactivations, 1);
    EXPECT_THROW(Ecs::RegisterSystem<EarlySystem>(true), EcsError);
    // Has a valid Bind but is never registered, so switching it and declaring it in the event
    // tables both have to fail.
    struct Unregistered : EcsSystem {
        static void Bind(Binder<Unregistered>&) {}
    };
    EXPECT_THROW(Ecs::SetSystemActive<Unregistered>(true), EcsError);
    SystemBindEntry missing[] = {BindEntryOf<Unregistered>()};
    EXPECT_THROW(Ecs::FillEventsIds(missing), EcsError);
}

// System and handler names are fixed by the compiler, not parsed on every registry fill.
static_assert(OstrumEcs::SystemNameOf<EarlySystem>() == "EarlySystem");
static_assert(OstrumEcs::detail::MemberNameOf<&EarlySystem::Soon>() == "Soon");
static_assert(AB::Name() == "AB");

TEST_F(EcsRuntime, BindingsCarryTheirNamesAndInvokeChecksTheClasses) {
    const auto& list = Ecs::EventHandlers(Ping::TYPE_ID);
    ASSERT_FALSE(list.empty());
    // Soon has the lowest priority number, so after sorting it heads the list of handlers for
    // pings.
    EXPECT_EQ(list.front().SystemName, "EarlySystem");
    EXPECT_EQ(list.front().MethodName, "Soon");
    EXPECT_EQ(list.front().NodeTypeId, AB::TYPE_ID);
    Pong wrongEvent;
    AB node;
    // The class of the event is checked before the handler is called; otherwise Early.Soon would
    // write to the trace of an object that is not a Ping.
    EXPECT_THROW(list.front().Invoke(wrongEvent, node), EcsError);
    EXPECT_EQ(Ecs::NodeAddedHandlers(AB::TYPE_ID).size(), 1u);
    EXPECT_TRUE(Ecs::NodeRemoveHandlers(KSecond::TYPE_ID).empty());
}

// The receiver removed and registered again by a handler, with the same components: its new node
// objects reach the handlers after it, never the ones it let go.
TEST_F(EcsRuntime, AReceiverRegisteredAgainMidDispatchHandsLaterHandlersItsNewNodes) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    // Kept to compare addresses; the node it points to is let go by the entity in the hook below.
    AB* const before = BuiltNode<AB>(*e);
    H().pingFirst = [](Entity& entity) {
        // Holds the entity across the moment when the registry has dropped it and has not yet
        // taken it back.
        EntityPtr self = entity.shared_from_this();
        Ecs::RemoveEntity(self);
        Ecs::RegisterEntity(self);
        self->Add<A>();
        self->Add<B>();
    };
    AB* seen = nullptr;
    Entity* seenEntity = nullptr;
    H().pingSecond = [&](AB& n) {
        seen = &n;
        // GetEntity throws on a node that was let go, so this call would itself expose an old node
        // being handed on.
        seenEntity = &n.GetEntity();
    };
    Ping ping;
    e->SendEvent(ping);
    // Nothing is skipped: the handlers after First find AB and BNotX again, because both were
    // built anew before the dispatch went on.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie", "Early.Last"}));
    ASSERT_NE(BuiltNode<AB>(*e), nullptr);
    EXPECT_EQ(seen, BuiltNode<AB>(*e));
    EXPECT_NE(seen, before) << "the node let go is not handed on";
    EXPECT_EQ(seenEntity, e.get());
}

// Resetting the registry from a handler would leave the running dispatch on freed entities.
TEST_F(EcsRuntime, ResetWhileHandlersRunIsRefusedAndChangesNothing) {
    auto e = With({std::make_shared<A>(), std::make_shared<B>()});
    bool refused = false;
    H().pingFirst = [&](Entity&) {
        // Caught inside the hook, so that the error does not end the dispatch and the rest of the
        // trace can be checked.
        try {
            Ecs::Reset();
        } catch (const EcsError&) {
            refused = true;
        }
    };
    Ping ping;
    e->SendEvent(ping);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(e->IsRegistered());
    // The trace is complete, so the refused reset left the handlers after it untouched.
    EXPECT_EQ(ping.Trace, (Strings{"Early.Soon", "Early.First", "Early.Second", "Early.OnB", "Late.Tie", "Early.Last"}));
    EXPECT_EQ(Ecs::FindEntity(e->Id()), e);
}

// Links put into the map by its holder are followed like those of LinkEntities; events of types
// with no links still make the receiver their owner.
TEST_F(EcsRuntime, LinksFilledThroughTheMapAreFollowed) {
    auto owner = With({std::make_shared<B>()});
    auto viaLink = With({std::make_shared<B>()});
    auto viaMap = With({std::make_shared<B>()});
    Ecs::LinkEntities(Pong::TYPE_ID, owner, viaLink);
    Pong pong;
    owner->SendEvent(pong);
    // The owner has a link for pongs, so it writes itself into the event; viaLink has none and
    // does not overwrite it.
    EXPECT_EQ(pong.LinkedOwnerEntity, owner);
    Ping unlinked;
    owner->SendEvent(unlinked);
    EXPECT_EQ(unlinked.Trace, (Strings{"Early.OnB"})) << "no link for pings yet";
    // Having any link map at all is enough to become the owner, even though no ping link exists
    // yet.
    EXPECT_EQ(unlinked.LinkedOwnerEntity, owner);
    // Goes around LinkEntities and fills the set by hand, keyed by the target's id. The dispatch
    // must read the map as it is now and not rely on something LinkEntities remembered.
    owner->GetLinkedEntities()[Ping::TYPE_ID].Insert(viaMap->Id(), viaMap);
    Ping ping;
    owner->SendEvent(ping);
    EXPECT_EQ(ping.Trace, (Strings{"Early.OnB", "Early.OnB"}));
}

// ---- groups ----------------------------------------------------------------------------------

// Member sets are remembered by group id; ids that share a place, groups that empty and come
// back, and a reset must each read the set the group has now.
TEST_F(EcsRuntime, MemberSetsFollowTheirGroupsThroughEmptyingAndReset) {
    // These are the ids 7, 263 and 519, chosen to fall on the same place where remembered sets are
    // kept.
    const uint64_t one = 7, sharing = 7 + 256, third = 7 + 512;
    auto first = With({std::make_shared<TestGroup>(one, false)});
    auto second = With({std::make_shared<TestGroup>(sharing, false)});
    auto members = [](uint64_t id) { return EcsGroupController::GetGrouppedEntities(id).Keys(); };
    using Ids = std::vector<uint64_t>;
    // In the second round each read meets a place last used by another of the three ids, so a set
    // returned without checking its id would be the wrong one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(members(one), (Ids{first->Id()}));
        EXPECT_EQ(members(sharing), (Ids{second->Id()}));
        EXPECT_EQ(members(third), Ids{});
    }
    Ecs::RemoveEntity(first);
    // The set just read for this id must not be served from memory now that its group is empty.
    EXPECT_EQ(members(one), Ids{}) << "emptied";
    EXPECT_EQ(members(sharing), (Ids{second->Id()}));
    auto back = With({std::make_shared<TestGroup>(one, false)});
    // Fills the id that read as empty in both rounds above, so a remembered "no members" must give
    // way too.
    auto joining = With({std::make_shared<TestGroup>(third, false)});
    EXPECT_EQ(members(one), (Ids{back->Id()})) << "a new set for the same id";
    EXPECT_EQ(members(third), (Ids{joining->Id()}));
    EXPECT_EQ(members(sharing), (Ids{second->Id()}));
    // Leaving by losing the group component has to empty the set just as removing the entity did.
    second->Remove<TestGroup>();
    EXPECT_EQ(members(sharing), Ids{});
    FillWithoutHandlers();
    for (uint64_t id : {one, sharing, third}) EXPECT_EQ(members(id), Ids{}) << id;
}

TEST_F(EcsRuntime, ClonesOwnGroupsOfTheirOwnAndChildrenJoin) {
    auto prototype = MakeEntity();
    prototype->AddComponent(std::make_shared<TestGroup>());
    auto one = prototype->Clone();
    auto two = prototype->Clone();
    auto* g1 = one->Get<TestGroup>();
    auto* g2 = two->Get<TestGroup>();
    // Each clone gets a fresh group id; had the id been copied, both clones would own one group
    // together.
    EXPECT_NE(g1->GroupId, g2->GroupId);
    EXPECT_TRUE(g1->IsGroupOwner && g2->IsGroupOwner);

    auto member = Ecs::CreateEntity();
    // The child copy carries the same group id but not the ownership, so the owner found below is
    // still the first clone.
    member->AddComponent(g1->CloneAsChildOf());
    EXPECT_EQ(EcsGroupController::GetGroupOwner(*member->Get<TestGroup>()), one);
    EXPECT_EQ(EcsGroupController::GetGrouppedEntities(*g1).Size(), 2u);
    // Asking for the owner of a group the entity is not in gives null, while asking for its
    // members, as at the end of this test, throws.
    EXPECT_EQ(EcsGroupController::GetGroupOwner(*member, OtherGroup::TYPE_ID), nullptr);

    // Copied out because g1 points into an entity that is removed before the id is used for the
    // last time.
    const uint64_t id = g1->GroupId;
    // Kept as a reference because its address matters: groups without members share one empty set,
    // and the checks below compare against it.
    const EntitySet& never = EcsGroupController::GetGrouppedEntities(uint64_t{12345});
    EXPECT_TRUE(never.Empty()) << "a group that never had a member reads as empty";
    Ecs::RemoveEntity(member);
    EXPECT_NE(&EcsGroupController::GetGrouppedEntities(id), &never) << "the owner is still a member";
    Ecs::RemoveEntity(one);
    // An emptied group keeps no set of its own: it reads as a group that never had a member.
    EXPECT_EQ(&EcsGroupController::GetGrouppedEntities(id), &never);
    EXPECT_THROW(EcsGroupController::GetGrouppedEntities(*two, OtherGroup::TYPE_ID), EcsError);
}

TEST_F(EcsRuntime, GroupIsUpdatedBeforeNodesOnBothSides) {
    bool memberOnAdd = false, memberOnRemove = true;
    H().groupedAdded = [&](Entity& e) {
        // The entity must already be listed in its group when the node is announced, so that a
        // handler can rely on the member set.
        memberOnAdd = EcsGroupController::GetGrouppedEntities(e, TestGroup::TYPE_ID).Contains(e.Id());
    };
    H().groupedRemoved = [&](Entity& e) {
        // The entity has lost the group component by now, so the group is read through the node,
        // which still holds it.
        auto* node = static_cast<Grouped*>(NodesCollector::GetNode(e, Grouped::TYPE_ID).get());
        memberOnRemove = EcsGroupController::GetGrouppedEntities(node->Get<TestGroup>()).Contains(e.Id());
    };
    auto e = With({std::make_shared<A>(), std::make_shared<TestGroup>(uint64_t{500}, false)});
    e->Remove<TestGroup>();
    EXPECT_TRUE(memberOnAdd);
    // On leaving, too, the group changes first: the handler no longer finds the entity among the
    // members.
    EXPECT_FALSE(memberOnRemove);
    EXPECT_EQ(EcsGroupController::GetGroupOwner(TestGroup(500, false)), nullptr) << "no flagged member";
}

// Groups whose ids share a look-up slot (ids 512 apart) each read as their own, an emptied one as
// empty, one made again under an emptied id as the new one; a reset forgets them all.
TEST_F(EcsRuntime, GroupsSharingALookUpSlotEachReadAsTheirOwn) {
    // The ids are 700, 1212 and 1724; the third never gets a member and must not read as one of
    // the other two.
    constexpr uint64_t first = 700, second = first + 512, third = first + 1024;
    auto a = With({std::make_shared<TestGroup>(first, true)});
    auto b = With({std::make_shared<TestGroup>(second, true)});
    // Each read takes the slot the other read then meets.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(first).Contains(a->Id()));
        EXPECT_FALSE(EcsGroupController::GetGrouppedEntities(first).Contains(b->Id()));
        EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(second).Contains(b->Id()));
        EXPECT_EQ(EcsGroupController::GetGrouppedEntities(second).Size(), 1u);
    }
    // A loose component with the right id is enough to ask with. Its own flag is false, so the
    // owner comes from the members and not from the argument.
    EXPECT_EQ(EcsGroupController::GetGroupOwner(TestGroup(second, false)), b);
    EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(third).Empty());

    EXPECT_EQ(EcsGroupController::GetGrouppedEntities(first).Size(), 1u);
    Ecs::RemoveEntity(a);
    EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(first).Empty()) << "an emptied group's set is gone";
    EXPECT_TRUE(EcsGroupController::MembersOf(TestGroup(first, false)).empty());
    // The group is made anew under an id that was read as empty a moment ago, and it must list
    // only the new entity.
    auto again = With({std::make_shared<TestGroup>(first, true)});
    EXPECT_EQ(EcsGroupController::MembersOf(TestGroup(first, false)), std::vector<EntityPtr>{again});
    EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(second).Contains(b->Id()));

    // Resets the groups alone while b and again stay registered, so the sets must be empty because
    // they were forgotten and not because the entities left.
    EcsGroupController::Reset();
    EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(first).Empty());
    EXPECT_TRUE(EcsGroupController::GetGrouppedEntities(second).Empty());
}

} // namespace
} // namespace EcsTest
