/*
 * Holds the registry's component, event, node and system tables against the golden tables that
 * RegistryGolden loads, row by row and in order. Some tests read the registry's tables directly;
 * others run EcsCodeGeneratedFiller first and then look at what it put into the static state of
 * Ecs and NodesCollector. That state outlives a single test, so the fixture resets Ecs before and
 * after each one, and a test that needs filled slots has to fill them itself. The golden node rows
 * refer to components by name and the registry by id, so FieldIds translates before the two are
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "registry/all_nodes.h"
#include "registry/component_ids.h"
#include "registry/event_ids.h"
#include "registry/filler.h"
#include "registry/node_metadata.h"
#include "registry/node_tables.h"
#include "registry/system_order.h"
#include "golden.h"

namespace {

using Brevane::EcsCodeGeneratedFiller;
using OstrumEcs::Ecs;
using OstrumEcs::NodeMetaData;
using OstrumEcs::NodesCollector;

class RegistryTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ecs::Reset();
        // A fatal failure in SetUp keeps gtest from running the test body, so a golden table that
        // fails to load is reported here and G() is not reached with a null pointer.
        ASSERT_NO_THROW(golden_ = &RegistryGolden::Load());
    }
    void TearDown() override { Ecs::Reset(); }

    const RegistryGolden::Tables& G() const { return *golden_; }

    // Turns the golden component names into ids in the row's field order, because the metadata
    // lists are compared element by element. With excludedOnly it keeps just the excluded fields:
    // node 39 names five components, and its shortened list is 151, 403.
    std::vector<int16_t> FieldIds(const RegistryGolden::NodeType& n, bool excludedOnly) const {
        std::vector<int16_t> ids;
        for (const auto& f : n.Fields)
            if (!excludedOnly || f.Excluded) ids.push_back(static_cast<int16_t>(G().ComponentId(f.Component)));
        return ids;
    }

    // Keeps order and repeats, so comparing the result also catches a node type filed twice or out
    // of order.
    static std::vector<int16_t> IdsOf(const std::vector<NodeMetaData>& metas) {
        std::vector<int16_t> ids;
        for (const NodeMetaData& m : metas) ids.push_back(m.Id);
        return ids;
    }

    // Points at the object Load returns by reference; the fixture does not own it.
    const RegistryGolden::Tables* golden_ = nullptr;
};

// Spells a clone kind as the golden table does. A value outside the three cases falls through to
// "?", so there is a string to compare whatever the row holds.
std::string CloneName(OstrumEcs::CloneKind kind) {
    switch (kind) {
    case OstrumEcs::CloneKind::Copy: return "copy";
    case OstrumEcs::CloneKind::None: return "none";
    case OstrumEcs::CloneKind::NoneScene: return "none-scene";
    }
    return "?";
}

TEST_F(RegistryTablesTest, ComponentRowsMatchTheGoldenTable) {
    const auto& rows = Brevane::Registry::COMPONENTS;
    // Has to be fatal: the loop indexes the golden rows by the registry's size.
    ASSERT_EQ(std::size(rows), G().Components.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(G().Components[i].Name);
        EXPECT_EQ(rows[i].Id, G().Components[i].Id);
        EXPECT_EQ(rows[i].Name, G().Components[i].Name);
        EXPECT_EQ(CloneName(rows[i].Clone), G().Components[i].Clone);
    }
    // The framework's own stub component answers the id the table gives it.
    EXPECT_EQ(OstrumEcs::EntityStubComponent::TYPE_ID, G().ComponentId("EntityStubComponent"));
}

TEST_F(RegistryTablesTest, ComponentSlotsExistForEveryIdAndStartEmpty) {
    // Runs the component step alone, so the slots exist while no node type has been filed in them
    // yet.
    EcsCodeGeneratedFiller::FillComponentsIds();
    EXPECT_EQ(Ecs::ComponentTypesCount(), 530);
    EXPECT_EQ(Ecs::EventTypesCount(), 137);
    for (int16_t c = 0; c < 530; ++c) EXPECT_TRUE(NodesCollector::NodesOfComponent(c).empty()) << c;
    // Component ids run from 0 to 529, so 530 is the first one past the end, and asking for it
    // throws instead of adding a slot. Event id 137 below is the same case.
    EXPECT_THROW(NodesCollector::NodesOfComponent(530), OstrumEcs::EcsError);
    for (int16_t e = 0; e < 137; ++e) EXPECT_TRUE(Ecs::EventHandlers(e).empty()) << e;
    EXPECT_THROW(Ecs::EventHandlers(137), OstrumEcs::EcsError);
    EXPECT_EQ(EcsCodeGeneratedFiller::NODES_COUNT(), 0);
}

TEST_F(RegistryTablesTest, EventRowsMatchTheGoldenTable) {
    const auto& rows = Brevane::Registry::EVENTS;
    ASSERT_EQ(std::size(rows), G().Events.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(rows[i].Id, G().Events[i].Id);
        EXPECT_EQ(rows[i].Name, G().Events[i].Name);
    }
    // These two ids are constants of the framework's own event types, apart from the table's rows,
    // so they are pinned separately.
    EXPECT_EQ(OstrumEcs::NodeAddedEvent::TYPE_ID, 0);
    EXPECT_EQ(OstrumEcs::NodeRemoveEvent::TYPE_ID, 1);
}

// Every node type's metadata, as FillNodesIds files it, is its golden row, and a node made by its
// factory is an empty node of that very type.
TEST_F(RegistryTablesTest, NodeMetaDataMatchesEveryGoldenRow) {
    const auto metas = Brevane::Registry::AllNodeMetaData();
    ASSERT_EQ(metas.size(), G().Nodes.size());
    EXPECT_EQ(metas.size(), static_cast<std::size_t>(Brevane::Registry::NODE_TYPES_COUNT));
    for (std::size_t i = 0; i < metas.size(); ++i) {
        const NodeMetaData& m = metas[i];
        const RegistryGolden::NodeType& n = G().Nodes[i];
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(m.Id, n.Id);
        EXPECT_EQ(m.Name, n.Name);
        EXPECT_EQ(m.NeedsKey, !n.Key.empty());
        // A node type without a key carries -1, which cannot be mistaken for a component id since
        // those start at 0.
        EXPECT_EQ(m.KeyId, n.Key.empty() ? -1 : G().ComponentId(n.Key));
        // ComponentIds includes the excluded fields; NotFields below repeats just those. The copy
        // into a vector gives both sides of the comparison one type.
        EXPECT_EQ(std::vector<int16_t>(m.ComponentIds.begin(), m.ComponentIds.end()), FieldIds(n, false));
        EXPECT_EQ(m.NotFields, FieldIds(n, true));
        EXPECT_EQ(m.ComponentFieldsCount, n.Counted);
        // Fatal, because the next step calls through the pointer.
        ASSERT_NE(m.CreateMethod, nullptr);
        OstrumEcs::NodePtr node = m.CreateMethod();
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->NodeTypeId(), n.Id);
        EXPECT_EQ(node->TypeName(), n.Name);
        EXPECT_EQ(std::vector<int16_t>(node->Components().begin(), node->Components().end()), FieldIds(n, false));
        EXPECT_EQ(node->FieldsCount, 0);
        EXPECT_EQ(node->NotFieldsCount, 0);
        EXPECT_FALSE(node->IsBuilt());
        // The first node is still held here, so the second cannot be given its freed address and
        // pass for the same node.
        EXPECT_NE(m.CreateMethod(), node) << "each call makes a new node";
    }
}

// Each node type is declared in the header of the subsystem its row names.
TEST_F(RegistryTablesTest, NodeTypesSitInTheirSubsystemsTables) {
    // An entry in actual appears when a row is pushed, so a table without rows leaves no empty
    // list behind to upset the comparison. Within a subsystem the ids have to come in golden order
    // too.
    std::map<int, std::vector<int>> expected, actual;
    for (const auto& n : G().Nodes) expected[n.Subsystem].push_back(n.Id);
    for (const auto& table : Brevane::Registry::NODE_ROW_TABLES)
        for (const auto& row : table.Rows()) actual[table.Subsystem].push_back(row.Id);
    EXPECT_EQ(actual, expected);
}

// The node type list of all_nodes.h names each golden node type, in ascending id. Read as one
// constant table, so that the 563 types cost no per-type code.
template <class... Ns>
constexpr std::array<std::pair<int16_t, std::string_view>, sizeof...(Ns)> Listed(OstrumEcs::TypeList<Ns...>*) {
    return {std::pair<int16_t, std::string_view>{Ns::TYPE_ID, Ns::Name()}...};
}

TEST_F(RegistryTablesTest, AllNodeTypesListNamesEveryGoldenNode) {
    // The null pointer only lets the compiler deduce the type list and is never read. Being
    // constexpr, the table also requires TYPE_ID and Name() of the listed types to be usable at
    // compile time.
    static constexpr auto listed = Listed(static_cast<Brevane::Registry::AllNodeTypes*>(nullptr));
    ASSERT_EQ(listed.size(), G().Nodes.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].first, G().Nodes[i].Id);
        EXPECT_EQ(listed[i].second, G().Nodes[i].Name);
    }
}

// Every component's collection lists the node types that name it, excluded fields included, in
// ascending node id, each record being that node type's metadata.
TEST_F(RegistryTablesTest, ComponentCollectionsHoldTheirNodeTypesInAscendingId) {
    EcsCodeGeneratedFiller::FillEcsData();
    std::map<int, std::vector<int16_t>> expected;
    for (const auto& n : G().Nodes)
        for (const auto& f : n.Fields) expected[G().ComponentId(f.Component)].push_back(static_cast<int16_t>(n.Id));
    std::map<int16_t, const NodeMetaData*> byId;
    for (const NodeMetaData& m : Brevane::Registry::AllNodeMetaData()) byId[m.Id] = &m;

    for (int16_t c = 0; c < 530; ++c) {
        const auto& metas = NodesCollector::NodesOfComponent(c);
        // A component that no golden node names has no entry, and operator[] then gives an empty
        // list, so unused ids are checked to be empty as well.
        ASSERT_EQ(IdsOf(metas), expected[c]) << "component " << c;
        for (const NodeMetaData& m : metas) {
            const NodeMetaData& own = *byId.at(m.Id);
            EXPECT_EQ(m.KeyId, own.KeyId) << m.Name;
            EXPECT_EQ(m.NotFields, own.NotFields) << m.Name;
            EXPECT_EQ(m.ComponentFieldsCount, own.ComponentFieldsCount) << m.Name;
            EXPECT_EQ(m.CreateMethod, own.CreateMethod) << m.Name;
        }
    }
}

TEST_F(RegistryTablesTest, NodeRegistrationEdgeCases) {
    EcsCodeGeneratedFiller::FillComponentsIds();
    EXPECT_EQ(EcsCodeGeneratedFiller::NODES_COUNT(), 0) << "the node count is written last";
    // Comes after FillComponentsIds, whose slots the node types are filed into.
    EcsCodeGeneratedFiller::FillNodesIds();
    EXPECT_EQ(EcsCodeGeneratedFiller::NODES_COUNT(), 566);

    // The stub component's collection: node 0 alone, unkeyed, counting its one field.
    const auto& stub = NodesCollector::NodesOfComponent(0);
    // Fatal, since the checks below read the first element.
    ASSERT_EQ(stub.size(), 1u);
    EXPECT_EQ(stub[0].Id, 0);
    EXPECT_FALSE(stub[0].NeedsKey);
    EXPECT_EQ(stub[0].KeyId, -1);
    EXPECT_EQ(stub[0].ComponentFieldsCount, 1);
    EXPECT_TRUE(stub[0].NotFields.empty());

    // AIComponent keys nodes 1, 4 and 5 and no other node names it.
    const auto& ai = NodesCollector::NodesOfComponent(404);
    EXPECT_EQ(IdsOf(ai), (std::vector<int16_t>{1, 4, 5}));
    for (const auto& m : ai) EXPECT_EQ(m.KeyId, 404) << m.Id;

    // Node 39 excludes component 151 and is still listed here: a collection holds the node types
    // that name the component in either way, so that NotFields has to be consulted to tell them
    // apart.
    EXPECT_EQ(IdsOf(NodesCollector::NodesOfComponent(151)), (std::vector<int16_t>{38, 39, 109}));

    // Node 39 is filed under its five components, excludes two of them and counts three.
    for (int16_t c : {33, 31, 217, 151, 403}) {
        const auto& metas = NodesCollector::NodesOfComponent(c);
        auto it = std::find_if(metas.begin(), metas.end(), [](const NodeMetaData& m) { return m.Id == 39; });
        ASSERT_NE(it, metas.end()) << "component " << c;
        EXPECT_EQ(it->NotFields, (std::vector<int16_t>{151, 403}));
        EXPECT_EQ(it->ComponentFieldsCount, 3);
        EXPECT_EQ(it->KeyId, 33);
    }

    // The two unassigned component ids keep their empty slots.
    EXPECT_TRUE(NodesCollector::NodesOfComponent(443).empty());
    EXPECT_TRUE(NodesCollector::NodesOfComponent(511).empty());

    // Every node id of the table has its place in an entity's node sets, the highest one too.
    EXPECT_LT(Ecs::NodesCount(), OstrumEcs::MAX_NODE_TYPES);

    // The stub entity builds node 0 from the generated metadata.
    Ecs::InitStubEntity();
    OstrumEcs::Node* stubNode = Ecs::STUB()->BuiltNode(0);
    ASSERT_NE(stubNode, nullptr);
    EXPECT_EQ(stubNode->NodeTypeId(), 0);
    // The node has to be found by its type as well, not just through its entity.
    EXPECT_NE(Ecs::FirstNode<OstrumEcs::EntityStubNode>(), nullptr);
}

TEST_F(RegistryTablesTest, SystemDeclarationOrderMatchesTheGoldenTable) {
    const auto& order = Brevane::Registry::SYSTEM_DECLARATION_ORDER;
    ASSERT_EQ(std::size(order), G().DeclarationOrder.size());
    for (std::size_t i = 0; i < std::size(order); ++i) {
        EXPECT_EQ(order[i], G().DeclarationOrder[i]) << i;
        // The lookup must be the inverse of the array. This also rules out a repeated name, which
        // would have two positions but get one rank back.
        EXPECT_EQ(Brevane::Registry::DeclarationRankOf(order[i]), static_cast<int>(i));
    }
    // An unlisted name is answered with -1, not with an exception.
    EXPECT_EQ(Brevane::Registry::DeclarationRankOf("RewardSystem"), -1);
}

TEST_F(RegistryTablesTest, SystemRegistrationOrderMatchesTheGoldenTable) {
    const auto& order = Brevane::Registry::SYSTEM_REGISTRATION_ORDER;
    ASSERT_EQ(std::size(order), G().RegistrationOrder.size());
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const auto& row = G().RegistrationOrder[i];
        SCOPED_TRACE(row.System);
        // Index is a column of its own, compared with the golden column; the row's position in the
        // array is checked apart from it, through RegistrationIndexOf.
        EXPECT_EQ(order[i].Index, row.Index);
        EXPECT_EQ(order[i].Block, row.Block);
        EXPECT_EQ(order[i].Name, row.System);
        EXPECT_EQ(order[i].InitiallyOn, row.InitiallyOn);
        EXPECT_EQ(Brevane::Registry::RegistrationIndexOf(order[i].Name), static_cast<int>(i));
    }
    EXPECT_EQ(Brevane::Registry::RegistrationIndexOf("NoSuchSystem"), -1);
}

} // namespace
