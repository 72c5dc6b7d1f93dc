/*
 * Keeps the table of state points with their shown names and formula symbols, and searches it both
 * ways. pointInfo uses the enumerator's value as the row index, while pointNamed scans the names.
 * The compile-time checks are what make this work, so a new enumerator needs its row at the
 * matching place.
 */
#include "Points.h"

#include <iterator>

namespace tabl1 {

namespace {

using enum Point;

// Where two schemes have the same state they share its point; the symbols
// are those of the theory's formulas for the Rankine cycle and the
// separation and reheat schemes.
constexpr PointInfo kPoints[] = {
    {Fresh, "Свежий пар", "0"},
    {TurbineExit, "Выход турбины", "2"},
    {BleedChamber, "Камера отбора", ""},
    {Bleed, "Отбор на ПП1", ""},
    {HPExit, "Выход ЦВД", "р"},
    {SepInlet, "Вход С", ""},
    {SepSteam, "После С", "с"},
    {SepWater, "Сепарат С", ""},
    {Sep1Inlet, "Вход С1", ""},
    {Sep1Steam, "После С1", ""},
    {Sep1Water, "Сепарат С1", ""},
    {Reheated, "После ПП", "пп"},
    {Reheated1, "После ПП1", ""},
    {Reheated2, "После ПП2", ""},
    {IPInlet, "Вход ЦСД", ""},
    {IPExit, "Выход ЦСД", ""},
    {Sep2Inlet, "Вход С2", ""},
    {Sep2Steam, "После С2", ""},
    {Sep2Water, "Сепарат С2", ""},
    {LPInlet, "Вход ЦНД", ""},
    {LPExit, "Выход ЦНД", "2"},
    {HeatingSteam, "Греющий пар ПП", ""},
    {HeatingCondensate, "Конденсат ПП", ""},
    {Stage1Condensate, "Конденсат ПП1", ""},
    {Stage2Heating, "Греющий пар ПП2", ""},
    {Stage2Condensate, "Конденсат ПП2", ""},
    {Condensate, "Конденсатор", "к"},
    {Pumped, "После насоса", ""},
    {SepPumped, "После насоса С", ""},
    {Sep1Pumped, "После насоса С1", ""},
    {Sep2Pumped, "После насоса С2", ""},
    {Stage1Pumped, "После насоса ПП1", ""},
    {Feed, "Питательная вода", "пв"},
};

// kPointCount is taken from Feed, so Feed must stay the last enumerator for this count to cover
// all points.
static_assert(std::size(kPoints) == kPointCount, "one row for every point");

constexpr bool rowsInOrder() {
    for (std::size_t k = 0; k < std::size(kPoints); ++k)
        if (kPoints[k].point != static_cast<Point>(k)) return false;
    return true;
}
static_assert(rowsInOrder(), "the rows stand in the order of the points");

// The string_view makes this compare text, not pointers. Symbols are not checked and do repeat:
// "2" stands for both TurbineExit and LPExit.
constexpr bool namesDistinct() {
    for (std::size_t a = 0; a < std::size(kPoints); ++a)
        for (std::size_t b = a + 1; b < std::size(kPoints); ++b)
            if (std::string_view(kPoints[a].name) == kPoints[b].name) return false;
    return true;
}
static_assert(namesDistinct(), "a name says which point it is");

}  // namespace

// The point must be one of the enumerators, since its value goes straight in as the index. The
// reference is to a static table and stays valid.
const PointInfo& pointInfo(Point point) { return kPoints[static_cast<std::size_t>(point)]; }

// The match is exact, letter case included.
std::optional<Point> pointNamed(std::string_view name) {
    for (const PointInfo& p : kPoints)
        if (name == p.name) return p.point;
    return std::nullopt;
}

}  // namespace tabl1
