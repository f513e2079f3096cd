#pragma once
// A tiny set of component, node, event and system types that exercises the ECS runtime on its own,
// independent of the game's registry.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "ecs/stub.h"

namespace EcsTest {

using namespace OstrumEcs;

struct A : Component<A> {
    static constexpr int16_t TYPE_ID = 1;
    int Value = 0;
};
struct B : Component<B> {
    static constexpr int16_t TYPE_ID = 2;
};
struct C : Component<C> {
    static constexpr int16_t TYPE_ID = 3;
};
struct X : Component<X> { // excluded by some nodes
    static constexpr int16_t TYPE_ID = 4;
};
struct K : Component<K> { // key shared by two nodes
    static constexpr int16_t TYPE_ID = 5;
};
struct Lonely : Component<Lonely> { // named by no node
    static constexpr int16_t TYPE_ID = 6;
};
struct View : SceneComponent<View> {
    static constexpr int16_t TYPE_ID = 7;
};
struct TestGroup : GroupComponentOf<TestGroup> {
    static constexpr int16_t TYPE_ID = 8;
    using GroupComponentOf::GroupComponentOf;
};
struct OtherGroup : GroupComponentOf<OtherGroup> {
    static constexpr int16_t TYPE_ID = 9;
    using GroupComponentOf::GroupComponentOf;
};
inline constexpr int COMPONENTS = 10;

// Node ids: 0 is the stub node.
struct AB : NodeOf<AB, 1, A, B> {};
struct KeyLater : NodeOf<KeyLater, 2, A, Key<C>> {};          // key is not the first field
struct BNotX : NodeOf<BNotX, 3, B, Not<X>> {};                // excluded component
struct KFirst : NodeOf<KFirst, 4, Key<K>, A> {};              // shares key K with KSecond
struct KSecond : NodeOf<KSecond, 5, Key<K>> {};
struct BX : NodeOf<BX, 6, B, X> {};                           // completed by X while BNotX breaks
struct Grouped : NodeOf<Grouped, 7, TestGroup, A> {};
struct KeyedNotX : NodeOf<KeyedNotX, 8, Key<C>, Not<X>> {};   // keyed, with an exclusion
inline constexpr int16_t NODES = 9;

struct Ping : EventOf<Ping> {
    static constexpr int16_t TYPE_ID = 2;
    std::vector<std::string> Trace;
};
struct Pong : EventOf<Pong> {
    static constexpr int16_t TYPE_ID = 3;
};
inline constexpr int EVENTS = 5;

inline std::vector<NodeMetaData> AllNodes() {
    return {EntityStubNode::MetaData(), AB::MetaData(),     KeyLater::MetaData(), BNotX::MetaData(),
            KFirst::MetaData(),         KSecond::MetaData(), BX::MetaData(),       Grouped::MetaData(),
            KeyedNotX::MetaData()};
}

// Records node events and pings as "System.Method(node)" lines.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

} // namespace EcsTest
