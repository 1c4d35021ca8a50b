#include "Cp1251.h"

#include <cerrno>
#include <iconv.h>

namespace ferun {
namespace {

std::optional<std::string> convert(std::string_view input, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(input.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

std::optional<std::string> cp1251ToUtf8(std::string_view bytes) { return convert(bytes, "UTF-8", "CP1251"); }

std::optional<std::string> utf8ToCp1251(std::string_view text) { return convert(text, "CP1251", "UTF-8"); }

} // namespace ferun
