/*
 * Lets unique pointers release Cairo contexts and surfaces through Cairo's own destroy calls, with
 * one overloaded deleter for both.
 */
#pragma once

#include <cairo.h>

#include <memory>

namespace brivomar {

struct CairoRelease {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

using CairoContext = std::unique_ptr<cairo_t, CairoRelease>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoRelease>;

}  // namespace brivomar
