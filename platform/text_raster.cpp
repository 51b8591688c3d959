// Text rasterising over SDL2_ttf: blended (antialiased) rendering of one line
// into a coverage mask. Fonts stay open in a small cache keyed by file, size
// and style; a mutex serialises every call because FreeType is not shared
// safely between threads.
#include "platform/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace plat {

namespace {

// Each public function holds this for its whole body, so the font map and every SDL_ttf call run
// one at a time.
std::mutex gTextLock;
// A font that fails to open is stored as null, so the same path, size and style is not tried again
// until closeTextFonts clears the map.
std::map<std::tuple<std::string, int, bool>, TTF_Font*> gFonts;

// Starts SDL_ttf on first use, then returns the cached font or opens it with light hinting and,
// when asked, the bold style. The caller must hold gTextLock.
TTF_Font* openFont(const char* path, int size, bool bold) {
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_tuple(std::string(path), size, bold);
    auto it = gFonts.find(key);
    if (it != gFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path, size);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    gFonts[key] = f;
    return f;
}

}  // namespace

bool renderTextMask(const char* fontPath, int pixelSize, const char* utf8, TextMask& out, bool bold) {
    std::lock_guard<std::mutex> hold(gTextLock);
    out = TextMask{};
    if (!utf8 || !*utf8) return false;
    TTF_Font* f = openFont(fontPath, pixelSize, bold);
    if (!f) return false;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8, white);
    if (!s) return false;
    // RGBA32 gives a known byte layout with alpha at offset 3 of every pixel; the text is white,
    // so alpha alone carries the ink.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.width = c->w;
    out.height = c->h;
    out.ascent = TTF_FontAscent(f);
    out.coverage.resize(size_t(c->w) * size_t(c->h));
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        // Rows are stepped by pitch, which can exceed width times 4; the mask is packed at width
        // bytes per row.
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + size_t(y) * size_t(c->pitch);
        for (int x = 0; x < c->w; ++x) out.coverage[size_t(y) * size_t(c->w) + size_t(x)] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return true;
}

int measureText(const char* fontPath, int pixelSize, const char* utf8, bool bold) {
    std::lock_guard<std::mutex> hold(gTextLock);
    if (!utf8 || !*utf8) return 0;
    TTF_Font* f = openFont(fontPath, pixelSize, bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8, &w, &h) != 0) return 0;
    return w;
}

// SDL_ttf is shut down too, so the next render or measure starts it again through openFont.
void closeTextFonts() {
    std::lock_guard<std::mutex> hold(gTextLock);
    for (auto& [key, f] : gFonts)
        if (f) TTF_CloseFont(f);
    gFonts.clear();
    if (TTF_WasInit()) TTF_Quit();
}

}  // namespace plat
