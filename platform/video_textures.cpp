// Textures: pictures made into textures, empty and render-target textures,
// pixel access by lock and unlock, PNG and BMP file images of a texture's
// pixels, and release.
// Every texture is a record owned here; a Texture only points at it, so a
// stale copy or a texture outliving closeVideo() is recognised and ignored
// instead of touching freed memory.
// Not here: drawing them (video_draw.cpp), decoding picture files
// (picture_files.cpp).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/files.h"
#include "platform/png.h"
#include "platform/video_internal.h"

namespace plat {

using host::TextureRecord;
using host::video;

namespace {

constexpr int kMaxTextureSide = 16384;

std::unordered_set<TextureRecord*> liveTextures;

bool hostTextures() { return video.open && video.renderer != nullptr; }

SDL_Texture* createHostTexture(int width, int height, bool target) {
    SDL_Texture* t = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888,
                                       target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Scaled sprites are filtered, as the game's pictures are drawn smooth.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Hands a new record to the texture, filling its public fields.
void adopt(Texture& t, TextureRecord* r) {
    liveTextures.insert(r);
    t.handle = r;
    t.width = r->width;
    t.height = r->height;
    t.isTarget = r->isTarget;
    t.nullPixels = r->texture ? nullptr : &r->pixels;
}

// Reads a host texture's pixels into r.pixels: a render target directly, any
// other texture by copying it unblended into a scratch target first.
bool readBack(TextureRecord& r) {
    r.pixels.assign(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), 0);
    SDL_Texture* scratch = nullptr;
    if (r.isTarget) {
        SDL_SetRenderTarget(video.renderer, r.texture);
    } else {
        scratch = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r.width,
                                    r.height);
        if (!scratch) return false;
        SDL_SetRenderTarget(video.renderer, scratch);
        SDL_SetRenderDrawBlendMode(video.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 0);
        SDL_RenderClear(video.renderer);
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(r.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(r.texture, 255);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(video.renderer, r.texture, nullptr, nullptr);
        SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
    }
    const int rc =
        SDL_RenderReadPixels(video.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, r.pixels.data(), r.width * 4);
    if (scratch) SDL_DestroyTexture(scratch);
    host::restoreRenderTarget();
    return rc == 0;
}

// The texture's current pixels in r.pixels (the null backend always has them).
bool currentPixels(TextureRecord& r) {
    if (!r.texture) return true;
    // A plain texture changes only through unlock, so the copy stays valid;
    // a render target changes with every draw into it.
    if (!r.pixels.empty() && !r.isTarget) return true;
    return readBack(r);
}

// SDL_RWops that writes into a growing byte vector, with seeking (the BMP
// writer goes back to fill in its sizes).
struct ByteSink {
    std::vector<uint8_t>* out;
    size_t pos;
};
ByteSink* sinkOf(SDL_RWops* rw) { return static_cast<ByteSink*>(rw->hidden.unknown.data1); }
Sint64 SDLCALL sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw)->out->size()); }
Sint64 SDLCALL sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    ByteSink* s = sinkOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                                                                     : static_cast<Sint64>(s->out->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s->pos = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(s->pos);
}
size_t SDLCALL sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SDLCALL sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    ByteSink* s = sinkOf(rw);
    const size_t n = size * count;
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
    if (n) std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    return count;
}
int SDLCALL sinkClose(SDL_RWops*) { return 0; }

// The texture's current pixels as a BMP file image.
bool encodeTextureBmp(Texture& t, std::vector<uint8_t>& out) {
    out.clear();
    TextureRecord* r = host::textureRecord(t);
    if (!r || !currentPixels(*r)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(r->pixels.data(), r->width, r->height, 32, r->width * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    ByteSink sink{&out, 0};
    SDL_RWops rw{};
    rw.size = sinkSize;
    rw.seek = sinkSeek;
    rw.read = sinkRead;
    rw.write = sinkWrite;
    rw.close = sinkClose;
    rw.type = SDL_RWOPS_UNKNOWN;
    rw.hidden.unknown.data1 = &sink;
    const int rc = SDL_SaveBMP_RW(s, &rw, 0);
    SDL_FreeSurface(s);
    if (r->texture && r->isTarget) r->pixels = {};
    if (rc != 0) {
        std::fprintf(stderr, "video: cannot encode the texture: %s\n", SDL_GetError());
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

namespace host {

TextureRecord* textureRecord(const Texture& t) {
    auto* r = static_cast<TextureRecord*>(t.handle);
    return r && liveTextures.count(r) ? r : nullptr;
}

void releaseAllTextures() {
    for (TextureRecord* r : liveTextures) {
        if (r->texture) SDL_DestroyTexture(r->texture);
        delete r;
    }
    liveTextures.clear();
    video.target = nullptr;
}

bool allOpaque(const uint32_t* argb, size_t count) {
    uint32_t alphas = 0xFF000000u;
    for (size_t i = 0; i < count; ++i) alphas &= argb[i];
    return alphas == 0xFF000000u;
}

bool uploadPixels(TextureRecord& r) {
    r.opaque = !r.isTarget && !r.pixels.empty() && allOpaque(r.pixels.data(), r.pixels.size());
    if (!r.texture || r.pixels.empty()) return true;
    return SDL_UpdateTexture(r.texture, nullptr, r.pixels.data(), r.width * 4) == 0;
}

}  // namespace host

bool loadTextureFile(Texture& t, const char* path) {
    releaseTexture(t);
    std::vector<uint8_t> bytes;
    if (!path || !readWholeFile(path, bytes)) {
        std::fprintf(stderr, "video: cannot read picture \"%s\"\n", path ? path : "");
        return false;
    }
    if (!loadTextureMemory(t, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "video: cannot decode picture \"%s\"\n", path);
        return false;
    }
    return true;
}

bool loadTextureMemory(Texture& t, const void* data, size_t size) {
    releaseTexture(t);
    if (!video.open) return false;
    auto* r = new TextureRecord;
    if (!decodePictureMemory(data, size, r->pixels, r->width, r->height)) {
        delete r;
        return false;
    }
    bool ok = true;
    r->opaque = host::allOpaque(r->pixels.data(), r->pixels.size());
    if (hostTextures()) {
        r->texture = createHostTexture(r->width, r->height, false);
        ok = r->texture && SDL_UpdateTexture(r->texture, nullptr, r->pixels.data(), r->width * 4) == 0;
        // The host keeps the pixels; a lock reads them back.
        r->pixels = {};
    }
    if (!ok) {
        if (r->texture) SDL_DestroyTexture(r->texture);
        delete r;
        return false;
    }
    adopt(t, r);
    return true;
}

bool createTexture(Texture& t, int width, int height, bool target) {
    releaseTexture(t);
    if (!video.open || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide) return false;
    auto* r = new TextureRecord;
    r->width = width;
    r->height = height;
    r->isTarget = target;
    if (hostTextures()) {
        r->texture = createHostTexture(width, height, target);
        if (!r->texture) {
            std::fprintf(stderr, "video: cannot create a %dx%d texture: %s\n", width, height, SDL_GetError());
            delete r;
            return false;
        }
    }
    // A new texture is transparent black, whatever the host left in it.
    r->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (!host::uploadPixels(*r)) {
        if (r->texture) SDL_DestroyTexture(r->texture);
        delete r;
        return false;
    }
    if (r->texture && target) r->pixels = {};
    adopt(t, r);
    return true;
}

bool createPictureTexture(Texture& t, int width, int height, const uint32_t* argb) {
    // A plain texture of the same size takes the new pixels in place: no host
    // texture is destroyed and made again, and its pixel copy keeps its memory.
    // Pixels equal to those it holds (a restart of the same level) need no
    // upload at all.
    TextureRecord* old = host::textureRecord(t);
    const size_t count = static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0);
    if (old && argb && !old->isTarget && old->width == width && old->height == height) {
        if (old->pixels.size() == count && std::memcmp(old->pixels.data(), argb, count * 4) == 0) return true;
        old->pixels.assign(argb, argb + count);
        if (host::uploadPixels(*old)) return true;
    }
    releaseTexture(t);
    if (!video.open || !argb || width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide)
        return false;
    auto* r = new TextureRecord;
    r->width = width;
    r->height = height;
    if (hostTextures() && !(r->texture = createHostTexture(width, height, false))) {
        std::fprintf(stderr, "video: cannot create a %dx%d texture: %s\n", width, height, SDL_GetError());
        delete r;
        return false;
    }
    r->pixels.assign(argb, argb + static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!host::uploadPixels(*r)) {
        if (r->texture) SDL_DestroyTexture(r->texture);
        delete r;
        return false;
    }
    adopt(t, r);
    return true;
}

void releaseTexture(Texture& t) {
    if (TextureRecord* r = host::textureRecord(t)) {
        if (video.target == r) {
            video.target = nullptr;
            host::restoreRenderTarget();
        }
        if (r->texture) SDL_DestroyTexture(r->texture);
        liveTextures.erase(r);
        delete r;
    }
    t = Texture{};
}

uint32_t* lockTexture(Texture& t, int& pitch) {
    pitch = 0;
    TextureRecord* r = host::textureRecord(t);
    if (!r || !currentPixels(*r)) return nullptr;
    pitch = r->width;
    return r->pixels.data();
}

void unlockTexture(Texture& t) {
    TextureRecord* r = host::textureRecord(t);
    if (!r) return;
    host::uploadPixels(*r);
    // A target's copy is read again at the next lock; do not keep it.
    if (r->texture && r->isTarget) r->pixels = {};
}

bool textureToPng(Texture& t, std::vector<uint8_t>& out, PngCompression compression) {
    out.clear();
    TextureRecord* r = host::textureRecord(t);
    if (!r || !currentPixels(*r)) return false;
    const bool ok = encodePngArgb(r->pixels.data(), r->width, r->height, out, compression);
    if (r->texture && r->isTarget) r->pixels = {};
    return ok;
}

bool textureToBmp(Texture& t, std::vector<uint8_t>& out) { return encodeTextureBmp(t, out); }

}  // namespace plat
