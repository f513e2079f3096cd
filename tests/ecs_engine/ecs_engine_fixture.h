/*
 * Gives engine tests a fresh ECS world with two components, a node for each, one event and one
 * system. SetUp resets the static state, registers ids, nodes and the system in that order, then
 * creates the dispatcher; TearDown resets again, so tests don't inherit registrations.
 * TestSystem's handlers write node changes into the fixture's log through a static pointer.
 */
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ecs/ecs.h"
#include "ecs/engine/engine_reset.h"
#include "ecs/engine/main_thread_dispatcher.h"
#include "ecs/stub.h"
#include "platform/engine.h"
#include "platform/scene_object.h"

namespace EcsEngineTest {

// A power of two, so whole frames add up exactly in float: 16 frames make 0.25 seconds.
inline constexpr float kDt = 1.0f / 64.0f;

// A tiny registry of our own: one marker component, one UI component that is a scene behaviour,
// one node each, one event.
struct MarkComponent : OstrumEcs::Component<MarkComponent> {
    static constexpr int16_t TYPE_ID = 1;
};
struct ViewComponent : Platform::BehaviourOf<ViewComponent>, OstrumEcs::SceneComponent<ViewComponent> {
    static constexpr int16_t TYPE_ID = 2;
};
struct PingEvent : OstrumEcs::EventOf<PingEvent> {
    static constexpr int16_t TYPE_ID = 2;
    int handled = 0;
};
struct MarkNode : OstrumEcs::NodeOf<MarkNode, 1, MarkComponent> {};
struct ViewNode : OstrumEcs::NodeOf<ViewNode, 2, ViewComponent> {};

struct TestSystem : OstrumEcs::EcsSystem {
    // The fixture sets this for the length of a test; while it is null the handlers record
    // nothing.
    static inline std::vector<std::string>* log = nullptr;
    static inline bool failOnRemove = false;
    void Ping(PingEvent& e, MarkNode&) { ++e.handled; }
    void MarkRemoved(OstrumEcs::NodeRemoveEvent&, MarkNode& n) {
        // Thrown before the log line, so a failed removal leaves no trace in the log.
        if (failOnRemove) throw std::runtime_error("removal handler failed");
        if (log) log->push_back("removed " + std::to_string(n.GetEntity().Id()));
    }
    void ViewAdded(OstrumEcs::NodeAddedEvent&, ViewNode& n) {
        if (log) log->push_back("view added " + std::to_string(n.GetEntity().Id()));
    }
    void ViewRemoved(OstrumEcs::NodeRemoveEvent&, ViewNode& n) {
        if (log) log->push_back("view removed " + std::to_string(n.GetEntity().Id()));
    }
    static void Bind(OstrumEcs::Binder<TestSystem>& b) {
        b.On<&TestSystem::Ping>(0);
        b.On<&TestSystem::MarkRemoved>(0);
        b.On<&TestSystem::ViewAdded>(0);
        b.On<&TestSystem::ViewRemoved>(0);
    }
};

class EcsEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        OstrumEcs::Ecs::Reset();
        OstrumEcs::EngineHolders::Reset();
        using namespace OstrumEcs;
        Ecs::FillComponentsIds(4, 4);
        // Listed in id order, the stub first and then nodes 1 and 2.
        std::vector<NodeMetaData> nodes{EntityStubNode::MetaData(), MarkNode::MetaData(), ViewNode::MetaData()};
        Ecs::FillNodesIds(nodes, 3);
        Ecs::RegisterSystem<TestSystem>(true);
        const SystemBindEntry systems[] = {BindEntryOf<TestSystem>()};
        Ecs::FillEventsIds(systems);
        Ecs::SortEventHandlers();
        TestSystem::log = &log;
        TestSystem::failOnRemove = false;
        Utils::MainThreadDispatcher::CreatePersistent();
    }
    void TearDown() override {
        // Cleared before the resets, so that a removal handler run by them would neither write to
        // the log nor throw.
        TestSystem::log = nullptr;
        TestSystem::failOnRemove = false;
        OstrumEcs::EngineHolders::Reset();
        OstrumEcs::Ecs::Reset();
    }
    static OstrumEcs::EntityPtr Marked(const char* name) {
        auto e = OstrumEcs::Ecs::CreateEntity(std::string(name));
        // MarkNode asks for this component alone, so adding it is enough to complete the node.
        e->Add<MarkComponent>();
        return e;
    }
    std::vector<std::string> log;
};

} // namespace EcsEngineTest
