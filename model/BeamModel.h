#pragma once

#include "RuntimeErrors.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ferun {

// Positions are whole millimetres from the left support; forces kN, moments kN·m, loads kN/m.

struct TForceLoad {
    double Value = 0.0; // positive downward
    std::int32_t X = 0;
    std::uint16_t Number = 0; // the input-table row the load came from

    friend bool operator==(const TForceLoad&, const TForceLoad&) = default;
};

struct TMomentLoad {
    double Value = 0.0; // positive clockwise
    std::int32_t X = 0;
    std::uint16_t Number = 0;

    friend bool operator==(const TMomentLoad&, const TMomentLoad&) = default;
};

struct TDistLoad {
    double Value = 0.0; // positive downward, constant over the stretch
    std::int32_t XStart = 0;
    std::int32_t XEnd = 0;
    std::uint16_t Number = 0;

    friend bool operator==(const TDistLoad&, const TDistLoad&) = default;
};

inline constexpr int LoadCapacity = 5000;

// A load table: a fixed block of 5000 records numbered 1..5000, every index checked.
template <class Record> class LoadList {
public:
    Record& operator[](int i) { return m_items[slot(i)]; }
    const Record& operator[](int i) const { return m_items[slot(i)]; }

private:
    static std::size_t slot(int i)
    {
        if (i < 1 || i > LoadCapacity)
            throw RangeCheckError();
        return static_cast<std::size_t>(i - 1);
    }
    std::array<Record, LoadCapacity> m_items{};

    friend bool operator==(const LoadList&, const LoadList&) = default;
};

enum class LoadKind { Force = 0, Moment = 1, Dist = 2 };

struct TDesignParams {
    std::int32_t Span = 6000;           // mm
    std::int32_t DeflectionLimit = 250; // n of the admissible deflection L/n
    double Ry = 230.0;                  // MPa
    double GammaC = 0.95;
    double GammaF = 1.2;
    std::string NumFormat = "%1.2f";

    friend bool operator==(const TDesignParams&, const TDesignParams&) = default;
};

struct TQPoint {
    std::int32_t X = 0;
    std::int32_t Q = 0; // shear in kN rounded to a whole number, for the drawn polyline

    friend bool operator==(const TQPoint&, const TQPoint&) = default;
};

struct TMPoint {
    std::int32_t X = 0;
    bool Node = false; // characteristic point, not a subdivision of a distributed load

    friend bool operator==(const TMPoint&, const TMPoint&) = default;
};

struct TExtremum {
    std::int32_t X = 0;
    double Value = 0.0; // exact value at X

    friend bool operator==(const TExtremum&, const TExtremum&) = default;
};

struct TBeamResults {
    double RA = 0.0;
    double RB = 0.0;
    std::vector<TQPoint> QPoints;
    std::int32_t QPointCount = 0;
    std::vector<TMPoint> MPoints;
    std::int32_t MPointCount = 0;
    TExtremum QMax, MMax, QMin, MMin;
    // Shear and moment at every point's X, kept for the drawing, with how far each may lie from
    // what ShearAt / MomentAt give there (they were summed in another order).
    std::vector<double> QValues;
    std::vector<double> MValues;
    double QValueError = 0.0;
    double MValueError = 0.0;
    bool CalcDone = false;
    bool QDiagramReady = false;
    bool MDiagramReady = false;

    friend bool operator==(const TBeamResults&, const TBeamResults&) = default;
};

struct TColor {
    std::uint8_t R = 0, G = 0, B = 0;
    friend bool operator==(TColor, TColor) = default;
};

inline constexpr TColor clBlack{0, 0, 0};
inline constexpr TColor clRed{255, 0, 0};
inline constexpr TColor clPurple{128, 0, 128};

struct TViewState {
    std::int32_t MApproxSegments = 15; // equal segments of every distributed load in the moment diagram
    std::int32_t QScale = 50;
    std::int32_t MScale = 50;
    TColor MainColor = clBlack;
    TColor QColor = clRed;
    TColor MColor = clPurple;
    std::int32_t DownX = 0, DownY = 0;
    std::int32_t PageControlWidth = 433;

    friend bool operator==(const TViewState&, const TViewState&) = default;
};

// The one beam under study: its loads, parameters, latest results and view settings.
// The windows own the single instance and pass it to every core function.
struct BeamModel {
    LoadList<TForceLoad> FData;
    std::int32_t FCount = 0;
    LoadList<TMomentLoad> MData;
    std::int32_t MCount = 0;
    LoadList<TDistLoad> QData;
    std::int32_t QCount = 0;

    // A table whose last reading failed keeps its previous list; the analysis refuses to run
    // until a reading of that table succeeds, so no result is drawn from loads the user rejected.
    std::array<bool, 3> TableInvalid{};

    TDesignParams Params;
    TBeamResults Results;
    TViewState View;

    bool anyTableInvalid() const { return TableInvalid[0] || TableInvalid[1] || TableInvalid[2]; }
    bool& tableInvalid(LoadKind kind) { return TableInvalid[static_cast<std::size_t>(kind)]; }

    friend bool operator==(const BeamModel&, const BeamModel&) = default;
};

} // namespace ferun
