#pragma once
#include <stdexcept>
#include <string>

namespace OstrumEcs {

// Misuse of the framework (a second component of one type, an unknown id, a system registered
// twice ...). Raised to the caller and never caught inside the framework.
class EcsError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace OstrumEcs
