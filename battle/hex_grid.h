#pragma once
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ecs/utils/hex_utils.h"

namespace Brevane {

// A hex field of items addressed by offset coordinate (column, row). Its geometry (distances,
// neighbourhood shapes) goes through its own pair of cube conversions, chosen by its layout flags.
// An empty hex holds a default-constructed item (none for pointers).
template <class T>
class HexGrid {
public:
    using Offset = Pellwick::OffsetCoord;
    using Cubic = Pellwick::CubicCoord;
    using ToOffset = Offset (*)(Cubic);
    using ToCubic = Cubic (*)(Offset);

    HexGrid() = default;
    // Indexes every non-empty cell; flags and conversions are left to the caller.
    explicit HexGrid(std::vector<std::vector<T>> grid) : grid_(std::move(grid)) { IndexAll(); }
    HexGrid(std::vector<std::vector<T>> grid, bool isVerticalOffset, bool isOffsetEven)
        : grid_(std::move(grid)), isVerticalOffset_(isVerticalOffset), isOffsetEven_(isOffsetEven) {
        IndexAll();
        ChooseConversions();
    }
    // An empty grid of the size.
    static HexGrid Empty(int32_t columns, int32_t rows, bool isVerticalOffset, bool isOffsetEven) {
        return HexGrid(std::vector<std::vector<T>>(columns > 0 ? columns : 0,
                                                   std::vector<T>(rows > 0 ? rows : 0)),
                       isVerticalOffset, isOffsetEven);
    }

    int32_t ColumnsCount() const { return static_cast<int32_t>(grid_.size()); }
    int32_t RowsCount() const { return grid_.empty() ? 0 : static_cast<int32_t>(grid_.front().size()); }
    const std::vector<std::vector<T>>& Grid() const { return grid_; }
    bool IsVerticalOffset() const { return isVerticalOffset_; }
    bool IsOffsetEven() const { return isOffsetEven_; }
    void SetConversions(ToOffset cubicToOffset, ToCubic offsetToCubic) {
        cubicToOffset_ = cubicToOffset;
        offsetToCubic_ = offsetToCubic;
    }

    bool IsCoordCorrect(Offset c) const {
        return c.x >= 0 && c.x < ColumnsCount() && c.y >= 0 && c.y < static_cast<int32_t>(grid_[c.x].size());
    }
    // The item at a coordinate inside the grid; none (an empty item) outside it.
    T GetItem(Offset c) const { return IsCoordCorrect(c) ? grid_[c.x][c.y] : T{}; }
    std::optional<Offset> GetCoord(const T& item) const {
        const auto it = coords_.find(item);
        if (it == coords_.end()) return std::nullopt;
        return it->second;
    }
    // The item at the cube delta from the center; none outside the grid.
    T GetItemWithDelta(Offset center, Cubic delta) const {
        if (!offsetToCubic_) return T{};
        const Cubic c = offsetToCubic_(center);
        return GetItem(cubicToOffset_({c.x + delta.x, c.y + delta.y, c.z + delta.z}));
    }
    int32_t GetDistance(Offset a, Offset b) const {
        if (!offsetToCubic_) return 0;
        const Cubic ca = offsetToCubic_(a), cb = offsetToCubic_(b);
        return (std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y) + std::abs(ca.z - cb.z)) / 2;
    }

    // Writes the cell and indexes the item, which must not be indexed yet. A previous occupant of
    // the cell keeps its index entry: callers that replace a unit take the old one off first.
    void SetItem(int32_t column, int32_t row, T item) {
        CheckInside(column, row);
        if (item && coords_.contains(item)) throw std::logic_error("HexGrid.SetItem: the item is already on the grid");
        grid_[column][row] = item;
        if (item) coords_[std::move(item)] = Offset{column, row};
    }
    const T& operator()(int32_t column, int32_t row) const {
        CheckInside(column, row);
        return grid_[column][row];
    }
    // The indexer's set: the previous occupant leaves the index; a non-empty value is indexed
    // here (an earlier entry of it is replaced; the cell that held it before still holds it).
    void Set(int32_t column, int32_t row, T value) {
        CheckInside(column, row);
        T& cell = grid_[column][row];
        if (cell) coords_.erase(cell);
        cell = value;
        if (value) coords_[std::move(value)] = Offset{column, row};
    }

    HexGrid Clone() const {
        HexGrid copy(grid_);
        copy.isVerticalOffset_ = isVerticalOffset_;
        copy.isOffsetEven_ = isOffsetEven_;
        copy.cubicToOffset_ = cubicToOffset_;
        copy.offsetToCubic_ = offsetToCubic_;
        return copy;
    }

private:
    void CheckInside(int32_t column, int32_t row) const {
        if (!IsCoordCorrect({column, row}))
            throw std::out_of_range("HexGrid: " + std::to_string(column) + ":" + std::to_string(row) +
                                    " is outside the grid");
    }
    void IndexAll() {
        coords_.clear();
        for (int32_t i = 0; i < static_cast<int32_t>(grid_.size()); ++i)
            for (int32_t j = 0; j < static_cast<int32_t>(grid_[i].size()); ++j)
                if (grid_[i][j] && !coords_.contains(grid_[i][j])) coords_[grid_[i][j]] = Offset{i, j};
    }
    void ChooseConversions() {
        using C = Pellwick::HexGridCoordConverter;
        if (isVerticalOffset_) {
            if (isOffsetEven_) SetConversions(&C::CubicToEvenQ, &C::EvenQOffsetToCubic);
            else SetConversions(&C::CubicToOddQ, &C::OddQOffsetToCubic);
        } else {
            if (isOffsetEven_) SetConversions(&C::CubicToEvenR, &C::EvenROffsetToCubic);
            else SetConversions(&C::CubicToOddR, &C::OddROffsetToCubic);
        }
    }

    std::vector<std::vector<T>> grid_;
    std::map<T, Offset> coords_;
    ToOffset cubicToOffset_ = nullptr;
    ToCubic offsetToCubic_ = nullptr;
    bool isVerticalOffset_ = false;
    bool isOffsetEven_ = false;
};

} // namespace Brevane
