#pragma once

// The curve lives with the rules the backend applies too.
#include "platform/rules/level_curve.h"
