#include "backends/desktop/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "backends/desktop/cairo_handles.h"
#include "backends/desktop/pictures.h"

namespace brivomar {
namespace {

constexpr Color kMargin = Color::hex(0x1F2A44);

CairoSurface surfaceOver(const std::uint32_t* pixels, int width, int height, int stride) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels));
    return CairoSurface(
        cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, stride * 4));
}

class CairoCanvas : public Canvas {
public:
    CairoCanvas(cairo_t* context, const Font& font) : cr(context), font(font) {}

    void save() override { cairo_save(cr); }
    void restore() override { cairo_restore(cr); }
    void transform(Point origin, double scale) override {
        cairo_translate(cr, origin.x, origin.y);
        cairo_scale(cr, scale, scale);
    }
    void clip(Rect area) override {
        cairo_rectangle(cr, area.x, area.y, area.width, area.height);
        cairo_clip(cr);
    }
    void beginGroup(Rect) override { cairo_push_group(cr); }
    void endGroup(double alpha) override {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    void fillRect(Rect area, double radius, Color color) override {
        if (area.width <= 0 || area.height <= 0) return;
        constexpr double kQuarter = std::numbers::pi / 2;
        const double r = std::min({radius, area.width / 2, area.height / 2});
        cairo_arc(cr, area.right() - r, area.bottom() - r, r, 0, kQuarter);
        cairo_arc(cr, area.x + r, area.bottom() - r, r, kQuarter, 2 * kQuarter);
        cairo_arc(cr, area.x + r, area.y + r, r, 2 * kQuarter, 3 * kQuarter);
        cairo_arc(cr, area.right() - r, area.y + r, r, 3 * kQuarter, 4 * kQuarter);
        use(color);
        cairo_fill(cr);
    }
    void fillPath(std::span<const PathStep> path, Color color) override {
        trace(path, {}, 1);
        use(color);
        cairo_fill(cr);
    }
    void strokePath(std::span<const PathStep> path, double width, Color color) override {
        trace(path, {}, 1);
        use(color);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    void drawText(std::string_view text, Point pen, double size, Color color) override {
        while (!text.empty()) {
            const Font::Glyph glyph = font.takeGlyph(text);
            trace(font.outline(glyph.id), pen, size);
            pen.x += glyph.advance * size;
        }
        use(color);
        cairo_fill(cr);
    }
    void drawPicture(const Picture& picture, Rect area) override {
        const auto& source = static_cast<const PixelPicture&>(picture);
        const CairoSurface surface =
            surfaceOver(source.pixels.data(), source.width, source.height, source.width);
        save();
        cairo_translate(cr, area.x, area.y);
        cairo_scale(cr, area.width / source.width, area.height / source.height);
        cairo_set_source_surface(cr, surface.get(), 0, 0);
        cairo_paint(cr);
        restore();
    }

    void use(Color color) {
        cairo_set_source_rgba(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                              color.alpha / 255.0);
    }

private:
    void trace(std::span<const PathStep> path, Point origin, double scale) {
        for (const PathStep& step : path) {
            const Point to = origin + step.to * scale;
            const Point a = origin + step.control1 * scale;
            const Point b = origin + step.control2 * scale;
            switch (step.verb) {
                case PathStep::Verb::Move:
                    cairo_move_to(cr, to.x, to.y);
                    break;
                case PathStep::Verb::Line:
                    cairo_line_to(cr, to.x, to.y);
                    break;
                case PathStep::Verb::Curve:
                    cairo_curve_to(cr, a.x, a.y, b.x, b.y, to.x, to.y);
                    break;
                case PathStep::Verb::Close:
                    cairo_close_path(cr);
                    break;
            }
        }
    }

    cairo_t* cr;
    const Font& font;
};

}  // namespace

Viewport Viewport::fit(int width, int height) {
    const double scale =
        std::min(std::max(width, 1) / kStage.width, std::max(height, 1) / kStage.height);
    return {{std::round((width - kStage.width * scale) / 2),
             std::round((height - kStage.height * scale) / 2)},
            scale};
}

Renderer::Renderer(const Font& font) : font(font) {}

Renderer::~Renderer() = default;

void Renderer::render(const PixelBuffer& buffer, const std::function<void(Canvas&)>& paint) {
    const CairoSurface surface =
        surfaceOver(buffer.pixels, buffer.width, buffer.height, buffer.stride);
    const CairoContext context(cairo_create(surface.get()));
    CairoCanvas canvas(context.get(), font);
    canvas.use(kMargin);
    cairo_paint(context.get());
    const Viewport viewport = Viewport::fit(buffer.width, buffer.height);
    canvas.transform(viewport.origin, viewport.scale);
    canvas.clip(kStage);
    paint(canvas);
}

}  // namespace brivomar
