#include "app/ecs_initializer.h"

#include <algorithm>
#include <array>

#include "ecs/ecs.h"
#include "ecs/registry/filler.h"
#include "ecs/registry/system_order.h"
#include "ecs/registry/systems.h"

namespace Brevane::Logic {
namespace {

template <class List>
struct Registrar;
template <class... Ts>
struct Registrar<OstrumEcs::TypeList<Ts...>> {
    // The list is the registry's checked one; registering it in the order of the registration
    // table keeps every system once, with the flag the table gives it.
    static void Register(std::vector<EcsInitializer::Registered>& registered) {
        struct Pending {
            int Index;
            OstrumEcs::EcsSystem* (*Make)(bool isActive);
        };
        std::array<Pending, sizeof...(Ts)> pending = {
            Pending{Registry::RegistrationIndexOf(OstrumEcs::SystemNameOf<Ts>()),
                    [](bool isActive) -> OstrumEcs::EcsSystem* { return &OstrumEcs::Ecs::RegisterSystem<Ts>(isActive); }}...};
        std::sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) { return a.Index < b.Index; });
        for (const Pending& p : pending) {
            const Registry::SystemRegistrationRow& row = Registry::SYSTEM_REGISTRATION_ORDER[p.Index];
            registered.push_back({row.Name, p.Make(row.InitiallyOn)});
        }
    }
};

} // namespace

void EcsInitializer::Init() {
    EcsCodeGeneratedFiller::FillEcsData();
    RegisterSystems();
    EcsCodeGeneratedFiller::FillEventsIds();
    OstrumEcs::Ecs::SortEventHandlers();
    OstrumEcs::Ecs::InitStubEntity();
    OnInitialized.Invoke();
}

void EcsInitializer::RegisterSystems() {
    registered_->clear();
    Registrar<Registry::ExistingSystems>::Register(*registered_);
}

} // namespace Brevane::Logic
