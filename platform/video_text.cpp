// Fonts and text over SDL2_ttf. A font is a face opened from a file at a
// pixel height; a narrower face (an average character width asked for) is
// the same face squeezed horizontally when drawn. Text lines are rasterised
// once into white pictures and kept in a small cache, so a screen that draws
// the same strings every frame (and even re-creates its font every frame)
// rasterises nothing after its first frame; the colour is applied when a
// picture is drawn.
// Not here: sprites (video_draw.cpp).
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/video_internal.h"

namespace plat {

using host::video;

namespace {

constexpr int kFaceSlots = 16;
constexpr int kTextCacheSize = 96;
constexpr int kMaxFontHeight = 1000;

// An open face. Faces stay open after their last release so that a font
// created again with the same file and size costs nothing.
struct FaceRecord {
    std::string path;
    int height = 0;
    int width = 0;
    TTF_Font* ttf = nullptr;
    float xScale = 1.0f;
    int users = 0;
    uint64_t lastUse = 0;
};
FaceRecord faces[kFaceSlots];

struct TextPicture {
    const FaceRecord* face = nullptr;
    std::string text;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUse = 0;
};
TextPicture textCache[kTextCacheSize];

uint64_t useClock = 0;

FaceRecord* faceOf(const Font& f) {
    for (FaceRecord& face : faces)
        if (&face == f.handle && face.ttf) return &face;
    return nullptr;
}

void dropPicture(TextPicture& p) {
    if (p.texture) SDL_DestroyTexture(p.texture);
    p = TextPicture{};
}

void closeFace(FaceRecord& face) {
    for (TextPicture& p : textCache)
        if (p.face == &face) dropPicture(p);
    if (face.ttf) TTF_CloseFont(face.ttf);
    face = FaceRecord{};
}

// The font library counts its users; this file holds one use for the
// whole run, so another user's TTF_Quit cannot close the faces kept here.
bool ttfReady() {
    static bool initialised = false;
    if (initialised) return true;
    if (TTF_Init() == 0) return initialised = true;
    std::fprintf(stderr, "video: fonts unavailable: %s\n", TTF_GetError());
    return false;
}

// The point size whose line height (ascent + descent) is the pixel height
// asked for, or the nearest below it.
void fitPixelHeight(TTF_Font* ttf, int height) {
    const int atHeight = TTF_FontHeight(ttf);
    if (atHeight <= 0 || atHeight == height) return;
    int size = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / atHeight)));
    TTF_SetFontSize(ttf, size);
    while (size > 1 && TTF_FontHeight(ttf) > height) TTF_SetFontSize(ttf, --size);
    while (TTF_FontHeight(ttf) < height) {
        TTF_SetFontSize(ttf, size + 1);
        if (TTF_FontHeight(ttf) > height) {
            TTF_SetFontSize(ttf, size);
            break;
        }
        ++size;
    }
}

// The squeeze that gives the face an average character width of width:
// the width of 'x', as the host's fonts define the average.
float narrowScale(TTF_Font* ttf, int width) {
    if (width <= 0) return 1.0f;
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(ttf, 'x', &minx, &maxx, &miny, &maxy, &advance) != 0 || advance <= 0) return 1.0f;
    return std::clamp(static_cast<float>(width) / static_cast<float>(advance), 0.1f, 4.0f);
}

FaceRecord* freeFaceSlot() {
    FaceRecord* oldest = nullptr;
    for (FaceRecord& face : faces) {
        if (!face.ttf) return &face;
        if (face.users == 0 && (!oldest || face.lastUse < oldest->lastUse)) oldest = &face;
    }
    if (oldest) closeFace(*oldest);
    return oldest;
}

// The cached picture of one line, rasterised when missing.
const TextPicture* linePicture(const FaceRecord& face, std::string_view line) {
    for (TextPicture& p : textCache)
        if (p.face == &face && p.text == line) {
            p.lastUse = ++useClock;
            return &p;
        }
    TextPicture* slot = &textCache[0];
    for (TextPicture& p : textCache) {
        if (!p.face) {
            slot = &p;
            break;
        }
        if (p.lastUse < slot->lastUse) slot = &p;
    }
    dropPicture(*slot);
    const std::string text(line);
    SDL_Surface* s = TTF_RenderUTF8_Blended(face.ttf, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(video.renderer, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    ++video.stats.textRasterised;
    *slot = TextPicture{&face, text, t, w, h, ++useClock};
    return slot;
}

// Calls fn(line, index) for every '\n'-separated line of text.
template <typename Fn>
int forEachLine(const char* utf8, Fn fn) {
    std::string_view all(utf8);
    int index = 0;
    for (;;) {
        const size_t end = all.find('\n');
        fn(all.substr(0, end), index++);
        if (end == std::string_view::npos) break;
        all.remove_prefix(end + 1);
    }
    return index;
}

}  // namespace

namespace host {

void releaseTextCache() {
    for (TextPicture& p : textCache) dropPicture(p);
}

}  // namespace host

bool loadFont(Font& f, const char* path, int height, int width) {
    releaseFont(f);
    if (!path || height <= 0 || height > kMaxFontHeight || width < 0 || width > kMaxFontHeight) return false;
    if (!ttfReady()) return false;
    for (FaceRecord& face : faces) {
        if (face.ttf && face.height == height && face.width == width && face.path == path) {
            ++face.users;
            face.lastUse = ++useClock;
            f.handle = &face;
            f.height = height;
            return true;
        }
    }
    TTF_Font* ttf = TTF_OpenFont(hostPath(path).c_str(), height);
    if (!ttf) {
        std::fprintf(stderr, "video: cannot open font \"%s\": %s\n", path, TTF_GetError());
        return false;
    }
    FaceRecord* face = freeFaceSlot();
    if (!face) {
        std::fprintf(stderr, "video: too many fonts in use; \"%s\" not opened\n", path);
        TTF_CloseFont(ttf);
        return false;
    }
    fitPixelHeight(ttf, height);
    *face = FaceRecord{path, height, width, ttf, narrowScale(ttf, width), 1, ++useClock};
    f.handle = face;
    f.height = height;
    return true;
}

void releaseFont(Font& f) {
    if (FaceRecord* face = faceOf(f))
        if (face->users > 0) --face->users;
    f = Font{};
}

void measureText(const Font& f, const char* utf8, int& width, int& height) {
    width = height = 0;
    const FaceRecord* face = faceOf(f);
    if (!face || !utf8 || !*utf8) return;
    int widest = 0;
    const int lines = forEachLine(utf8, [&](std::string_view line, int) {
        if (line.empty()) return;
        const std::string text(line);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(face->ttf, text.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    });
    width = static_cast<int>(std::ceil(static_cast<float>(widest) * face->xScale));
    height = lines * TTF_FontHeight(face->ttf);
}

void drawText(const Font& f, const char* utf8, float x, float y, float scale, uint32_t argb) {
    const FaceRecord* face = faceOf(f);
    if (!face || !utf8 || !*utf8 || scale <= 0.0f || !video.open || !video.renderer || video.undrawn) return;
    const float lineHeight = static_cast<float>(TTF_FontHeight(face->ttf)) * scale;
    forEachLine(utf8, [&](std::string_view line, int index) {
        if (line.empty()) return;
        const TextPicture* p = linePicture(*face, line);
        if (!p) return;
        SDL_SetTextureColorMod(p->texture, static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                               static_cast<uint8_t>(argb));
        SDL_SetTextureAlphaMod(p->texture, static_cast<uint8_t>(argb >> 24));
        const SDL_FRect dst{x, y + lineHeight * static_cast<float>(index),
                            static_cast<float>(p->width) * face->xScale * scale, static_cast<float>(p->height) * scale};
        SDL_RenderCopyF(video.renderer, p->texture, nullptr, &dst);
    });
}

}  // namespace plat
