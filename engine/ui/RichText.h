#pragma once
// A small rich-text label: a Text whose string may carry colour tags.
//   <color=#RRGGBB> or <color=#RRGGBBAA> or <color=red> ... </color>   (nested tags stack)
//   <b> </b> <i> </i>                                                 (accepted and dropped: one bold face)
// Anything else that looks like a tag is shown as written.

#include <vector>

#include "engine/ui/Text.h"

namespace engine {

class RichText : public Text {
  public:
    struct Span {
        uint32_t begin = 0, end = 0;  // bytes of the displayed string
        Color color;
    };
    const std::vector<Span>& spans() const { return spans_; }

  protected:
    void Parse(const std::string& source, std::string& plain) override;
    Color GlyphColor(uint32_t cluster) const override;

  private:
    std::vector<Span> spans_;
};

}  // namespace engine
