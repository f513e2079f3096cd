#pragma once

namespace Brevane {

// The one owner of the process-wide holders (platform, engine glue, service locator, ECS registry,
// configuration). TearDown puts them back to their start in a fixed order while every one of them
// is still alive: routines and scene objects first (their behaviours reach the others), then the
// services, the registry and the records. The game calls it before it exits; test fixtures between
// tests.
class ProcessState {
public:
    static void TearDown();
};

} // namespace Brevane
