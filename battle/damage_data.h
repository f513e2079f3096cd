#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe.hpp>

namespace Brevane {

// The kind of one damage entry. Armor leaves PURE alone; shields never absorb HEALTH.
enum class DamageType : int32_t { STORM = 0, EARTH = 1, FIRE = 2, PURE = 3, HEALTH = 4 };
BOOST_DESCRIBE_ENUM(DamageType, STORM, EARTH, FIRE, PURE, HEALTH)

const char* DamageTypeName(DamageType type);

// One entry of a hit or heal: a positive value is damage, zero or negative a heal.
struct DamageTypeFloatTuple {
    Brevane::DamageType DamageType = Brevane::DamageType::STORM;
    float Value = 0.0f;

    DamageTypeFloatTuple() = default;
    DamageTypeFloatTuple(Brevane::DamageType type, float value) : DamageType(type), Value(value) {}

    DamageTypeFloatTuple operator*(float f) const { return {DamageType, Value * f}; }
    DamageTypeFloatTuple operator/(float f) const { return {DamageType, Value / f}; }
    DamageTypeFloatTuple operator+(float f) const { return {DamageType, Value + f}; }
    friend bool operator==(const DamageTypeFloatTuple&, const DamageTypeFloatTuple&) = default;

    // "FIRE:10"
    std::string ToString() const;
};
BOOST_DESCRIBE_STRUCT(DamageTypeFloatTuple, (), (DamageType, Value))

// What a hit or a heal carries to a unit. Affection buffs, critical hits and armor rewrite it in
// place, so every hit is built on its own copy (Clone) and handed around by shared pointer.
struct DamageData {
    std::vector<DamageTypeFloatTuple> Damages;
    bool IsCrit = false;

    DamageData() = default;
    DamageData(DamageType type, float damage, bool isCrit = false) : Damages{{type, damage}}, IsCrit(isCrit) {}
    DamageData(std::vector<DamageTypeFloatTuple> damages, bool isCrit)
        : Damages(std::move(damages)), IsCrit(isCrit) {}

    std::shared_ptr<DamageData> Clone() const { return std::make_shared<DamageData>(*this); }

    // The entries' values added up in their order (damage positive, heals negative).
    float Sum() const {
        float sum = 0.0f;
        for (const DamageTypeFloatTuple& entry : Damages) sum += entry.Value;
        return sum;
    }

    // Each makes a new value with the operation applied to every entry, IsCrit kept.
    DamageData operator*(float f) const { return Map([f](const DamageTypeFloatTuple& e) { return e * f; }); }
    DamageData operator/(float f) const { return Map([f](const DamageTypeFloatTuple& e) { return e / f; }); }
    DamageData operator+(float f) const { return Map([f](const DamageTypeFloatTuple& e) { return e + f; }); }

private:
    template <class F>
    DamageData Map(F f) const {
        DamageData out;
        out.IsCrit = IsCrit;
        out.Damages.reserve(Damages.size());
        for (const auto& e : Damages) out.Damages.push_back(f(e));
        return out;
    }
};
BOOST_DESCRIBE_STRUCT(DamageData, (), (Damages, IsCrit))

using DamageDataPtr = std::shared_ptr<DamageData>;

} // namespace Brevane
