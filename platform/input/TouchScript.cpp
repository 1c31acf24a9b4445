/*
 * Parses the text of a finger script into a checked list of steps. Reader moves a cursor through
 * the text one token at a time, and Parse loops over the steps, carrying two facts from one to the
 * next: whether the finger is down and the last time seen. The first error ends the parse with a
 * message and no script, so a script that is returned has times in order and downs and ups that
 * alternate.
 */
#include "platform/input/TouchScript.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// A cursor over text it does not own, so the text must outlive it. Each token reader skips blanks
// first, which is what allows spaces around items.
class Reader {
  public:
    explicit Reader(std::string_view s) : s_(s) {}
    void SkipSpaces() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool AtEnd() {
        SkipSpaces();
        return pos_ >= s_.size();
    }
    bool Take(char c) {
        SkipSpaces();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::string_view Word() {
        SkipSpaces();
        const size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] >= 'a' && s_[pos_] <= 'z') ++pos_;
        return s_.substr(start, pos_ - start);
    }
    // Parses without regard to the locale, and leaves the cursor after the skipped blanks on
    // failure. from_chars also accepts "inf" and "nan", hence the isfinite check.
    bool Number(double& out) {
        SkipSpaces();
        const char* begin = s_.data() + pos_;
        const char* end = s_.data() + s_.size();
        auto [ptr, ec] = std::from_chars(begin, end, out);
        if (ec != std::errc() || ptr == begin || !std::isfinite(out)) return false;
        pos_ += static_cast<size_t>(ptr - begin);
        return true;
    }
    size_t pos() const { return pos_; }
    // The text of the step starting at `from`, for messages.
    std::string StepText(size_t from) const {
        // A comma ends the step only when a lower-case letter follows it, since a position holds a
        // comma too: from the start of "down@1:270,480,up@2" this gives "down@1:270,480".
        size_t end = from;
        while (end < s_.size() &&
               !(s_[end] == ',' && end + 1 < s_.size() && s_[end + 1] >= 'a' && s_[end + 1] <= 'z'))
            ++end;
        return std::string(s_.substr(from, end - from));
    }

  private:
    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<TouchScript> TouchScript::Parse(std::string_view text, std::string* error) {
    TouchScript script;
    Reader r(text);
    // Takes a zero-based offset and reports it counted from 1.
    auto fail = [&](size_t at, int step, const std::string& what) -> std::optional<TouchScript> {
        if (error) {
            *error = "touch script: step " + std::to_string(step) + " (\"" + r.StepText(at) +
                     "\") at character " + std::to_string(at + 1) + ": " + what +
                     ". Expected steps like down@1.0,up@2.5 or down@1.0:270,480";
        }
        return std::nullopt;
    };
    if (r.AtEnd()) {
        if (error) *error = "touch script: empty. Expected steps like down@1.0,up@2.5";
        return std::nullopt;
    }
    bool down = false;
    double lastTime = 0;
    for (int step = 1;; ++step) {
        r.SkipSpaces();
        const size_t start = r.pos();
        const std::string_view verb = r.Word();
        TouchStep s;
        if (verb == "down")
            s.action = TouchStep::Action::Down;
        else if (verb == "up")
            s.action = TouchStep::Action::Up;
        else if (verb == "move")
            s.action = TouchStep::Action::Move;
        else
            return fail(start, step,
                        verb.empty() ? "missing verb (down, up or move)"
                                     : "unknown verb '" + std::string(verb) + "' (down, up or move)");
        if (!r.Take('@')) return fail(start, step, "missing '@' and a time after the verb");
        if (!r.Number(s.time)) return fail(start, step, "the time is not a number");
        if (s.time < 0) return fail(start, step, "the time is negative");
        // Equal times pass, so a down and an up may share one.
        if (s.time < lastTime) return fail(start, step, "the time goes backwards");
        if (r.Take(':')) {
            double x = 0, y = 0;
            // A comma after x always belongs to the position, so "down@1:270,up@2" fails here with
            // y missing.
            if (!r.Number(x) || !r.Take(',') || !r.Number(y))
                return fail(start, step, "the position must be two numbers, x,y in pixels");
            // Pixels are kept as float: a number beyond its range would not survive the conversion.
            constexpr double kLargest = std::numeric_limits<float>::max();
            if (std::fabs(x) > kLargest || std::fabs(y) > kLargest)
                return fail(start, step, "the position is out of range");
            s.hasPosition = true;
            s.x = static_cast<float>(x);
            s.y = static_cast<float>(y);
        }
        if (s.action == TouchStep::Action::Down && down)
            return fail(start, step, "the finger is already down");
        if (s.action != TouchStep::Action::Down && !down) return fail(start, step, "the finger is not down");
        if (s.action == TouchStep::Action::Move && !s.hasPosition)
            return fail(start, step, "a move needs a position");
        // A move gets this far only while the finger is down, so just an up clears the flag.
        down = s.action != TouchStep::Action::Up;
        lastTime = s.time;
        script.steps_.push_back(s);
        // A script may end with the finger still down.
        if (r.AtEnd()) break;
        if (!r.Take(',')) return fail(start, step, "unexpected text after the step");
        // Blamed on the step that is absent: "down@1," reports step 2 at character 8.
        if (r.AtEnd()) return fail(r.pos(), step + 1, "a comma with no step after it");
    }
    return script;
}

}  // namespace platform
