// A folder above, which may include the one below.
#pragma once

#include "low/Low.h"
