#pragma once
#include <cstdint>
#include <memory>

#include "ecs/entity_ptr.h"

namespace OstrumEcs {

class Entity;

// Event type id of a class; the game's registry specialises it for every event type.
template <class E>
struct EventTypeIdOf {
    static constexpr int16_t value = E::TYPE_ID;
};

class Event {
public:
    virtual ~Event() = default;
    virtual int16_t EventTypeId() const = 0;

    // The entity whose links are being followed; written by the dispatch.
    EntityPtr LinkedOwnerEntity;
    bool IsCanceled = false;

protected:
    explicit Event(int16_t typeId) : typeId_(typeId) {}
    Event(const Event&) = default;
    Event(Event&&) = default;
    Event& operator=(const Event&) = default;
    Event& operator=(Event&&) = default;

private:
    friend class Entity;
    // The same id EventTypeId answers, kept in the object so a dispatch reads it without a call.
    int16_t typeId_;
};

template <class Self>
class EventOf : public Event {
public:
    EventOf() : Event(Self::TYPE_ID) {}
    int16_t EventTypeId() const override {
        static_assert(Self::TYPE_ID == EventTypeIdOf<Self>::value, "event TYPE_ID differs from the registry table");
        return Self::TYPE_ID;
    }
};

class NodeAddedEvent : public EventOf<NodeAddedEvent> {
public:
    static constexpr int16_t TYPE_ID = 0;
    explicit NodeAddedEvent(int16_t nodeId = 0) : NodeId(nodeId) {}
    int16_t NodeId;
};

class NodeRemoveEvent : public EventOf<NodeRemoveEvent> {
public:
    static constexpr int16_t TYPE_ID = 1;
    explicit NodeRemoveEvent(int16_t nodeId = 0) : NodeId(nodeId) {}
    int16_t NodeId;
};

} // namespace OstrumEcs
