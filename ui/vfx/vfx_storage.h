#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ecs/engine/enlargable_pool.h"
#include "platform/object.h"
#include "platform/scene_object.h"
#include "ui/vfx/vfx.h"

namespace Brevane::UI {

// One effect of the storage: the name it is asked for by, its view template and how many views
// are made ahead.
struct StringVfxIntTuple {
    std::string VfxName;
    Platform::Ref<Brevane::Vfx> Vfx;
    int32_t InitialPoolCount = 0;
};

// The battle scene's effects: a pool of ready views per effect name, handed out by name. A view
// goes back to its pool when it raises OnEnd.
class VfxStorage : public Platform::BehaviourOf<VfxStorage> {
public:
    std::vector<StringVfxIntTuple> vfxes;
    // Views are created under it.
    Platform::Ref<Platform::SceneObject> container;

    // A switched-on view, neither started nor placed; none when no effect has that name.
    Vfx* GetEffect(const std::string& effectName);
    void InitIfNeed();
    bool IsInited() const { return *isInited_; }

private:
    using Item = Platform::Ref<Vfx>;
    using Pool = Utils::EnlargablePool<Item>;
    void Init();

    Platform::RuntimeState<std::unordered_map<std::string, std::unique_ptr<Pool>>> pools_;
    Platform::RuntimeState<bool> isInited_;
};

} // namespace Brevane::UI
