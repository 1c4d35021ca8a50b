#pragma once

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace ferun {

// The output is UTF-8 with LF line ends on every system, so that a report or a JSON answer is the same
// bytes everywhere; Windows would otherwise turn each LF into CR LF on its way out.
inline void keepOutputBytes()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

} // namespace ferun
