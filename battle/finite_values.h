#pragma once
#include <initializer_list>
#include <string_view>

namespace OstrumEcs {
class Entity;
}

namespace Brevane {

// Whether every value is a finite number. When one is not (NaN, an infinity), logs that the named
// change of the unit was ignored and answers false: a NaN health never dies and a NaN armor makes a
// unit immune, so vitals handlers drop such a change whole.
bool FiniteOrIgnored(std::initializer_list<float> values, std::string_view change,
                     const OstrumEcs::Entity& unit);

} // namespace Brevane
