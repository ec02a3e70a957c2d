#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tri {

enum class LinkResult { Opened, Refused };

// Opens links "with the platform": nothing is executed or fetched. An accepted link is
// recorded and handed to the printer (the console prints it); only http, https and mailto
// links are accepted, anything else is refused with a log line.
class LinkOpener {
 public:
  using Printer = std::function<void(std::string_view url)>;

  LinkResult Open(std::string_view url);
  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }
  void SetPrinter(Printer printer) { printer_ = std::move(printer); }

  // True for an http, https or mailto link without control characters or spaces.
  static bool IsAcceptable(std::string_view url);

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
  Printer printer_;
};

}  // namespace tri
