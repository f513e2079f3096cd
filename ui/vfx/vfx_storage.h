#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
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

// The battle scene's effects: a pool of ready views per effect, handed out by key or name. The
// pools are filled when the storage first starts (the battle screen showing), so a fight only
// switches views on and off; a view goes back to its pool when it raises OnEnd.
class VfxStorage : public Platform::BehaviourOf<VfxStorage> {
public:
    // An effect's place in the storage, found once by name and kept.
    using Key = int32_t;
    static constexpr Key NO_EFFECT = -1;

    std::vector<StringVfxIntTuple> vfxes;
    // Views are created under it.
    Platform::Ref<Platform::SceneObject> container;

    // The effect with this whole name; NO_EFFECT when none has it.
    Key KeyOf(std::string_view effectName);
    // The effect named base + "-" + suffix (a frame size's template), remembered per suffix so a
    // play composes no name.
    Key KeyOf(std::string_view baseName, std::string_view suffix);
    // A switched-on view, neither started nor placed, at its template's scale; none for NO_EFFECT.
    Vfx* GetEffect(Key key);
    Vfx* GetEffect(std::string_view effectName) { return GetEffect(KeyOf(effectName)); }
    void InitIfNeed();
    bool IsInited() const { return *isInited_; }
    // Views waiting in the effect's pool.
    std::size_t FreeCount(Key key) const;

    void Start() override { InitIfNeed(); }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using KeysByName = std::unordered_map<std::string, Key, NameHash, std::equal_to<>>;
    struct Pool {
        Platform::Ref<Brevane::Vfx> original;
        Platform::Vector2 scale{1, 1}; // the template's, given back to a view on every hand-out
        std::deque<Platform::Ref<Brevane::Vfx>> free;
    };
    struct SuffixKeys {
        std::string suffix;
        KeysByName byBase;
    };
    void Init();
    Vfx* Make(Key key);

    Platform::RuntimeState<std::vector<Pool>> pools_;
    Platform::RuntimeState<KeysByName> keys_;
    Platform::RuntimeState<std::vector<SuffixKeys>> bySuffix_;
    Platform::RuntimeState<bool> isInited_;
};

} // namespace Brevane::UI
