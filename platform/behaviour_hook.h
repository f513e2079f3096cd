#pragma once
// A behaviour's hook (Awake, Start, Update, OnEnable, …) called so that one failing behaviour is
// logged with its object's name and the frame goes on with the others.
#include <exception>
#include <string>

#include "platform/log.h"
#include "platform/scene_object.h"

namespace Platform {

template <class F>
void CallBehaviourHook(const char* hook, Behaviour& b, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const SceneObject* o = b.GetSceneObject();
        Log::Error(std::string(hook) + " of a behaviour on \"" + (o ? o->Name() : std::string("?")) +
                   "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(hook) + " of a behaviour failed with an unknown error");
    }
}

} // namespace Platform
