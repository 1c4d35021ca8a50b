/*
 * Plain-loop versions of table reading and of the analysis run, in namespace reference, giving
 * values to compare the model's code with. literalReadLoadTable first checks every row, then
 * stores and exchange-sorts the nonzero loads into the 1-based list for its kind, and marks that
 * table valid or invalid. literalRunExecute skips an empty or invalid model. Otherwise it computes
 * the reactions, builds the shear points, rounded to whole numbers, and then the moment points,
 * which also use the shear points' sign changes. literalShearAt and literalMomentAt rely on lists
 * sorted by position and return zero until CalcDone is set.
 */
#include "LiteralAnalysis.h"

#include "CellText.h"
#include "RuntimeErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ferun::reference {
namespace {

// The rounding of the point values and positions, kept here rather than shared, so that a change to
// the model's rounding shows up as a difference instead of moving both sides at once.
std::int32_t roundHalfEven(double v)
{
    // The negated test also catches NaN, for which both comparisons are false.
    if (!(v > -2147483648.5 && v < 2147483647.5))
        throw IntegerOverflowError();
    // Traced: 2.5 has a fractional part of 0.5, so 2 × round(1.25) = 2; 3.5 gives 2 × round(1.75)
    // = 4; -2.5 has floor -3, so 2 × round(-1.25) = -2. A value such as 2.4999 goes through
    // std::round to 2.
    const double r = v - std::floor(v) == 0.5 ? 2.0 * std::round(v / 2.0) : std::round(v);
    return checkedNarrow(static_cast<std::int64_t>(r));
}

// ---- Table reading ------------------------------------------------------------------------------

// Fills the %d places of a message in order.
std::string formatMessage(std::string_view pattern, std::initializer_list<long long> args)
{
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%d" with no argument left, and any other "%", is copied as text.
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && arg != args.end()) {
            out += std::to_string(*arg++);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

TableReadFailure inputError(int row)
{
    return {formatMessage("Ошибка ввода: в строке %d - не целое или очень большое число!", {row}), row};
}

std::string_view cell(const TableRow& row, std::size_t column)
{
    // A missing column reads as empty text, which the parsers reject; this is how a row without
    // its end cell fails.
    return column < row.size() ? std::string_view(row[column]) : std::string_view{};
}

struct ParsedRow {
    double value = 0.0;
    std::int32_t x = 0;
    std::int32_t end = 0;
};

std::optional<TableReadFailure> parsePositions(LoadKind kind, const TableRow& row, int r, ParsedRow& parsed)
{
    // Column 2 holds the position; only stretches have an end, in column 3. The caller parses the
    // value in column 1.
    const auto x = parseIntegerText(cell(row, 2));
    if (!x)
        return inputError(r);
    parsed.x = *x;
    if (kind == LoadKind::Dist) {
        const auto end = parseIntegerText(cell(row, 3));
        if (!end)
            return inputError(r);
        parsed.end = *end;
    }
    return std::nullopt;
}

std::optional<TableReadFailure> checkPositions(LoadKind kind, const ParsedRow& p, int r, std::int32_t span)
{
    switch (kind) {
    case LoadKind::Force:
        if (p.x < 0)
            return TableReadFailure{formatMessage("Привязка %d сосредоточенной силы номер %d меньше нуля!", {p.x, r}),
                                    r};
        if (p.x > span)
            return TableReadFailure{
                formatMessage("Привязка %d сосредоточенной силы номер %d выходит за допустимую границу балки L=%d мм",
                              {p.x, r, span}),
                r};
        break;
    case LoadKind::Moment:
        if (p.x < 0)
            return TableReadFailure{
                formatMessage("Привязка %d мм крутящего момента под номером %d меньше нуля!", {p.x, r}), r};
        if (p.x > span)
            return TableReadFailure{
                formatMessage(
                    "Привязка %d мм крутящего момента под номером %d выходит за допустимую границу балки L=%d мм!",
                    {p.x, r, span}),
                r};
        break;
    case LoadKind::Dist:
        // For stretches the order of checks matters: negative ends first, then a start past the
        // end, then an end past the span. A reversed stretch past the span is reported as
        // reversed.
        if (p.x < 0 || p.end < 0)
            return TableReadFailure{
                formatMessage("Одна из привязок распределенной силы под номером %d меньше нуля", {r}), r};
        if (p.x > p.end)
            return TableReadFailure{
                formatMessage("Начальная привязка %d мм распределенной силы номер %d больше конечной привязки %d мм!",
                              {p.x, r, p.end}),
                r};
        if (p.end > span)
            return TableReadFailure{
                formatMessage("Конечная привязка %d мм распределенной силы номер %d больше длины балки L=%d мм!",
                              {p.end, r, span}),
                r};
        break;
    }
    return std::nullopt;
}

template <class Record> void store(Record& record, const ParsedRow& p, int r)
{
    record.Value = p.value;
    if constexpr (requires { record.XStart; }) {
        record.XStart = p.x;
        record.XEnd = p.end;
    } else {
        record.X = p.x;
    }
    // Number keeps the typed row, narrowed to 16 bits, so it survives the sort.
    record.Number = static_cast<std::uint16_t>(r);
}

template <class Record> std::int32_t sortKey(const Record& record)
{
    if constexpr (requires { record.XStart; })
        return record.XStart;
    else
        return record.X;
}

// For each position i, every later position j: swap when the key at i is strictly greater. Equal keys
// are never swapped with each other, yet their order still changes (500, 500, 100 end as the third,
// second, first row).
template <class Record> void exchangeSort(LoadList<Record>& list, int count)
{
    // Lists are 1-based, so positions 1 to count are sorted.
    for (int i = 1; i <= count; ++i)
        for (int j = i; j <= count; ++j)
            if (sortKey(list[i]) > sortKey(list[j]))
                std::swap(list[i], list[j]);
}

template <class Record>
std::optional<TableReadFailure> readInto(LoadKind kind, const TableRows& rows, std::int32_t span,
                                         LoadList<Record>& list, std::int32_t& count, std::string_view decimalSeparator)
{
    // First every row is checked, so that a rejected table leaves its list as it was;
    // only then are the records written.
    int loads = 0;
    // First pass: a zero-value row is skipped before its positions are parsed, so any text there
    // is ignored. Only nonzero rows count towards the capacity, and the row that would exceed it
    // is refused before its positions are looked at.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const auto value = parseValueCell(cell(rows[i], 1), decimalSeparator);
        if (!value)
            return inputError(r);
        if (*value == 0.0)
            continue;
        if (++loads > LoadCapacity)
            return TableReadFailure{RangeCheckError().what(), r};
        ParsedRow parsed;
        parsed.value = *value;
        if (auto failure = parsePositions(kind, rows[i], r, parsed))
            return failure;
        if (auto failure = checkPositions(kind, parsed, r, span))
            return failure;
    }

    // Second pass: every row already passed the first, so the parses are repeated without checking
    // their results again.
    int k = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        ParsedRow parsed;
        parsed.value = *parseValueCell(cell(rows[i], 1), decimalSeparator);
        if (parsed.value == 0.0)
            continue;
        parsePositions(kind, rows[i], r, parsed);
        store(list[++k], parsed, r);
    }
    // Records past the new count lose their values only up to the table's row count. Three loads,
    // then a three-row table with one load, gives k = 1 and clears records 2 and 3.
    for (int i = k + 1; i <= static_cast<int>(rows.size()) && i <= LoadCapacity; ++i)
        list[i].Value = 0.0;
    count = k;
    // Sorting comes after storing, so each record carries its typed row into its sorted place.
    exchangeSort(list, k);
    return std::nullopt;
}

// ---- Analysis run -------------------------------------------------------------------------------

void computeReactions(const BeamModel& model, TBeamResults& r)
{
    const std::int64_t L = model.Params.Span;
    // A zero span would divide the reactions by zero below.
    if (L == 0)
        throw DivisionByZeroError();
    // Squares and lever arms in 64 bits: a stretch ending at 46341 mm would overflow 32 bits.
    double s1 = 0.0, sm = 0.0, s3 = 0.0, s4 = 0.0, s6 = 0.0;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        // s1 and s4 sum force × lever arm about the left and right supports, in kN·mm.
        s1 += f.X * f.Value;
        s4 += static_cast<double>(L - f.X) * f.Value;
    }
    for (int i = 1; i <= model.MCount; ++i)
        sm += model.MData[i].Value;
    // The moments raise RB and lower RA by the same amount.
    sm *= 1000.0; // kN·m into kN·mm
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        const std::int64_t a = q.XStart, b = q.XEnd;
        // q·(b − a)·0.001 is the stretch's resultant in kN. s3 multiplies it by its centre (a +
        // b)/2 from the left end, and s6 by L − (a + b)/2 from the right. For 6 kN/m from 1000 to
        // 3000 on 6000, s6 = 48000, giving RA = 8.
        s3 += 0.0005 * q.Value * static_cast<double>(b * b - a * a);
        s6 += 0.0005 * q.Value * static_cast<double>(b - a) * static_cast<double>(2 * L - b - a);
    }
    r.RB = (s1 + sm + s3) / static_cast<double>(L);
    r.RA = (s4 - sm + s6) / static_cast<double>(L);
    r.CalcDone = true;
}

// For each position i from `first`, every later position j: swap when X at i is strictly greater.
template <class Point> void sortByX(std::vector<Point>& points, int first, int count)
{
    for (int i = first; i < count; ++i)
        for (int j = i; j < count; ++j)
            if (points[i].X > points[j].X)
                std::swap(points[i], points[j]);
}

// Builds the shear diagram points: the left end, each interior force with a point 1 mm to its
// left, the point L − 1, and both ends of each stretch. Each value is rounded half-even and the
// points are exchange-sorted by X. The extremes are then taken from the sorted points.
void buildShearPoints(const BeamModel& model, TBeamResults& r)
{
    const std::int32_t L = model.Params.Span;
    // Uses r, whose reactions computeReactions has already set along with CalcDone, so this never
    // returns the zero for stale results.
    auto shear = [&](double x) { return literalShearAt(model, r, x); };
    // At most 2 per force, 2 per stretch and the 2 end points are appended; append throws
    // RangeCheckError if the list is full.
    r.QPoints.assign(static_cast<std::size_t>(2 * model.FCount + 2 * model.QCount + 22), TQPoint{});
    r.QPointCount = 0;
    auto append = [&](std::int32_t x, double q) {
        if (r.QPointCount >= static_cast<std::int32_t>(r.QPoints.size()))
            throw RangeCheckError();
        r.QPoints[static_cast<std::size_t>(r.QPointCount++)] = TQPoint{x, roundHalfEven(q)};
    };

    append(0, shear(0.0));
    for (int i = 1; i <= model.FCount; ++i) {
        const std::int32_t x = model.FData[i].X;
        if (x > 0 && x < L) {
            // The point 1 mm left of the force carries the shear at x − 0.1, still left of the
            // force.
            append(checkedSub(x, 1), shear(x - 0.1));
            append(x, shear(x));
        }
    }
    // Section L − 1 takes the shear at L − 0.1, where the right reaction is not yet counted; it is
    // counted only at exactly L.
    append(checkedSub(L, 1), shear(L - 0.1));
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        append(q.XStart, shear(q.XStart));
        append(q.XEnd, shear(q.XEnd));
    }
    sortByX(r.QPoints, 0, r.QPointCount);

    // The comparison uses the rounded point value, the stored value is the exact shear there.
    r.QMax = r.QMin = TExtremum{};
    for (int i = 0; i < r.QPointCount; ++i) {
        const TQPoint& p = r.QPoints[static_cast<std::size_t>(i)];
        // Strict comparisons keep the first of equal extremes in sorted order.
        if (p.Q > r.QMax.Value)
            r.QMax = TExtremum{p.X, shear(p.X)};
        if (p.Q < r.QMin.Value)
            r.QMin = TExtremum{p.X, shear(p.X)};
    }
    r.QDiagramReady = true;
}

// Builds the moment diagram points: the left end, each interior force, each interior moment with a
// point 1 mm to its left, and both ends of each stretch. Each stretch also gets n − 1 inner
// points, flagged false, the point L − 1, and the zero crossings of shear. The extremes are then
// the largest and smallest literalMomentAt over the sorted points.
void buildMomentPoints(const BeamModel& model, TBeamResults& r)
{
    const std::int32_t L = model.Params.Span;
    const std::int32_t n = model.View.MApproxSegments;
    // Room for every point a run can append: each force, two per moment, n + 1 per distributed
    // load, the ends, and one zero crossing between any two neighbouring shear points.
    const std::int64_t listed = std::int64_t{model.FCount} + 2 * model.MCount + std::int64_t{n} * model.QCount + 102;
    const std::int64_t needed = std::int64_t{model.FCount} + 2 * model.MCount + (std::int64_t{n} + 1) * model.QCount +
                                2 + std::int64_t{r.QPointCount};
    r.MPoints.assign(static_cast<std::size_t>(std::max(listed, needed)), TMPoint{});
    r.MPointCount = 0;
    auto append = [&](std::int32_t x, bool node) {
        if (r.MPointCount >= static_cast<std::int32_t>(r.MPoints.size()))
            throw RangeCheckError();
        r.MPoints[static_cast<std::size_t>(r.MPointCount++)] = TMPoint{x, node};
    };

    append(0, true);
    for (int i = 1; i <= model.FCount; ++i) {
        const std::int32_t x = model.FData[i].X;
        if (x > 0 && x < L)
            append(x, true);
    }
    for (int i = 1; i <= model.MCount; ++i) {
        const std::int32_t x = model.MData[i].X;
        if (x > 0 && x < L) {
            append(checkedSub(x, 1), true);
            append(x, true);
        }
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        append(q.XStart, true);
        append(q.XEnd, true);
        // n is at least 1 here, since literalRunExecute checks it first. For a stretch from 1000
        // to 3000 with n = 4, d = 500 and the inner points are 1500, 2000 and 2500.
        const double d = static_cast<double>(checkedSub(q.XEnd, q.XStart)) / n;
        for (int k = 1; k <= n - 1; ++k)
            append(checkedAdd(q.XStart, roundHalfEven(k * d)), false);
    }
    append(checkedSub(L, 1), true);
    for (int i = 1; i < r.QPointCount; ++i) {
        const TQPoint& p0 = r.QPoints[static_cast<std::size_t>(i - 1)];
        const TQPoint& p1 = r.QPoints[static_cast<std::size_t>(i)];
        const bool opposite = (p0.Q > 0 && p1.Q < 0) || (p0.Q < 0 && p1.Q > 0);
        // Shear changes sign between two points more than 2 mm apart. The zero is placed by linear
        // interpolation: from (1000, 6) to (3000, -2) it falls at 1000 + 2000 × 6 / 8 = 2500.
        if (opposite && checkedSub(p1.X, p0.X) > 2) {
            // Whole-number products in 64 bits, exact where 32 bits would have overflowed.
            const std::int64_t q0 = std::abs(std::int64_t{p0.Q}), q1 = std::abs(std::int64_t{p1.Q});
            const std::int64_t run = std::int64_t{p1.X} - p0.X;
            append(roundHalfEven(p0.X + static_cast<double>(run * q0) / static_cast<double>(q0 + q1)), true);
        }
    }
    sortByX(r.MPoints, 1, r.MPointCount); // the left end keeps its first place

    r.MMax = r.MMin = TExtremum{};
    for (int i = 0; i < r.MPointCount; ++i) {
        const std::int32_t x = r.MPoints[static_cast<std::size_t>(i)].X;
        // The extremes use the exact moment at each whole-mm X.
        const double m = literalMomentAt(model, r, x);
        if (m > r.MMax.Value)
            r.MMax = TExtremum{x, m};
        if (m < r.MMin.Value)
            r.MMin = TExtremum{x, m};
    }
    r.MDiagramReady = true;
}

} // namespace

std::optional<TableReadFailure> literalReadLoadTable(LoadKind kind, const TableRows& rows, std::int32_t span,
                                                     BeamModel& model, std::string_view decimalSeparator)
{
    // Cleared before reading, so results are stale after any reading, whether it succeeds or
    // fails.
    model.Results.CalcDone = false;
    std::optional<TableReadFailure> failure;
    switch (kind) {
    case LoadKind::Force:
        failure = readInto(kind, rows, span, model.FData, model.FCount, decimalSeparator);
        break;
    case LoadKind::Moment:
        failure = readInto(kind, rows, span, model.MData, model.MCount, decimalSeparator);
        break;
    case LoadKind::Dist:
        failure = readInto(kind, rows, span, model.QData, model.QCount, decimalSeparator);
        break;
    }
    // Only this kind's mark changes: a failure sets it, a clean reading clears it.
    model.tableInvalid(kind) = failure.has_value();
    return failure;
}

// The tables are sorted by position, so each scan stops at the first load past the section.
// The factors 0.001, 0.0000005 and 0.000001 turn mm and kN/m into kN and kN·m.
double literalShearAt(const BeamModel& model, const TBeamResults& results, double x)
{
    if (!results.CalcDone)
        return 0.0;
    // Signs are built from the left: the left reaction, then each load up to the section, and the
    // total is negated at the end. With RA = 5 and 10 kN at 3000, x = 2999 gives 5 and x = 3000
    // gives -5.
    double s = -results.RA;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        // A force at the section itself still counts.
        if (f.X > x)
            break;
        s += f.Value;
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        // A stretch that starts before the section and ends at or after it adds its loaded part.
        // One that starts at or after the section stops the scan. One that ends before the section
        // adds its whole length.
        if (q.XStart < x && q.XEnd >= x)
            s += 0.001 * q.Value * (x - q.XStart);
        else if (q.XEnd >= x)
            break;
        else
            s += 0.001 * q.Value * (q.XEnd - q.XStart);
    }
    // The right reaction counts only at exactly the span, where it brings the shear back to zero.
    if (static_cast<double>(model.Params.Span) == x)
        s -= results.RB;
    return -s;
}

double literalMomentAt(const BeamModel& model, const TBeamResults& results, double x)
{
    if (!results.CalcDone)
        return 0.0;
    // RA × x in kN·m; x is in mm, hence 0.001.
    double m = 0.001 * results.RA * x;
    for (int i = 1; i <= model.FCount; ++i) {
        const TForceLoad& f = model.FData[i];
        // A force at the section has zero arm, so the scan stops there, while a moment at the
        // section is added.
        if (f.X >= x)
            break;
        m -= 0.001 * f.Value * (x - f.X);
    }
    for (int i = 1; i <= model.MCount; ++i) {
        const TMomentLoad& c = model.MData[i];
        if (c.X > x)
            break;
        m += c.Value;
    }
    for (int i = 1; i <= model.QCount; ++i) {
        const TDistLoad& q = model.QData[i];
        const double a = q.XStart, b = q.XEnd;
        // The loaded part q·(x − a) acts at half its length, giving q(x − a)²/2. For 10 kN/m over
        // the full span with RA = 30 at 3000: 90 − 45 = 45.
        if (a < x && b >= x)
            m -= 0.0000005 * q.Value * ((x - a) * (x - a));
        else if (b > x)
            continue;
        else
            m -= 0.000001 * q.Value * (b - a) * ((x - b) + (b - a) / 2);
    }
    return m;
}

void literalRunExecute(BeamModel& model)
{
    // With no loads or any table marked invalid, nothing runs and the results keep CalcDone as the
    // last reading left it.
    if (model.FCount + model.MCount + model.QCount == 0 || model.anyTableInvalid())
        return;
    if (model.View.MApproxSegments < 1)
        throw RangeCheckError();
    // Results are built apart and moved in only at the end, so a throw partway leaves
    // model.Results untouched. The shear points need the reactions, and the moment points need the
    // shear points, so the three calls keep this order.
    TBeamResults r;
    computeReactions(model, r);
    buildShearPoints(model, r);
    buildMomentPoints(model, r);
    model.Results = std::move(r);
}

} // namespace ferun::reference
