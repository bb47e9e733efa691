#pragma once

#include <QIcon>

namespace bitlens {

// The window's icon at 16 and 32 pixels, built in as pixels: shown at every start, it needs no
// image decoder (the XPM reader brought in the C library's scanf, 64 KiB more of it resident).
QIcon builtInWindowIcon();

}  // namespace bitlens
