/*
 * Converts floats to int32_t, checking the range first because casting an out-of-range float is
 * undefined.
 */
#include "net/client/client_command.h"

#include <cmath>

namespace r6m {

int32_t TruncatedInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return int32_t(value);
}

}  // namespace r6m
