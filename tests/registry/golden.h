#pragma once
#include <string>
#include <utility>
#include <vector>

// The golden registry tables of tests/registry/, read at test run time.
namespace RegistryGolden {

struct Component {
    int Id;
    std::string Name;
    std::string Clone; // copy, none, none-scene
};

struct EventType {
    int Id;
    std::string Name;
};

struct NodeField {
    std::string Component;
    bool Excluded;
};

struct NodeType {
    int Id;
    std::string Name;
    int Subsystem;
    std::string Key; // empty when the node has no key
    std::vector<NodeField> Fields;
    int Counted;
};

struct EventHandler {
    int EventId;
    std::string Event;
    int Position;
    std::string System;
    std::string Method;
    int NodeId;
    std::string Node;
    int Priority;
};

struct NodeHandler {
    int NodeId;
    std::string Node;
    bool Added; // list "added", else "removed"
    int Position;
    std::string System;
    std::string Method;
    int Priority;
};

struct Registration {
    int Index;
    std::string Block;
    std::string System;
    bool InitiallyOn;
};

struct Tables {
    std::vector<Component> Components;
    std::vector<EventType> Events;
    std::vector<NodeType> Nodes;
    std::vector<std::string> DeclarationOrder;
    std::vector<Registration> RegistrationOrder;
    std::vector<EventHandler> EventHandlers;
    std::vector<NodeHandler> NodeHandlers;

    // Component id of a component name; -1 when the table has no such component.
    int ComponentId(const std::string& name) const;
};

// Loaded once per test run; a missing file or a malformed row throws std::runtime_error naming the
// file and line.
const Tables& Load();

} // namespace RegistryGolden
