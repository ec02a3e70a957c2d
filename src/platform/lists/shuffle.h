#pragma once

#include <chrono>
#include <cstddef>
#include <random>
#include <vector>

namespace tri {

// The list shuffle of the club list, the roster and the ranking rows: a new list with the
// elements of `given` in random order, leaving `given` empty. Each draw takes one of the first
// count - 1 elements (the only one when one is left), so the last element always stays last.
template <typename T, typename Generator>
std::vector<T> DesordenarLista(std::vector<T>& given, Generator& random) {
  std::vector<T> result;
  result.reserve(given.size());
  while (!given.empty()) {
    const std::size_t upper = given.size() > 1 ? given.size() - 2 : 0;
    std::uniform_int_distribution<std::size_t> draw(0, upper);
    const std::size_t r = draw(random);
    result.push_back(std::move(given[r]));
    given.erase(given.begin() + static_cast<std::ptrdiff_t>(r));
  }
  return result;
}

template <typename T>
std::vector<T> DesordenarLista(std::vector<T>& given) {
  std::mt19937 random{std::random_device{}()};
  return DesordenarLista(given, random);
}

}  // namespace tri
