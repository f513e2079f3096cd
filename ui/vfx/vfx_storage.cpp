#include "ui/vfx/vfx_storage.h"

#include "platform/log.h"
#include "ui/vfx/chain_beam.h"

namespace Brevane::UI {

void VfxStorage::InitIfNeed() {
    if (!*isInited_) Init();
}

void VfxStorage::Init() {
    *isInited_ = true;
    for (const StringVfxIntTuple& entry : vfxes) {
        if (keys_->count(entry.VfxName)) {
            Platform::Log::Error("Effect \"" + entry.VfxName + "\" is listed twice; the first one is kept");
            continue;
        }
        if (!entry.Vfx) {
            Platform::Log::Error("Effect \"" + entry.VfxName + "\" has no view template");
            continue;
        }
        const Key key = static_cast<Key>(pools_->size());
        Pool pool;
        pool.original = entry.Vfx;
        if (const Platform::SceneObject* o = entry.Vfx->rectTransform.Get()) pool.scale = o->Rect().localScale;
        pools_->push_back(std::move(pool));
        keys_->emplace(entry.VfxName, key);
        for (int32_t i = 0; i < entry.InitialPoolCount; ++i)
            if (Vfx* view = Make(key)) {
                view->Owner().SetActive(false);
                (*pools_)[static_cast<std::size_t>(key)].free.emplace_back(view);
            }
    }
}

// A new view of the effect, switched on, that goes back to the pool when it ends.
Vfx* VfxStorage::Make(Key key) {
    const Vfx* original = (*pools_)[static_cast<std::size_t>(key)].original.Get();
    if (!original) return nullptr;
    Platform::SceneObject* parent = container.Get() ? container.Get() : GetSceneObject();
    Vfx* copy = Platform::SceneObject::Instantiate(*original, parent);
    if (!copy) return nullptr;
    // A beam's streams are made with it, not at its first jump in a fight.
    if (auto* beam = copy->Owner().GetBehaviour<ChainBeam>()) beam->InitIfNeed();
    copy->OnEnd.AddListener([storage = Platform::Ref<VfxStorage>(this), key, item = Platform::Ref<Vfx>(copy)] {
        // A view may outlive its storage when its container lies elsewhere.
        VfxStorage* s = storage.Get();
        Vfx* v = item.Get();
        // Only a view that is out of the pool goes back, so a second end of the same use cannot
        // queue it twice.
        if (!s || !v || !v->Owner().ActiveSelf()) return;
        (*s->pools_)[static_cast<std::size_t>(key)].free.push_back(item);
        v->Owner().SetActive(false);
    });
    return copy;
}

VfxStorage::Key VfxStorage::KeyOf(std::string_view effectName) {
    InitIfNeed();
    const auto it = keys_->find(effectName);
    return it == keys_->end() ? NO_EFFECT : it->second;
}

VfxStorage::Key VfxStorage::KeyOf(std::string_view baseName, std::string_view suffix) {
    InitIfNeed();
    SuffixKeys* table = nullptr;
    for (SuffixKeys& t : *bySuffix_)
        if (t.suffix == suffix) table = &t;
    if (!table) table = &bySuffix_->emplace_back(SuffixKeys{std::string(suffix), {}});
    if (const auto it = table->byBase.find(baseName); it != table->byBase.end()) return it->second;
    std::string whole;
    whole.reserve(baseName.size() + 1 + suffix.size());
    whole.append(baseName).append("-").append(suffix);
    // Unknown names are remembered too: asking for them again costs no more than a known one.
    const Key key = KeyOf(whole);
    table->byBase.emplace(std::string(baseName), key);
    return key;
}

Vfx* VfxStorage::GetEffect(Key key) {
    InitIfNeed();
    if (key < 0 || static_cast<std::size_t>(key) >= pools_->size()) return nullptr;
    Pool& pool = (*pools_)[static_cast<std::size_t>(key)];
    Vfx* view = nullptr;
    // A pooled view destroyed from outside is passed over.
    while (!view && !pool.free.empty()) {
        view = pool.free.front().Get();
        pool.free.pop_front();
    }
    if (!view) view = Make(key);
    if (!view) return nullptr;
    view->Owner().SetActive(true);
    // A scale left by the view's last holder does not carry over to an effect played unscaled.
    if (Platform::SceneObject* o = view->rectTransform.Get()) o->Rect().localScale = pool.scale;
    return view;
}

std::size_t VfxStorage::FreeCount(Key key) const {
    if (key < 0 || static_cast<std::size_t>(key) >= pools_->size()) return 0;
    return (*pools_)[static_cast<std::size_t>(key)].free.size();
}

} // namespace Brevane::UI
