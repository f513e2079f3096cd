#include "ui/vfx/vfx_storage.h"

#include "platform/log.h"

namespace Brevane::UI {

Vfx* VfxStorage::GetEffect(const std::string& effectName) {
    InitIfNeed();
    const auto it = pools_->find(effectName);
    if (it == pools_->end()) return nullptr;
    return it->second->GetItem().Get();
}

void VfxStorage::InitIfNeed() {
    if (!*isInited_) Init();
}

void VfxStorage::Init() {
    *isInited_ = true;
    for (const StringVfxIntTuple& entry : vfxes) {
        if (pools_->count(entry.VfxName)) {
            Platform::Log::Error("Effect \"" + entry.VfxName + "\" is listed twice; the first one is kept");
            continue;
        }
        if (!entry.Vfx) {
            Platform::Log::Error("Effect \"" + entry.VfxName + "\" has no view template");
            continue;
        }
        auto pool = std::make_unique<Pool>();
        Pool* owner = pool.get();
        const Item original = entry.Vfx;
        pool->InitPool(
            [this, owner, original]() -> Item {
                Platform::SceneObject* parent = container.Get() ? container.Get() : GetSceneObject();
                Vfx* copy = original ? Platform::SceneObject::Instantiate(*original.Get(), parent) : nullptr;
                Item item(copy);
                if (copy)
                    copy->OnEnd.AddListener([owner, item] {
                        // Only a view that is out of the pool goes back, so a second end of the
                        // same use cannot queue it twice.
                        if (Vfx* v = item.Get(); v && v->Owner().ActiveSelf()) owner->Return(item);
                    });
                return item;
            },
            entry.InitialPoolCount < 0 ? 0 : entry.InitialPoolCount);
        pools_->emplace(entry.VfxName, std::move(pool));
    }
}

} // namespace Brevane::UI
