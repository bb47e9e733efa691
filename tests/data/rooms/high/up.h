#include "low/down.h"
