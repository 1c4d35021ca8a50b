/*
 * Builds the message-box text for a failed command: the fault's own text, a blank line, then
 * advice chosen by the fault's dynamic type. For an integer overflow it scans the beam's forces,
 * moments and distributed loads for the one with the largest magnitude and names it with its unit;
 * for range and division faults it gives fixed advice; any other type gets general advice.
 */
#include "FaultAdvice.h"

#include "RuntimeErrors.h"

#include <cmath>
#include <optional>

namespace ferun {
namespace {

struct LargestLoad {
    QString kind;
    double value = 0.0;
    QString unit;
};

// Overflow comes from loads too large for the calculation: the largest one is where to look first.
std::optional<LargestLoad> largestLoad(const BeamModel& model)
{
    std::optional<LargestLoad> largest;
    auto consider = [&](const QString& kind, double value, const QString& unit) {
        // Compares by magnitude, so a negative load can win; the strict comparison keeps the first
        // one seen on a tie, so forces beat moments and moments beat distributed loads.
        if (!largest || std::fabs(value) > std::fabs(largest->value))
            largest = LargestLoad{kind, value, unit};
    };
    // Load arrays are read from index 1, up to the count or LoadCapacity, whichever is smaller; a
    // count of zero or less reads nothing.
    for (int i = 1; i <= model.FCount && i <= LoadCapacity; ++i)
        consider("сосредоточенная сила", model.FData[i].Value, "кН");
    for (int i = 1; i <= model.MCount && i <= LoadCapacity; ++i)
        consider("момент", model.MData[i].Value, "кН*м");
    for (int i = 1; i <= model.QCount && i <= LoadCapacity; ++i)
        consider("распределенная нагрузка", model.QData[i].Value, "кН/м");
    return largest;
}

QString overflowAdvice(const BeamModel& model, const QString& decimalSeparator)
{
    const auto largest = largestLoad(model);
    // Without a single load, only the span is left to blame.
    if (!largest)
        return "Проверьте пролет и нагрузки в таблицах: результат расчета не помещается в допустимый диапазон чисел.";
    // Six significant digits with the sign kept: -1234567 gives "-1.23457e+06", which becomes
    // "-1,23457e+06" when the separator is ",".
    QString value = QString::number(largest->value, 'g', 6);
    value.replace('.', decimalSeparator);
    return QString("Уменьшите слишком большие нагрузки в таблицах (наибольшая из них — %1 %2 %3): "
                   "с такими значениями результат расчета не помещается в допустимый диапазон чисел.")
        .arg(largest->kind, value, largest->unit);
}

} // namespace

QString faultMessage(const std::exception& fault, const BeamModel& model, const QString& decimalSeparator)
{
    QString advice;
    if (dynamic_cast<const IntegerOverflowError*>(&fault))
        advice = overflowAdvice(model, decimalSeparator);
    else if (dynamic_cast<const RangeCheckError*>(&fault))
        advice = QString("Уменьшите число нагрузок или проверьте номера и привязки в таблицах: "
                         "одно из значений вышло за допустимые пределы (не более %1 нагрузок каждого вида).")
                     .arg(LoadCapacity);
    else if (dynamic_cast<const DivisionByZeroError*>(&fault))
        advice = "Проверьте пролет, нагрузки и расчетные параметры: ни одно из значений, на которые делит расчет, "
                 "не должно быть нулевым.";
    else
        advice = "Проверьте исходные данные в таблицах и расчетных параметрах и повторите команду.";
    // The fault's text is read as UTF-8.
    return QString::fromUtf8(fault.what()) + "\n\n" + advice;
}

} // namespace ferun
