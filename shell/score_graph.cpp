/*
 * Turns a list of scores into points and draws them over three guide lines. The constructor
 * chooses between two forms: a stroked path with a dot on each point, or, for a long history, a
 * band of upright strips. Either is worked out once and kept in `line` or `band`, so `paint` does
 * no more than draw it, while the dots are child nodes.
 */
#include "shell/score_graph.h"

#include <algorithm>

#include "ui/shapes.h"

namespace brivomar {
namespace {

constexpr double kLineWidth = 3;
// One point for each line width across the graph: 390 / 3 = 130. A band has the same number of
// strips.
constexpr auto kMostPoints = static_cast<std::size_t>(ScoreGraph::kWidth / kLineWidth);

/// Beyond this many, dots would only hide one another and slow every frame down.
constexpr std::size_t kMostDots = 1024;

// Scores of 0, 50 and 100 land at x 0, 195 and 390, and at y 220, 110 and 0. The two lower bounds
// of 1 prevent a division by zero, for a history without a positive score and for one with a
// single entry. Negative scores are drawn on the bottom line.
std::vector<Point> placesOf(const Numbers& history) {
    const auto largest =
        static_cast<double>(std::max<Number>(1, *std::max_element(history.begin(), history.end())));
    const double step =
        ScoreGraph::kWidth / static_cast<double>(std::max<std::size_t>(1, history.size() - 1));
    std::vector<Point> places;
    for (const Number score : history) {
        const double share = static_cast<double>(std::max<Number>(0, score)) / largest;
        places.emplace_back(static_cast<double>(places.size()) * step,
                            ScoreGraph::kHeight * (1 - share));
    }
    return places;
}

void addPoint(Node& graph, Point place, double side) {
    graph.add<Patch>("mcPoint", Rect::around(place, side, side), kGold, side / 2);
}

}  // namespace

ScoreGraph::ScoreGraph(Node& parent, Point origin, const Numbers& history, Color color)
    : Node(parent, "graph1", {origin.x, origin.y, kWidth, kHeight}), color(color) {
    const std::vector<Point> points = placesOf(history);
    points.size() <= kMostPoints ? traceLine(points) : traceBand(points);
}

void ScoreGraph::traceLine(const std::vector<Point>& points) {
    // Dots shrink as points crowd together: 20 points give 12, 60 give 6.5, and 130 give 5.
    const double side = std::clamp(kWidth / static_cast<double>(points.size()), 5.0, 12.0);
    for (const Point point : points) {
        line.push_back({line.empty() ? PathStep::Verb::Move : PathStep::Verb::Line, point});
        addPoint(*this, point, side);
    }
}

void ScoreGraph::traceBand(const std::vector<Point>& points) {
    const std::size_t steps = points.size() - 1;
    for (std::size_t strip = 0; strip < kMostPoints; ++strip) {
        // Neighbouring strips share a point, so the band has no gaps.
        const Point* const first = &points[strip * steps / kMostPoints];
        const Point* const last = &points[(strip + 1) * steps / kMostPoints];
        // A smaller y is higher up, so the minimum is the strip's top edge. Half a line width is
        // added above and below, which keeps a level stretch 3 high instead of flat.
        const auto [high, low] =
            std::minmax_element(first, last + 1, [](Point a, Point b) { return a.y < b.y; });
        band.emplace_back(static_cast<double>(strip) * kLineWidth, high->y - kLineWidth / 2,
                          kLineWidth, low->y - high->y + kLineWidth);
    }
    if (points.size() <= kMostDots) {
        for (std::size_t index = 0; index < steps; ++index)
            addPoint(*this, points[index], kLineWidth);
    }
    addPoint(*this, points.back(), 10);
}

void ScoreGraph::paint(Canvas& canvas) const {
    for (const double y : {0.0, kHeight / 2, kHeight}) {
        canvas.fillRect({0, y - 0.75, kWidth, 1.5}, 0, kSlate);
    }
    if (line.size() > 1) canvas.strokePath(line, kLineWidth, color);
    for (const Rect strip : band) canvas.fillRect(strip, 0, color);
}

}  // namespace brivomar
