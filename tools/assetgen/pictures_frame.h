// The local painting frame of one picture rectangle: painters draw in
// coordinates relative to its top-left corner, clipped to it, so that
// neighbouring pictures of an atlas never bleed into each other.
#pragma once
#include <vector>

#include "game/services/atlas.h"
#include "tools/assetgen/paint.h"

namespace pics {

using paint::Pt;
using paint::Rgba;

// Local painting frame: offsets and clip of one picture rectangle.
struct Frame {
    paint::Canvas& c;
    float ox, oy, w, h;
    Frame(paint::Canvas& canvas, atlas::Rect r) : c(canvas), ox(float(r.x)), oy(float(r.y)), w(float(r.w)), h(float(r.h)) {
        setClip(c, r.x, r.y, r.w, r.h);
    }
    ~Frame() { resetClip(c); }
    void rr(float x, float y, float ww, float hh, float rad, Rgba v) { roundRect(c, ox + x, oy + y, ww, hh, rad, v); }
    void rrv(float x, float y, float ww, float hh, float rad, Rgba a, Rgba b) {
        roundRectV(c, ox + x, oy + y, ww, hh, rad, a, b);
    }
    void outline(float x, float y, float ww, float hh, float rad, float t, Rgba v) {
        roundRectOutline(c, ox + x, oy + y, ww, hh, rad, t, v);
    }
    void circ(float x, float y, float r, Rgba v) { circle(c, ox + x, oy + y, r, v); }
    void circv(float x, float y, float r, Rgba a, Rgba b) { circleV(c, ox + x, oy + y, r, a, b); }
    void ringAt(float x, float y, float r, float t, Rgba v) { ring(c, ox + x, oy + y, r, t, v); }
    void ln(float x0, float y0, float x1, float y1, float wd, Rgba v) { line(c, ox + x0, oy + y0, ox + x1, oy + y1, wd, v); }
    void poly(std::vector<Pt> p, Rgba v) {
        for (Pt& q : p) q.x += ox, q.y += oy;
        polygon(c, p, v);
    }
    void glow(float x, float y, float r, Rgba v) { radialGlow(c, ox + x, oy + y, r, v); }
    void ell(float x, float y, float rx, float ry, Rgba v) { ellipse(c, ox + x, oy + y, rx, ry, v); }
};

}  // namespace pics
