#pragma once

namespace Kolvent::Converting {

// While one lives on this thread, a NaN or an infinity read as a float or double field is a bad
// value ("is not a number"), like a number out of range. Records are read so: a NaN health never
// dies and a NaN armor makes a unit immune. Stored values written by the game keep their round trip.
class FiniteNumbersOnly {
public:
    FiniteNumbersOnly();
    ~FiniteNumbersOnly();
    FiniteNumbersOnly(const FiniteNumbersOnly&) = delete;
    FiniteNumbersOnly& operator=(const FiniteNumbersOnly&) = delete;

private:
    bool previous_;
};

} // namespace Kolvent::Converting
