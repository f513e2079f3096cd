#pragma once
// Helpers shared by the component catalogue tests.
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <gtest/gtest.h>

#include "ecs/ecs.h"
#include "registry/component_ids.h"

namespace Brevane {

inline const Registry::ComponentRow* FindRow(int16_t id) {
    for (const auto& row : Registry::COMPONENTS)
        if (row.Id == id) return &row;
    return nullptr;
}

// The described field names of T, in declaration order.
template <class T>
std::vector<std::string> FieldNames() {
    std::vector<std::string> names;
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(
        [&](auto member) { names.emplace_back(member.name); });
    return names;
}

template <class T>
std::shared_ptr<T> CloneOf(const T& component) {
    return std::static_pointer_cast<T>(component.Clone());
}

// Group components draw ids from the process-wide counter: every test starts from a reset one.
class ComponentTest : public ::testing::Test {
protected:
    void SetUp() override { OstrumEcs::Ecs::Reset(); }
    void TearDown() override { OstrumEcs::Ecs::Reset(); }
};

} // namespace Brevane
