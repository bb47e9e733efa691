#include "high/up.h"
