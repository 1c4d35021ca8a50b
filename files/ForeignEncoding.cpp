#include "ForeignEncoding.h"

namespace ferun {

std::optional<std::string> foreignEncoding(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return "UTF-8";
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return "UTF-16";
    if (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'))
        return "UTF-16";
    return std::nullopt;
}

} // namespace ferun
