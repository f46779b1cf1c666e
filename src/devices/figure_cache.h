// The figures a device has drawn, kept so that a figure every page of a kind
// draws alike (the ruled frame of a desk page: thousands of boxes and labels)
// is formatted once: by its key and the state it was drawn from, with the
// state it left and, for a device that repeats bytes, the bytes it wrote.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "devices/drawing_state.h"

namespace moonleaf {

// What names a figure besides the state it is drawn from: a kind of the
// caller's, and up to two sizes that its drawing depends on.
struct FigureKey {
    int kind;
    int width = 0;
    int height = 0;
    friend bool operator==(const FigureKey&, const FigureKey&) = default;
};

struct Figure {
    FigureKey key;
    DrawingState before;
    DrawingState after;
    std::string bytes;  // none for a figure a device keeps as a named drawing
};

class FigureCache {
public:
    // The figure of the key drawn before from a state that draws alike.
    const Figure* find(FigureKey key, const DrawingState& now) const {
        for (const Figure& figure : figures_)
            if (figure.key == key && draws_alike(figure.before, now)) return &figure;
        return nullptr;
    }
    // A figure's place in the order the figures were kept.
    std::size_t index_of(const Figure& figure) const { return static_cast<std::size_t>(&figure - figures_.data()); }
    std::size_t size() const { return figures_.size(); }
    bool full() const { return figures_.size() == most_figures; }
    // Keeps the figure unless the cache is full.
    void keep(Figure figure) {
        if (!full()) figures_.push_back(std::move(figure));
    }

    // The state after a figure drawn again: its own, with the current point
    // left where it was if drawing it did not move it.
    static DrawingState state_after(const Figure& figure, const DrawingState& now) {
        const bool moved = figure.after.current_x != figure.before.current_x ||
                           figure.after.current_y != figure.before.current_y;
        DrawingState state = figure.after;
        if (!moved) {
            state.current_x = now.current_x;
            state.current_y = now.current_y;
        }
        return state;
    }

private:
    // The parts of the state that the bytes of a figure depend on: all but
    // the current point, which every text sets for itself.
    static bool draws_alike(const DrawingState& a, const DrawingState& b) {
        return a.origin_x == b.origin_x && a.origin_y == b.origin_y && a.selected_font_size == b.selected_font_size &&
               a.selected_font_weight == b.selected_font_weight;
    }

    static constexpr std::size_t most_figures = 8;

    std::vector<Figure> figures_;
};

}  // namespace moonleaf
