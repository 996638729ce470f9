/*
 * Puts one JavaScript object behind three interfaces, so that text is measured by the same painter
 * that draws it, and pictures are made by the one that later shows them.
 */
#pragma once

#include <emscripten/val.h>

#include <utility>

#include "platform/canvas.h"

namespace brivomar {

/// Text measuring, pictures and drawing, all done by the page's `Painter` (page/painter.js).
class WebCanvas : public Canvas, public Typeface, public PictureDecoder {
public:
    // Inside the initializer `painter` is the parameter, which hides the member of the same name.
    explicit WebCanvas(emscripten::val painter) : painter(std::move(painter)) {}

    double width(std::string_view text) const override;
    std::unique_ptr<Picture> decode(std::string_view file, double side) override;

    void save() override;
    void restore() override;
    void transform(Point origin, double scale) override;
    void clip(Rect area) override;
    void beginGroup(Rect bounds) override;
    void endGroup(double alpha) override;
    void fillRect(Rect area, double radius, Color color) override;
    void fillPath(std::span<const PathStep> path, Color color) override;
    void strokePath(std::span<const PathStep> path, double width, Color color) override;
    void drawText(std::string_view text, Point baseline, double size, Color color) override;
    void drawPicture(const Picture& picture, Rect area) override;

private:
    // A handle and not a copy: calls reach the page's own object, which stays alive with it.
    emscripten::val painter;
};

}  // namespace brivomar
