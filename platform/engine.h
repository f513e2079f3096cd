#pragma once
#include <memory>

namespace Platform {

// Draws a frame (the desktop backend walks the scene tree and CollectDrawOrder()).
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render() = 0;
};

enum class FrameStage { Idle, SceneLoad, Input, Update, Routines, Scheduler, Render };

// The frame loop. One Step is one frame, in a fixed order:
//   a scene load asked for last frame; time; input; behaviour Start and Update; routines;
//   the ECS scheduler stage (routines started with RoutineStage::Scheduler); render.
// Tests call Step with fixed real steps (1/64 s keeps most timings exact).
class Engine {
public:
    static void Step(float realDeltaSeconds);
    // Steps n frames of the same length.
    static void StepFrames(int frames, float realDeltaSeconds);
    static FrameStage CurrentStage();

    static void SetRenderer(std::shared_ptr<IRenderer> renderer);

    // Puts every platform holder back to its start: routines stopped, every scene object destroyed,
    // clocks at zero, input, random numbers, settings (memory), paths, application bridge,
    // audio and services to their null forms.
    static void Reset();
};

} // namespace Platform
