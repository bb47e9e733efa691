#pragma once

class QLineEdit;
class QString;

namespace bitlens {

// Sets `field`'s face size for `text`: `full` points when the whole text fits in the field,
// otherwise the largest size, in half points, at which it does.
void fitTextSize(QLineEdit& field, double full, const QString& text);

}  // namespace bitlens
