// Costs of the ECS runtime's hot paths on a small self-contained type set.
#include <benchmark/benchmark.h>

#include "ecs/ecs.h"
#include "ecs/stub.h"

namespace {

using namespace OstrumEcs;

template <int Id>
struct Comp : Component<Comp<Id>> {
    static constexpr int16_t TYPE_ID = Id;
    float Value = 1.0f;
};
using P = Comp<1>;
using Q = Comp<2>;
using R = Comp<3>;
using S = Comp<4>;

struct N1 : NodeOf<N1, 1, Key<P>, Q> {};
struct N2 : NodeOf<N2, 2, P, R> {};
struct N3 : NodeOf<N3, 3, P, S> {};
struct Single : NodeOf<Single, 4, S> {};

struct Ping : EventOf<Ping> {
    static constexpr int16_t TYPE_ID = 2;
    int Count = 0;
};

struct OneHandler : EcsSystem {
    void H(Ping& e, Single&) { ++e.Count; }
    static void Bind(Binder<OneHandler>& b) { b.On<&OneHandler::H>(); }
};

struct TenHandlers : EcsSystem {
    void H0(Ping& e, N1&) { ++e.Count; }
    void H1(Ping& e, N1&) { ++e.Count; }
    void H2(Ping& e, N1&) { ++e.Count; }
    void H3(Ping& e, N1&) { ++e.Count; }
    void H4(Ping& e, N1&) { ++e.Count; }
    void H5(Ping& e, N1&) { ++e.Count; }
    void H6(Ping& e, N1&) { ++e.Count; }
    void H7(Ping& e, N1&) { ++e.Count; }
    void H8(Ping& e, N1&) { ++e.Count; }
    void H9(Ping& e, N1&) { ++e.Count; }
    static void Bind(Binder<TenHandlers>& b) {
        b.On<&TenHandlers::H0>(); b.On<&TenHandlers::H1>(); b.On<&TenHandlers::H2>(); b.On<&TenHandlers::H3>();
        b.On<&TenHandlers::H4>(); b.On<&TenHandlers::H5>(); b.On<&TenHandlers::H6>(); b.On<&TenHandlers::H7>();
        b.On<&TenHandlers::H8>(); b.On<&TenHandlers::H9>();
    }
};

// Node arrays sized as the game's (566 node ids), so pooling and clearing cost what they will.
constexpr int16_t GAME_NODES_COUNT = 566;

void Fill() {
    Ecs::Reset();
    Ecs::FillComponentsIds(16, 4);
    NodeMetaData nodes[] = {EntityStubNode::MetaData(), N1::MetaData(), N2::MetaData(), N3::MetaData(),
                            Single::MetaData()};
    Ecs::FillNodesIds(nodes, GAME_NODES_COUNT);
    Ecs::RegisterSystem<OneHandler>(true);
    Ecs::RegisterSystem<TenHandlers>(true);
    SystemBindEntry systems[] = {BindEntryOf<OneHandler>(), BindEntryOf<TenHandlers>()};
    Ecs::FillEventsIds(systems);
    Ecs::SortEventHandlers();
    Ecs::FillPool(300);
    Ecs::InitStubEntity();
}

void BM_CreateRemoveEntity(benchmark::State& state) {
    Fill();
    for (auto _ : state) {
        auto e = Ecs::CreateEntity("bench");
        Ecs::RemoveEntity(e);
    }
    Ecs::Reset();
}
BENCHMARK(BM_CreateRemoveEntity);

void BM_ClonePrototypeOf8(benchmark::State& state) {
    Fill();
    auto prototype = std::make_shared<Entity>();
    prototype->AddComponent(std::make_shared<P>());
    prototype->AddComponent(std::make_shared<Q>());
    prototype->AddComponent(std::make_shared<R>());
    prototype->AddComponent(std::make_shared<S>());
    prototype->AddComponent(std::make_shared<Comp<5>>());
    prototype->AddComponent(std::make_shared<Comp<6>>());
    prototype->AddComponent(std::make_shared<Comp<7>>());
    prototype->AddComponent(std::make_shared<Comp<8>>());
    for (auto _ : state) {
        auto clone = prototype->Clone();
        benchmark::DoNotOptimize(clone.get());
        state.PauseTiming();
        Ecs::RemoveEntity(clone);
        state.ResumeTiming();
    }
    Ecs::Reset();
}
BENCHMARK(BM_ClonePrototypeOf8);

void BM_AddRemoveCompleting3Nodes(benchmark::State& state) {
    Fill();
    auto e = Ecs::CreateEntity();
    e->Add<Q>();
    e->Add<R>();
    e->Add<S>();
    for (auto _ : state) {
        e->Add<P>();
        e->Remove<P>();
    }
    Ecs::Reset();
}
BENCHMARK(BM_AddRemoveCompleting3Nodes);

void BM_SendEvent(benchmark::State& state) {
    Fill();
    auto e = Ecs::CreateEntity();
    if (state.range(0) == 1) {
        e->Add<S>();
    } else {
        e->Add<P>();
        e->Add<Q>();
    }
    for (auto _ : state) {
        Ping ping;
        e->SendEvent(ping);
        benchmark::DoNotOptimize(ping.Count);
    }
    Ecs::Reset();
}
BENCHMARK(BM_SendEvent)->Arg(1)->Arg(10);

} // namespace
