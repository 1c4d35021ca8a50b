#pragma once

#include <optional>
#include <string_view>

namespace ferun {

// A number of a catalogue file: optional sign, digits, optional "." with fraction digits, optional
// exponent (E or e, optional sign, digits). The separator is always ".", whatever the locale, because
// the catalogues are shared between machines. Nothing for any other text and for values beyond the
// range of float, too large or too small, which no section property can have.
std::optional<float> parseCatalogueNumber(std::string_view token);

} // namespace ferun
