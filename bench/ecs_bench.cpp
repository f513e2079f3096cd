// Costs of the ECS runtime's hot paths on a small self-contained type set.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "ecs/ecs.h"
#include "ecs/stub.h"

// Heap allocations of the process, so each benchmark reports how many one iteration makes.
namespace {
// Only ever grows; readers take the difference between two moments.
std::size_t allocations = 0;
}

// Replaces the global operator new for the whole program, so allocations made inside the standard
// library count too. The default array form forwards here and is counted as well.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would pass for a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to release with free, because the replaced operator new takes its memory from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace OstrumEcs;

// Measures allocations from construction to Report, per iteration.
struct AllocationCount {
    // Taken on construction, so create the object after the setup and right before the loop;
    // otherwise the setup's allocations enter the result.
    std::size_t before = allocations;
    // Call it after the loop, when the iteration count is final. The result is an average: 3,000
    // allocations over 1,000 iterations report 3.
    void Report(benchmark::State& state) const {
        state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    }
};

// Each Id makes a distinct component type with its own TYPE_ID, so two uses with the same number
// are the same component.
template <int Id>
struct Comp : Component<Comp<Id>> {
    static constexpr int16_t TYPE_ID = Id;
    float Value = 1.0f;
};
using P = Comp<1>;
using Q = Comp<2>;
using R = Comp<3>;
using S = Comp<4>;

// N1, N2 and N3 all need P, so on an entity that already has Q, R and S, adding or removing P
// alone completes or breaks all three.
struct N1 : NodeOf<N1, 1, Key<P>, Q> {};
struct N2 : NodeOf<N2, 2, P, R> {};
struct N3 : NodeOf<N3, 3, P, S> {};
// Needs S alone, which lets a benchmark reach OneHandler without touching the nodes that contain
// P.
struct Single : NodeOf<Single, 4, S> {};

struct Ping : EventOf<Ping> {
    static constexpr int16_t TYPE_ID = 2;
    int Count = 0;
};

// Changed by its handlers in turn: Armor scales Amount, Damage adds it to Taken, and Stats reads
// Taken.
struct Hit : EventOf<Hit> {
    static constexpr int16_t TYPE_ID = 3;
    float Amount = 1.0f;
    float Taken = 0.0f;
};

struct OneHandler : EcsSystem {
    void H(Ping& e, Single&) { ++e.Count; }
    static void Bind(Binder<OneHandler>& b) { b.On<&OneHandler::H>(); }
};

// The same work as OneHandler, ten times on one node, so the difference between the two runs of
// BM_SendEvent is the cost of calling handlers.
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

// Three handlers of one event on three nodes of a unit, as armor, damage and statistics on a hit.
struct HitHandlers : EcsSystem {
    void Armor(Hit& e, N1& n) { e.Amount *= n.Get<Q>().Value; }
    void Damage(Hit& e, N2& n) {
        // The hit is scaled down, and Stats gives the same amount back. With Amount 1 and Q at 1,
        // P goes from 1 to about 0.999 and back to about 1, so the value does not run away over
        // millions of iterations.
        n.Get<P>().Value -= e.Amount * 0.001f;
        e.Taken += e.Amount;
    }
    void Stats(Hit& e, N1& n) { n.Get<P>().Value += e.Taken * 0.001f; }
    static void Bind(Binder<HitHandlers>& b) {
        // Damage must see the Amount that Armor has scaled, and Stats needs the Taken that Damage
        // fills; these order numbers keep that sequence.
        b.On<&HitHandlers::Armor>(-10);
        b.On<&HitHandlers::Damage>(0);
        b.On<&HitHandlers::Stats>(1);
    }
};

// The game's number of node ids (566), so the node tables are filled as the game's are.
constexpr int16_t GAME_NODES_COUNT = 566;

// Starts from a reset, so nothing remains from the previous benchmark. Component and node ids come
// before the systems that use them, and sorting comes after the handlers are bound.
void Fill() {
    Ecs::Reset();
    Ecs::FillComponentsIds(16, 5);
    NodeMetaData nodes[] = {EntityStubNode::MetaData(), N1::MetaData(), N2::MetaData(), N3::MetaData(),
                            Single::MetaData()};
    Ecs::FillNodesIds(nodes, GAME_NODES_COUNT);
    Ecs::RegisterSystem<OneHandler>(true);
    Ecs::RegisterSystem<TenHandlers>(true);
    Ecs::RegisterSystem<HitHandlers>(true);
    SystemBindEntry systems[] = {BindEntryOf<OneHandler>(), BindEntryOf<TenHandlers>(), BindEntryOf<HitHandlers>()};
    Ecs::FillEventsIds(systems);
    Ecs::SortEventHandlers();
    Ecs::FillPool(300);
    Ecs::InitStubEntity();
}

void BM_CreateRemoveEntity(benchmark::State& state) {
    Fill();
    AllocationCount count;
    for (auto _ : state) {
        // Creation and removal stay in one iteration, so the number of live entities does not grow
        // with the iteration count.
        auto e = Ecs::CreateEntity("bench");
        Ecs::RemoveEntity(e);
    }
    count.Report(state);
    Ecs::Reset();
}
BENCHMARK(BM_CreateRemoveEntity);

// Clone and removal timed together: pausing the timer per iteration costs more than a clone.
void BM_CloneAndRemovePrototypeOf8(benchmark::State& state) {
    Fill();
    auto prototype = MakeEntity();
    prototype->AddComponent(std::make_shared<P>());
    prototype->AddComponent(std::make_shared<Q>());
    prototype->AddComponent(std::make_shared<R>());
    prototype->AddComponent(std::make_shared<S>());
    // Components 5 to 8 belong to no node, so they add copying cost only; the first four complete
    // all of N1, N2, N3 and Single.
    prototype->AddComponent(std::make_shared<Comp<5>>());
    prototype->AddComponent(std::make_shared<Comp<6>>());
    prototype->AddComponent(std::make_shared<Comp<7>>());
    prototype->AddComponent(std::make_shared<Comp<8>>());
    AllocationCount count;
    for (auto _ : state) {
        auto clone = prototype->Clone();
        benchmark::DoNotOptimize(clone.get());
        Ecs::RemoveEntity(clone);
    }
    count.Report(state);
    Ecs::Reset();
}
BENCHMARK(BM_CloneAndRemovePrototypeOf8);

void BM_AddRemoveCompleting3Nodes(benchmark::State& state) {
    Fill();
    auto e = Ecs::CreateEntity();
    e->Add<Q>();
    e->Add<R>();
    e->Add<S>();
    AllocationCount count;
    for (auto _ : state) {
        // P is the one part missing from N1, N2 and N3. Removing it again restores the starting
        // state for the next iteration, while Single stays complete throughout because S is never
        // removed.
        e->Add<P>();
        e->Remove<P>();
    }
    count.Report(state);
    Ecs::Reset();
}
BENCHMARK(BM_AddRemoveCompleting3Nodes);

void BM_SendEvent(benchmark::State& state) {
    Fill();
    auto e = Ecs::CreateEntity();
    // The argument is the number of handlers reached: S completes Single and its one handler,
    // while P with Q completes N1 and its ten. Count therefore ends at 1 or 10.
    if (state.range(0) == 1) {
        e->Add<S>();
    } else {
        e->Add<P>();
        e->Add<Q>();
    }
    AllocationCount count;
    for (auto _ : state) {
        Ping ping;
        e->SendEvent(ping);
        benchmark::DoNotOptimize(ping.Count);
    }
    count.Report(state);
    Ecs::Reset();
}
BENCHMARK(BM_SendEvent)->Arg(1)->Arg(10);

// One frame of a battle-like load: 100 units, each sent 5 hits that 3 handlers take, and 10
// component adds and removes that complete and break nodes. Reported per frame.
void BM_BattleFrame(benchmark::State& state) {
    Fill();
    std::vector<EntityPtr> units;
    for (int i = 0; i < 100; ++i) {
        auto e = Ecs::CreateEntity();
        // P, Q and R complete N1 and N2, so all three Hit handlers run: 100 units with 5 hits each
        // make 1,500 handler calls a frame. S is left out so that adding it below completes N3 and
        // Single.
        e->Add<P>();
        e->Add<Q>();
        e->Add<R>();
        units.push_back(e);
    }
    std::size_t next = 0;
    AllocationCount count;
    for (auto _ : state) {
        for (const EntityPtr& unit : units)
            for (int hit = 0; hit < 5; ++hit) {
                Hit event;
                unit->SendEvent(event);
                benchmark::DoNotOptimize(event.Taken);
            }
        for (int change = 0; change < 10; ++change) {
            Entity& unit = *units[next];
            // 37 shares no factor with 100, so the walk (0, 37, 74, 11 and so on) reaches every
            // unit once before repeating, which takes ten frames. Changing the number of units
            // needs this checked again.
            next = (next + 37) % units.size();
            unit.Add<S>();
            unit.Remove<S>();
        }
    }
    count.Report(state);
    state.counters["entities"] = static_cast<double>(units.size());
    // Drops the entity pointers held here before the ECS is reset; the size had to be read first.
    units.clear();
    Ecs::Reset();
}
BENCHMARK(BM_BattleFrame);

} // namespace
