// A setter that reaches the driver, which no setter may.
#include "loading/Driver.h"
