// The interpreter keeps coordinates in 16.16 fixed point, as FreeType's CFF
// engine does, and hands each point to the outline as that engine does
// when it renders unhinted at unit scale: scaled by 1/64 with FreeType's
// rounding multiply, then shifted down by 10 bits (a floor). Its path keeps
// the same state machine: a move waits for the first segment, lines of no
// length are dropped, an open contour is closed by a line to its start,
// and each segment is emitted one step late, as that engine queues it.
#include "fonts/type2_charstring.h"

#include <array>
#include <optional>

namespace moonleaf {
namespace {

using Fixed = std::int32_t;  // 16.16

// Coordinates beyond this many units are left to FreeType, whose sums wrap.
constexpr std::int64_t largest_coordinate = std::int64_t{16000} << 16;
constexpr std::size_t largest_stack = 48;
constexpr int deepest_call = 10;
constexpr std::size_t most_hints = 96;
constexpr std::size_t most_points = 30000;
// Operators a glyph may run, its subroutines' included: subroutines that
// call each other many times over are left to FreeType.
constexpr int most_operators = 200000;

// FreeType's FT_MulFix(v, 1/64): rounded half away from zero.
std::int64_t to_device(Fixed v) {
    const std::int64_t magnitude = v < 0 ? -std::int64_t{v} : std::int64_t{v};
    const std::int64_t scaled = (magnitude * 0x400 + 0x8000) >> 16;
    return v < 0 ? -scaled : scaled;
}

struct DevicePoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const DevicePoint&) const = default;
};

DevicePoint device_of(Fixed x, Fixed y) { return {to_device(x), to_device(y)}; }

// The outline being built, with FreeType's rules for starting and closing
// contours.
struct OutlineBuilder {
    GlyphPoints& out;
    bool path_begun = false;

    void add_point(const DevicePoint& p, bool on) {
        out.points.push_back({static_cast<std::int32_t>(p.x >> 10), static_cast<std::int32_t>(p.y >> 10), on});
    }
    void start_point(const DevicePoint& p) {
        if (path_begun) return;
        path_begun = true;
        if (!out.contour_ends.empty()) out.contour_ends.back() = static_cast<int>(out.points.size()) - 1;
        out.contour_ends.push_back(-1);
        add_point(p, true);
    }
    // A contour ends: a last point on its first is dropped, and a contour
    // of one point is no contour.
    void close_contour() {
        auto& ends = out.contour_ends;
        auto& points = out.points;
        const std::size_t contours = ends.size();
        const std::size_t first = contours <= 1 ? 0 : static_cast<std::size_t>(ends[contours - 2] + 1);
        if (contours > 0 && first == points.size()) {
            ends.pop_back();
            return;
        }
        if (points.size() > 1) {
            const GlyphPoints::Point& p1 = points[first];
            const GlyphPoints::Point& p2 = points.back();
            if (p1.x == p2.x && p1.y == p2.y && p2.on) points.pop_back();
        }
        if (contours > 0) {
            if (first == points.size() - 1) {
                ends.pop_back();
                points.pop_back();
            } else {
                ends.back() = static_cast<int>(points.size()) - 1;
            }
        }
    }
    void move_to() {
        close_contour();
        path_begun = false;
    }
    void line_to(const DevicePoint& from, const DevicePoint& to) {
        start_point(from);
        add_point(to, true);
    }
    void curve_to(const DevicePoint& from, const DevicePoint& c1, const DevicePoint& c2, const DevicePoint& to) {
        start_point(from);
        add_point(c1, false);
        add_point(c2, false);
        add_point(to, true);
    }
};

struct CharPoint {
    Fixed x = 0;
    Fixed y = 0;
    bool operator==(const CharPoint&) const = default;
};

// The path in charstring units, fed to the builder one segment late.
struct GlyphPath {
    explicit GlyphPath(GlyphPoints& out) : builder{out} {}
    OutlineBuilder builder;
    bool move_pending = true;
    bool path_open = false;
    bool path_closing = false;
    bool element_queued = false;
    bool map_valid = false;  // whether a hint map was built yet
    bool queued_curve = false;
    CharPoint queued[3];  // the queued segment's points after its start
    CharPoint current;
    CharPoint start;
    DevicePoint current_device;
    // The hint mask: whether one was read (or taken whole), whether it is
    // new since the path last used it.
    bool mask_valid = false;
    bool mask_new = false;

    void use_mask() {
        mask_valid = true;
        map_valid = true;
        mask_new = false;
    }
    void push_move(const CharPoint& at) {
        builder.move_to();
        current_device = device_of(at.x, at.y);
    }
    void push_queued() {
        if (queued_curve) {
            const DevicePoint end = device_of(queued[2].x, queued[2].y);
            builder.curve_to(current_device, device_of(queued[0].x, queued[0].y), device_of(queued[1].x, queued[1].y), end);
            current_device = end;
        } else {
            const DevicePoint end = device_of(queued[0].x, queued[0].y);
            if (end != current_device) {
                builder.line_to(current_device, end);
                current_device = end;
            }
        }
    }
    // A segment starts: the move it follows goes out, then the segment
    // queued before it.
    void start_segment() {
        if (move_pending) {
            push_move(current);
            move_pending = false;
            path_open = true;
        }
        if (element_queued) push_queued();
        element_queued = true;
    }
    void line_to(const CharPoint& to) {
        const bool new_map = mask_new && !path_closing;
        if (current == to && !new_map) return;
        start_segment();
        queued_curve = false;
        queued[0] = to;
        if (new_map) use_mask();
        current = to;
    }
    void curve_to(const CharPoint& c1, const CharPoint& c2, const CharPoint& to) {
        start_segment();
        queued_curve = true;
        queued[0] = c1;
        queued[1] = c2;
        queued[2] = to;
        if (mask_new) use_mask();
        current = to;
    }
    void close_open_path() {
        if (!path_open) return;
        path_closing = true;
        line_to(start);
        if (element_queued) push_queued();
        move_pending = true;
        path_open = false;
        path_closing = false;
        element_queued = false;
    }
    void move_to(const CharPoint& to) {
        close_open_path();
        current = start = to;
        move_pending = true;
        if (!map_valid || mask_new) use_mask();
    }
};

struct Operand {
    Fixed value;  // 16.16
    bool integer;
};

class Interpreter {
public:
    Interpreter(const CffSubrs& global, const CffSubrs* local, GlyphPoints& out) : global_(global), local_(local), path_(out) {}

    bool run(std::string_view charstring) {
        if (!run_one(charstring, 0)) return false;
        if (!ended_) {
            if (count_ > 1) return false;  // an accented character of two glyphs
            path_.close_open_path();       // a charstring that runs out ends the glyph
        }
        path_.builder.close_contour();
        return path_.builder.out.points.size() <= most_points;
    }

private:
    const CffSubrs& global_;
    const CffSubrs* local_;
    GlyphPath path_;
    std::array<Operand, largest_stack> stack_{};
    std::size_t count_ = 0;
    std::size_t stems_ = 0;
    bool ended_ = false;
    Fixed x_ = 0;
    Fixed y_ = 0;
    bool moved_ = false;  // a move came before any segment
    int operators_ = 0;

    Fixed arg(std::size_t i) const { return stack_[i].value; }

    // x + d, false when it leaves the coordinates this reader keeps.
    static bool add(Fixed& x, Fixed d) {
        const std::int64_t sum = std::int64_t{x} + d;
        if (sum > largest_coordinate || sum < -largest_coordinate) return false;
        x = static_cast<Fixed>(sum);
        return true;
    }
    bool segment_ready() const { return moved_; }
    bool line_by(Fixed dx, Fixed dy) {
        if (!add(x_, dx) || !add(y_, dy)) return false;
        path_.line_to({x_, y_});
        return true;
    }
    bool curve_by(Fixed dx1, Fixed dy1, Fixed dx2, Fixed dy2, Fixed dx3, Fixed dy3) {
        CharPoint c1{x_, y_};
        if (!add(c1.x, dx1) || !add(c1.y, dy1)) return false;
        CharPoint c2 = c1;
        if (!add(c2.x, dx2) || !add(c2.y, dy2)) return false;
        CharPoint to = c2;
        if (!add(to.x, dx3) || !add(to.y, dy3)) return false;
        path_.curve_to(c1, c2, to);
        x_ = to.x;
        y_ = to.y;
        return true;
    }
    bool move_by(Fixed dx, Fixed dy) {
        if (!add(x_, dx) || !add(y_, dy)) return false;
        path_.move_to({x_, y_});
        moved_ = true;
        return true;
    }
    // Stem hints: pairs of arguments, after a width where their count is odd.
    bool stems() {
        if (path_.mask_valid) return false;  // hints after the mask was used
        stems_ += count_ / 2;
        return stems_ <= most_hints;
    }

    bool operate(int op, std::string_view code, std::size_t& at, int depth);
    bool run_one(std::string_view code, int depth);
    bool escape(int op);
};

bool Interpreter::run_one(std::string_view code, int depth) {
    std::size_t at = 0;
    while (at < code.size() && !ended_) {
        const auto b0 = static_cast<std::uint8_t>(code[at]);
        if (b0 >= 32 || b0 == 28) {
            if (count_ == largest_stack) return false;
            Operand o{0, true};
            if (b0 == 28) {
                if (code.size() - at < 3) return false;
                o.value = static_cast<Fixed>(static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint8_t>(code[at + 1]) << 8 | static_cast<std::uint8_t>(code[at + 2])))) * 65536;
                at += 3;
            } else if (b0 <= 246) {
                o.value = (b0 - 139) * 65536;
                at += 1;
            } else if (b0 <= 254) {
                if (code.size() - at < 2) return false;
                const int b1 = static_cast<std::uint8_t>(code[at + 1]);
                o.value = (b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108) * 65536;
                at += 2;
            } else {
                if (code.size() - at < 5) return false;
                std::uint32_t v = 0;
                for (int i = 1; i <= 4; ++i) v = v << 8 | static_cast<std::uint8_t>(code[at + static_cast<std::size_t>(i)]);
                o = {static_cast<Fixed>(v), false};
                at += 5;
            }
            stack_[count_++] = o;
            continue;
        }
        ++at;
        if (++operators_ > most_operators) return false;
        if (b0 == 11) {  // return
            if (depth == 0) return false;
            return true;
        }
        if (!operate(b0, code, at, depth)) return false;
    }
    return true;  // the end of a subroutine returns from it
}

bool Interpreter::operate(int op, std::string_view code, std::size_t& at, int depth) {
    const std::size_t n = count_;
    switch (op) {
    case 1:   // hstem
    case 3:   // vstem
    case 18:  // hstemhm
    case 23:  // vstemhm
        if (!stems()) return false;
        break;
    case 19:    // hintmask
    case 20: {  // cntrmask
        if (n > 1 && path_.mask_valid) return false;
        stems_ += n / 2;  // the vstems before a mask, after a width where odd
        if (stems_ > most_hints) return false;
        const std::size_t bytes = (stems_ + 7) / 8;
        if (code.size() - at < bytes) return false;
        at += bytes;
        if (op == 19) {
            path_.mask_valid = true;
            path_.mask_new = true;
        }
        break;
    }
    case 21:  // rmoveto
        if (n != 2 && n != 3) return false;
        if (!move_by(arg(n - 2), arg(n - 1))) return false;
        break;
    case 22:  // hmoveto
        if (n != 1 && n != 2) return false;
        if (!move_by(arg(n - 1), 0)) return false;
        break;
    case 4:  // vmoveto
        if (n != 1 && n != 2) return false;
        if (!move_by(0, arg(n - 1))) return false;
        break;
    case 5:  // rlineto
        if (!segment_ready() || n < 2 || n % 2 != 0) return false;
        for (std::size_t i = 0; i < n; i += 2)
            if (!line_by(arg(i), arg(i + 1))) return false;
        break;
    case 6:    // hlineto
    case 7: {  // vlineto
        if (!segment_ready() || n < 1) return false;
        bool horizontal = op == 6;
        for (std::size_t i = 0; i < n; ++i, horizontal = !horizontal)
            if (!(horizontal ? line_by(arg(i), 0) : line_by(0, arg(i)))) return false;
        break;
    }
    case 8:  // rrcurveto
        if (!segment_ready() || n < 6 || n % 6 != 0) return false;
        for (std::size_t i = 0; i < n; i += 6)
            if (!curve_by(arg(i), arg(i + 1), arg(i + 2), arg(i + 3), arg(i + 4), arg(i + 5))) return false;
        break;
    case 24:  // rcurveline
        if (!segment_ready() || n < 8 || (n - 2) % 6 != 0) return false;
        for (std::size_t i = 0; i + 2 < n; i += 6)
            if (!curve_by(arg(i), arg(i + 1), arg(i + 2), arg(i + 3), arg(i + 4), arg(i + 5))) return false;
        if (!line_by(arg(n - 2), arg(n - 1))) return false;
        break;
    case 25:  // rlinecurve
        if (!segment_ready() || n < 8 || (n - 6) % 2 != 0) return false;
        for (std::size_t i = 0; i + 6 < n; i += 2)
            if (!line_by(arg(i), arg(i + 1))) return false;
        if (!curve_by(arg(n - 6), arg(n - 5), arg(n - 4), arg(n - 3), arg(n - 2), arg(n - 1))) return false;
        break;
    case 26:    // vvcurveto
    case 27: {  // hhcurveto
        if (!segment_ready() || n < 4 || n % 4 > 1) return false;
        std::size_t i = 0;
        Fixed first = 0;  // the odd argument: across the direction of the first curve
        if (n % 4 == 1) first = arg(i++);
        for (; i < n; i += 4) {
            const bool ok = op == 26 ? curve_by(first, arg(i), arg(i + 1), arg(i + 2), 0, arg(i + 3))
                                     : curve_by(arg(i), first, arg(i + 1), arg(i + 2), arg(i + 3), 0);
            if (!ok) return false;
            first = 0;
        }
        break;
    }
    case 30:    // vhcurveto
    case 31: {  // hvcurveto
        if (!segment_ready() || n < 4 || n % 8 == 2 || n % 8 == 3 || n % 8 == 6 || n % 8 == 7) return false;
        bool horizontal = op == 31;
        for (std::size_t i = 0; i + 4 <= n; i += 4, horizontal = !horizontal) {
            const Fixed last = n - i == 5 ? arg(i + 4) : 0;
            const bool ok = horizontal ? curve_by(arg(i), 0, arg(i + 1), arg(i + 2), last, arg(i + 3))
                                       : curve_by(0, arg(i), arg(i + 1), arg(i + 2), arg(i + 3), last);
            if (!ok) return false;
        }
        break;
    }
    case 10:    // callsubr
    case 29: {  // callgsubr
        if (n < 1 || !stack_[n - 1].integer || depth >= deepest_call) return false;
        const CffSubrs* subrs = op == 10 ? local_ : &global_;
        if (subrs == nullptr) return false;
        const std::int64_t number = std::int64_t{stack_[n - 1].value >> 16} + subrs->bias;
        if (number < 0 || number >= subrs->index.count()) return false;
        const std::optional<std::string_view> subr = subrs->index.element(static_cast<std::uint32_t>(number));
        if (!subr) return false;
        --count_;
        return run_one(*subr, depth + 1);
    }
    case 14:  // endchar
        if (n > 1) return false;  // an accented character of two glyphs
        path_.close_open_path();
        ended_ = true;
        break;
    case 12: {
        if (at >= code.size()) return false;
        const int op2 = static_cast<std::uint8_t>(code[at++]);
        if (!segment_ready() || !escape(op2)) return false;
        break;
    }
    default:
        return false;
    }
    count_ = 0;
    return true;
}

// The flexes, drawn as their two curves.
bool Interpreter::escape(int op) {
    const std::size_t n = count_;
    const Fixed y0 = y_;
    switch (op) {
    case 35:  // flex
        if (n != 13) return false;
        return curve_by(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5)) &&
               curve_by(arg(6), arg(7), arg(8), arg(9), arg(10), arg(11));
    case 34:  // hflex
        if (n != 7) return false;
        // The second curve comes back to the height the first started from.
        return curve_by(arg(0), 0, arg(1), arg(2), arg(3), 0) && curve_by(arg(4), 0, arg(5), y0 - y_, arg(6), 0);
    case 36:  // hflex1
        if (n != 9) return false;
        if (!curve_by(arg(0), arg(1), arg(2), arg(3), arg(4), 0)) return false;
        {
            // x5, y5 then back to the starting height.
            CharPoint c1{x_, y_};
            if (!add(c1.x, arg(5))) return false;
            CharPoint c2 = c1;
            if (!add(c2.x, arg(6)) || !add(c2.y, arg(7))) return false;
            CharPoint to{c2.x, y0};
            if (!add(to.x, arg(8))) return false;
            path_.curve_to(c1, c2, to);
            x_ = to.x;
            y_ = to.y;
            return true;
        }
    case 37: {  // flex1
        if (n != 11) return false;
        const Fixed x0 = x_;
        if (!curve_by(arg(0), arg(1), arg(2), arg(3), arg(4), arg(5))) return false;
        CharPoint c1{x_, y_};
        if (!add(c1.x, arg(6)) || !add(c1.y, arg(7))) return false;
        CharPoint c2 = c1;
        if (!add(c2.x, arg(8)) || !add(c2.y, arg(9))) return false;
        const std::int64_t dx = std::int64_t{c2.x} - x0;
        const std::int64_t dy = std::int64_t{c2.y} - y0;
        CharPoint to = c2;
        if ((dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy)) {
            if (!add(to.x, arg(10))) return false;
            to.y = y0;
        } else {
            to.x = x0;
            if (!add(to.y, arg(10))) return false;
        }
        path_.curve_to(c1, c2, to);
        x_ = to.x;
        y_ = to.y;
        return true;
    }
    default:
        return false;  // arithmetic and storage operators
    }
}

}  // namespace

bool type2_outline(std::string_view charstring, const CffSubrs& global, const CffSubrs* local, GlyphPoints& outline) {
    outline.points.clear();
    outline.contour_ends.clear();
    Interpreter interpreter(global, local, outline);
    return interpreter.run(charstring);
}

}  // namespace moonleaf
