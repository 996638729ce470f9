#pragma once

#include <vector>

#include "runtime/node.h"
#include "runtime/store.h"

namespace brivomar {

/// The line graph `graph1` of a score history, for a ground of ink. The oldest score stands at the
/// left edge and the newest at the right; the largest reaches the top.
class ScoreGraph : public Node {
public:
    static constexpr double kWidth = 390;
    static constexpr double kHeight = 220;

    /// `history` is not empty.
    ScoreGraph(Node& parent, Point origin, const Numbers& history, Color color);

protected:
    void paint(Canvas& canvas) const override;

private:
    void traceLine(const std::vector<Point>& points);
    void traceBand(const std::vector<Point>& points);

    Color color;
    std::vector<PathStep> line;
    /// Stands in for the line where its points lie closer than it is thick.
    std::vector<Rect> band;
};

}  // namespace brivomar
