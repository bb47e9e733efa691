#pragma once

#include "model/colour.h"

namespace bitlens {

// The contrast ratio of two colours as the accessibility guidelines define it, from 1 (the
// same) to 21 (black on white): (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double ContrastRatio(Colour a, Colour b);

}  // namespace bitlens
