// A folder at the bottom that reaches up: what the check must refuse.
#pragma once

#include "high/High.h"
#include "low/Other.h"
