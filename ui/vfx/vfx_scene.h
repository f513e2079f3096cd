#pragma once
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace Brevane {

struct VfxUIComponent;
namespace UI {
class VfxStorage;
}

// The battle screen's effects: the storage with one template per effect name and frame size, the
// chain heal's beam, and what a frame needs to show them.
struct VfxScene {
    // One glow: a picture that grows in and fades, with sparks that stop when it starts ending.
    struct Effect {
        std::string name;
        std::string sprite;
        Platform::Vector2 size{240, 240};
        float duration = 1.0f;
        float endingDuration = 0.3f;
        int initialCount = 2;
        // The sparks' picture; none for an effect that scatters no sparks.
        std::string sparkSprite = "vfx-spark-heal";
        // A looping effect swells and shrinks as it glows; one that does not keeps its size and
        // only glows, so its picture stays off what the frame shows inside it.
        bool breathes = true;
    };
    // A continuous effect: it plays until its cast or buff ends it, a ring breathing round the
    // frame without sparks, so the frame's bars stay readable under it.
    static Effect Aura(std::string name, std::string sprite) {
        return {std::move(name), std::move(sprite), {260, 260}, 0.0f, 0.25f, 2, {}};
    }
    // A buff's lasting effect: it plays on its holder's frame while the buff lasts, bars along the
    // hex's two upright edges that glow without sparks or swelling, so nothing lies over the name,
    // bars and numbers inside the frame.
    static Effect Lasting(std::string name) {
        std::string sprite = "vfx-" + name;
        return {std::move(name), std::move(sprite), {306, 266}, 0.0f, 0.3f, 2, {}, false};
    }
    static Effect Glow(std::string name, std::string spark = "vfx-spark-heal") {
        std::string sprite = "vfx-" + name;
        return {std::move(name), std::move(sprite), {240, 240}, 1.0f, 0.3f, 2, std::move(spark)};
    }
    // A frame size: the suffix of its templates and how much smaller than the full size they are.
    struct FrameSize {
        std::string suffix;
        float templateScale = 1.0f;
    };
    struct Layout {
        std::vector<FrameSize> frameSizes{{"field", 1.0f}, {"small", 0.67f}};
        // Every class skill's glow where it takes effect, each class's aura while a cast runs, and
        // the lasting effects of the buffs that name one.
        std::vector<Effect> effects{
            {"priest-mass-heal", "vfx-heal-glow"},
            {"priest-recover", "vfx-recover-glow"},
            {"shaman-rite-mana", "vfx-rite-mana-glow"},
            {"shaman-storm-strike", "vfx-storm-glow"},
            Glow("priest-dispel", "vfx-spark-priest"),
            Glow("priest-heal-and-heal-weakest"),
            Glow("priest-hot"),
            Glow("priest-mass-shield", "vfx-spark-priest"),
            Glow("priest-mastery-heal", "vfx-spark-priest"),
            Glow("priest-simple-heal"),
            Glow("priest-strong-heal"),
            Glow("shaman-chain-heal-glow", "vfx-spark-shaman"),
            Glow("shaman-earth-totem", "vfx-spark-shaman"),
            Glow("shaman-fire-totem", "vfx-spark-shaman"),
            Glow("shaman-heat", "vfx-spark-shaman"),
            Glow("shaman-shield-totem", "vfx-spark-shaman"),
            Glow("shaman-tide", "vfx-spark-shaman"),
            Glow("necro-aoe-heal", "vfx-spark-necro"),
            Glow("necro-bone", "vfx-spark-necro"),
            Glow("necro-curse", "vfx-spark-necro"),
            Glow("necro-dispel", "vfx-spark-necro"),
            Glow("necro-simple-heal", "vfx-spark-necro"),
            Glow("necro-skulls", "vfx-spark-necro"),
            Aura("priest-cast", "vfx-priest-cast"),
            Aura("shaman-cast", "vfx-shaman-cast"),
            Aura("necro-cast", "vfx-necro-cast"),
            // The buffs' lasting effects: bright bars beside a shielded unit's hex, bars with motes
            // beside one healed over time, bars with bubbles beside a poisoned one.
            Lasting("priest-shield-lasting"),
            Lasting("shaman-shield-lasting"),
            Lasting("necro-shield-lasting"),
            Lasting("priest-renew-lasting"),
            Lasting("shaman-heat-lasting"),
            Lasting("necro-hot-lasting"),
            Lasting("venom-lasting")};
        // Drawn above the frames and their health numbers.
        int sortingOffset = 2;
        // The chain heal's beam (asked for by its name alone) and its streams.
        std::string beamName = "shaman-chain-heal";
        Platform::Color beamColor{0.55f, 1.0f, 0.85f, 0.9f};
        float beamWidth = 14.0f;
        float beamClosingDuration = 0.3f;
        std::string streamSprite = "vfx-chain-stream";
        Platform::Vector2 streamSize{56, 56};
        float streamEndingDuration = 0.2f;
        int streamPoolCount = 4;
    };

    // The storage and its container, on their own canvas over `views`; templates go under the
    // switched-off `templates`.
    static UI::VfxStorage* Build(const Layout& layout, Platform::SceneObject* views, Platform::SceneObject* templates,
                                 int screenSortingOrder);
    // The frame's effect view, placing effects at the frame's middle; the caller adds it to the
    // frame's entity.
    static VfxUIComponent* AddToFrame(Platform::SceneObject* frame, const std::string& suffix, int screenSortingOrder,
                                      const Layout& layout);
};

} // namespace Brevane
