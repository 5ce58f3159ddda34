// A horizontal strip of a report that prints as a whole: its elements, its design height, and
// whether that height is dynamic. A dynamic band with a sub-report is as high as its other
// elements reach, or as the sub-report reaches with the design's space below it when the
// sub-report prints; a dynamic band without one keeps its design height. A band holds at most one
// sub-report. Before it prints, its before_print event runs (it may hide the band or its elements).
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "report/element.h"

namespace calha {

class SubReport;

class Band {
 public:
  explicit Band(double height = 0, bool dynamic = false) : height(height), dynamic(dynamic) {}

  double height;
  bool dynamic;
  bool visible = true;
  std::function<void()> before_print;

  template <class E>
  E& add(E element) {
    static_assert(std::is_base_of_v<Element, E>);
    auto owned = std::make_unique<E>(std::move(element));
    E& added = *owned;
    if constexpr (std::is_same_v<E, SubReport>) set_sub_report(added);
    elements_.push_back(std::move(owned));
    return added;
  }

  const std::vector<std::unique_ptr<Element>>& elements() const { return elements_; }
  SubReport* sub_report() const { return sub_report_; }
  bool empty() const { return height == 0 && elements_.empty(); }

 private:
  void set_sub_report(SubReport& sub_report);

  std::vector<std::unique_ptr<Element>> elements_;
  SubReport* sub_report_ = nullptr;
};

}  // namespace calha
