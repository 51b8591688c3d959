// Drawing over SDL_Renderer: frames, render targets, sprites with source
// rectangle, scale, centre, rotation, colour modulation and blend mode,
// lines and filled rectangles. The Null backend counts sprite draws and
// draws nothing.
// Not here: the window and present() (video.cpp), textures (video_textures.cpp).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>

#include "platform/video_internal.h"

namespace plat {

using host::video;

namespace {

struct Argb {
    uint8_t a, r, g, b;
};
Argb splitColour(uint32_t argb) {
    return {static_cast<uint8_t>(argb >> 24), static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
            static_cast<uint8_t>(argb)};
}

bool drawing() { return video.open && video.renderer != nullptr && !video.undrawn; }

void setDrawColour(uint32_t argb, SDL_BlendMode mode) {
    const Argb c = splitColour(argb);
    SDL_SetRenderDrawBlendMode(video.renderer, mode);
    SDL_SetRenderDrawColor(video.renderer, c.r, c.g, c.b, c.a);
}

SDL_BlendMode hostBlend(Blend b) {
    switch (b) {
        case Blend::Opaque:
            return SDL_BLENDMODE_NONE;
        case Blend::Add:
            return SDL_BLENDMODE_ADD;
        case Blend::Alpha:
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

}  // namespace

void beginFrame(uint32_t argb) {
    video.target = nullptr;
    if (!drawing()) return;
    host::restoreRenderTarget();
    clearTarget(argb);
}

void setRenderTarget(Texture* target) {
    if (!target) {
        video.target = nullptr;
    } else {
        host::TextureRecord* r = host::textureRecord(*target);
        if (!r || !r->isTarget) {
            std::fprintf(stderr, "video: drawing stays where it was: the texture is not a render target\n");
            return;
        }
        video.target = r;
    }
    host::restoreRenderTarget();
}

void clearTarget(uint32_t argb) {
    if (!drawing()) return;
    // Clearing sets the pixels, alpha included; it never blends.
    setDrawColour(argb, SDL_BLENDMODE_NONE);
    SDL_RenderClear(video.renderer);
}

void drawSprite(const Texture& t, const Rect* src, float x, float y, float scaleX, float scaleY, float centerX,
                float centerY, float rotation, uint32_t argb, Blend blend) {
    if (!video.open) return;
    host::TextureRecord* r = host::textureRecord(t);
    if (!r || scaleX == 0.0f || scaleY == 0.0f) return;
    // The source rectangle is cut to the texture; the centre stays on the
    // same source pixel, so a cut edge does not move the rest.
    Rect s = src ? *src : Rect{0, 0, r->width, r->height};
    const int left = std::max(s.left, 0), top = std::max(s.top, 0);
    const int right = std::min(s.right, r->width), bottom = std::min(s.bottom, r->height);
    if (right <= left || bottom <= top) return;
    centerX -= static_cast<float>(left - s.left);
    centerY -= static_cast<float>(top - s.top);
    ++video.stats.spritesDrawn;
    if (right - left >= video.backBufferWidth) video.stats.fullWidthRows += static_cast<uint64_t>(bottom - top);
    // An opaque picture drawn at full alpha, unrotated, covers what is under
    // it whatever the blend: copying it is the same and much cheaper than
    // blending every pixel. (A rotated copy would also paint its corners.)
    if (blend == Blend::Alpha && r->opaque && (argb >> 24) == 0xFF && rotation == 0.0f) blend = Blend::Opaque;
    if (blend == Blend::Opaque) ++video.stats.opaqueCopies;
    if (!drawing() || !r->texture) return;

    const SDL_Rect srcRect{left, top, right - left, bottom - top};
    const float sw = static_cast<float>(srcRect.w), sh = static_cast<float>(srcRect.h);
    // Source pixel u lands on x + (u - centerX) * scaleX; a negative scale
    // mirrors the picture around the centre.
    const float dstLeft = scaleX > 0 ? x - centerX * scaleX : x + (sw - centerX) * scaleX;
    const float dstTop = scaleY > 0 ? y - centerY * scaleY : y + (sh - centerY) * scaleY;
    const SDL_FRect dst{dstLeft, dstTop, sw * std::fabs(scaleX), sh * std::fabs(scaleY)};
    int flip = SDL_FLIP_NONE;
    if (scaleX < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (scaleY < 0) flip |= SDL_FLIP_VERTICAL;

    const Argb c = splitColour(argb);
    SDL_SetTextureColorMod(r->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r->texture, c.a);
    SDL_SetTextureBlendMode(r->texture, hostBlend(blend));
    if (rotation == 0.0f && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(video.renderer, r->texture, &srcRect, &dst);
        return;
    }
    const SDL_FPoint pivot{x - dstLeft, y - dstTop};
    const double degrees = static_cast<double>(rotation) * 180.0 / std::numbers::pi;
    SDL_RenderCopyExF(video.renderer, r->texture, &srcRect, &dst, degrees, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void drawLine(float x1, float y1, float x2, float y2, uint32_t argb) {
    if (!drawing()) return;
    // A segment covers its start and stops one pixel before its end, so that
    // lines joined end to start do not draw the joint twice; callers that want
    // the end point drawn extend the segment by one unit.
    const float dx = x2 - x1, dy = y2 - y1;
    const float steps = std::max(std::fabs(dx), std::fabs(dy));
    if (steps < 1.0f) return;
    setDrawColour(argb, SDL_BLENDMODE_BLEND);
    SDL_RenderDrawLineF(video.renderer, x1, y1, x2 - dx / steps, y2 - dy / steps);
}

void fillRect(float x, float y, float w, float h, uint32_t argb) {
    if (!drawing() || w <= 0.0f || h <= 0.0f) return;
    setDrawColour(argb, SDL_BLENDMODE_BLEND);
    const SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(video.renderer, &r);
}

}  // namespace plat
