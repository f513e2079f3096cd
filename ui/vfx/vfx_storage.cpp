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
        const Item original = entry.Vfx;
        const std::string name = entry.VfxName;
        pool->InitPool(
            [this, original, name]() -> Item {
                Platform::SceneObject* parent = container.Get() ? container.Get() : GetSceneObject();
                Vfx* copy = original ? Platform::SceneObject::Instantiate(*original.Get(), parent) : nullptr;
                Item item(copy);
                if (copy)
                    copy->OnEnd.AddListener([storage = Platform::Ref<VfxStorage>(this), name, item] {
                        // A view may outlive its storage when its container lies elsewhere.
                        VfxStorage* s = storage.Get();
                        if (!s) return;
                        const auto found = s->pools_->find(name);
                        // Only a view that is out of the pool goes back, so a second end of the
                        // same use cannot queue it twice.
                        if (Vfx* v = item.Get(); v && v->Owner().ActiveSelf() && found != s->pools_->end())
                            found->second->Return(item);
                    });
                return item;
            },
            entry.InitialPoolCount < 0 ? 0 : entry.InitialPoolCount);
        pools_->emplace(entry.VfxName, std::move(pool));
    }
}

} // namespace Brevane::UI
