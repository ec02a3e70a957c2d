#include "platform/engine/random.h"

#include <cmath>

namespace tri {

RandomSource::RandomSource() {
  std::random_device device;
  const std::uint64_t high = device();
  engine_.seed((high << 32) ^ device());
}

int RandomSource::Range(int lo, int hi) {
  if (lo >= hi) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

std::int64_t RandomSource::Range64(std::int64_t lo, std::int64_t hi) {
  if (lo >= hi) return lo;
  return std::uniform_int_distribution<std::int64_t>(lo, hi)(engine_);
}

double RandomSource::RangeFloat(double lo, double hi) {
  if (!(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi)) return lo;
  const double value = std::uniform_real_distribution<double>(lo, hi)(engine_);
  // Rounding can land exactly on `hi`; the range is half open, so step back below it.
  return value < hi ? value : std::nextafter(hi, lo);
}

}  // namespace tri
