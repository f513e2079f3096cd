#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class Behaviour;
class Object;

// The behaviours the frame loop has work for: enabled, on an object active in the hierarchy, and
// not started yet or with an Update of their own that does not sleep. The scene keeps the list as
// it changes (attach, enable, activation, wake), so a frame visits only these, in scene order
// (roots in order, depth first, an object's behaviours before its children, persistent roots
// last), and never walks the tree. Leaving is lazy: a behaviour that sleeps, is disabled or
// deactivated stays listed until the next frame's start sweeps it out; one that dies leaves at once.
// A frame after which nothing left pays no sweep, and one with no behaviour waiting for its Start
// pays no Start pass: a quiet frame costs a look at each listed behaviour, and those have work.
class AwakeBehaviours {
public:
    // The behaviour stage of a frame: Start for every listed behaviour not started, then Update.
    // A behaviour woken during the stage still updates in it when its turn has not passed; one
    // added during the stage starts on the next frame; one destroyed during it is skipped, and its
    // memory is kept until the stage ends.
    static void RunStage();

    // What the next frame's behaviour stage will visit, in its order (for tests and tools).
    static std::vector<Behaviour*> Listed();
    static std::size_t Count();

private:
    friend class Behaviour;
    friend class SceneObject;

    // Lists the behaviour when the frame loop has work for it and it is not listed yet. Called
    // wherever that may have become so; a wake during the stage sets woken.
    static void Add(Behaviour& b, bool woken = false);
    // A dying behaviour leaves the list at once: nothing may point at it afterwards.
    static void Forget(Behaviour& b);
    // A listed behaviour may have lost its frame work (it slept, ran an empty Update, was disabled
    // or its object deactivated): the next stage sweeps the list before it runs.
    static void MayHaveLeft();
    // The scene's order changed (a move, a sibling change, a destroy): sort before the next use.
    static void OrderChanged();
    // Keeps a destroyed object alive until the behaviour stage ends: the behaviour that destroyed
    // it (maybe its own object) is still running.
    static void KeepUntilStageEnds(std::shared_ptr<Object> object);
    static bool InStage();
    static void Sweep();
};

} // namespace Platform
