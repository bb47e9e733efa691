#include "ui/window_icon.h"

#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <span>

#include "ui/images/window_icon.h"

namespace bitlens {
namespace {

// One size of the icon, from its 0xAARRGGBB pixels.
QPixmap iconPixmap(std::span<const std::uint32_t> pixels, int size) {
  return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.data()), size, size,
                                   QImage::Format_ARGB32));
}

}  // namespace

QIcon builtInWindowIcon() {
  QIcon icon;
  icon.addPixmap(iconPixmap(kWindowIcon16, 16));
  icon.addPixmap(iconPixmap(kWindowIcon32, 32));
  return icon;
}

}  // namespace bitlens
