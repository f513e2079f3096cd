#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ecs/entity.h"
#include "platform/math.h"

namespace Brevane {

// One beam effect taken from the battle's effect storage for a chained heal. The rules drive it
// through this view and never name the scene objects behind it; a view whose scene objects are
// gone (the battle scene was left) does nothing.
class ChainBeamView {
public:
    virtual ~ChainBeamView() = default;
    // Puts the beam's origin at a world position (the first target's health frame).
    virtual void MoveTo(Platform::Vector2 world) = 0;
    // Adds a corner at a world offset from the beam's origin.
    virtual void AddPoint(Platform::Vector2 offset) = 0;
    // Closes the beam; once its closing has played the effect goes back to the storage. Later
    // calls do nothing.
    virtual void End() = 0;
};

// What the chain heal asks of the battle's effect views by name (the views answer in
// ui/vfx/chain_beam_answers.h, wired in when the registry fills its tables). A request nobody
// answers finds nothing, as in a battle without views.
class ChainBeamRequests {
public:
    struct Answers {
        std::shared_ptr<ChainBeamView> (*TakeBeam)(const std::string& effectName) = nullptr;
        std::optional<Platform::Vector2> (*HealthFramePosition)(const OstrumEcs::EntityPtr& unit) = nullptr;
    };

    // The named beam effect from the storage of the first effect-storage entity; none without a
    // storage, an effect of that name or a beam on it.
    static std::shared_ptr<ChainBeamView> TakeBeam(const std::string& effectName) {
        return answers_.TakeBeam ? answers_.TakeBeam(effectName) : nullptr;
    }
    // The world position of the member of the unit's user-interface group that holds the health
    // frame; none without a group or a frame.
    static std::optional<Platform::Vector2> HealthFramePosition(const OstrumEcs::EntityPtr& unit) {
        return answers_.HealthFramePosition ? answers_.HealthFramePosition(unit) : std::nullopt;
    }

    static void Answer(const Answers& answers) { answers_ = answers; }

private:
    static Answers answers_;
};

inline ChainBeamRequests::Answers ChainBeamRequests::answers_{};

} // namespace Brevane
