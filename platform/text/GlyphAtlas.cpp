/*
 * Packs glyph bitmaps into square pages by laying them side by side on horizontal shelves. Add
 * pads the glyph, tries the existing pages in order through Place, opens another page if none has
 * room, and then copies the rows in. Space is not given back one glyph at a time; only Clear frees
 * it, and it drops all pages at once. Version counters tell users of the pages when pixels
 * changed.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {

namespace {
// Blank pixels kept around each glyph: bilinear filtering and outline passes sample a little outside.
constexpr int kPadding = 2;
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(pageSize), maxPages_(maxPages) {
    if (pageSize < 16 || maxPages < 1)
        throw std::invalid_argument("GlyphAtlas: page size >= 16 and maxPages >= 1");
}

// x and y are written only on success. A 16-row glyph does not settle on a 40-row shelf, since 40
// is more than 32, unless no rows are left for a new shelf.
bool GlyphAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // Shelf packing: the lowest shelf that is tall enough and has room, else a new shelf below.
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves) {
        if (s.height >= h && s.nextX + w <= pageSize_ && (!best || s.height < best->height)) best = &s;
    }
    // A shelf much taller than the glyph wastes rows; open a fitting shelf while there is space for it.
    if (best && best->height > h * 2 && page.nextShelfY + h <= pageSize_) best = nullptr;
    if (!best) {
        if (page.nextShelfY + h > pageSize_ || w > pageSize_) return false;
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        best = &page.shelves.back();
    }
    x = best->nextX;
    y = best->y;
    best->nextX += w;
    return true;
}

bool GlyphAtlas::Add(int width, int height, const uint8_t* coverage, int pitch, AtlasRect& out) {
    if (width < 0 || height < 0) throw std::invalid_argument("GlyphAtlas::Add: negative size");
    // A 10 by 12 glyph takes a 14 by 16 cell, and its rectangle starts 2 pixels in from the cell's
    // corner.
    const int w = width + 2 * kPadding;
    const int h = height + 2 * kPadding;
    if (w > pageSize_ || h > pageSize_) return false;
    int x = 0, y = 0;
    int pageIndex = -1;
    // Earlier pages are tried first, so a small glyph can still fill a gap after a later page was
    // opened.
    for (int i = 0; i < pageCount() && pageIndex < 0; ++i)
        if (Place(pages_[static_cast<size_t>(i)], w, h, x, y)) pageIndex = i;
    if (pageIndex < 0) {
        if (pageCount() >= maxPages_) return false;
        pages_.push_back(Page{});
        pages_.back().pixels.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), 0);
        pageIndex = pageCount() - 1;
        if (!Place(pages_.back(), w, h, x, y)) return false;
    }
    Page& page = pages_[static_cast<size_t>(pageIndex)];
    out = {pageIndex, x + kPadding, y + kPadding, width, height};
    // An empty glyph reserves its padding but changes no pixels, so the versions stay as they are.
    if (width > 0 && height > 0) {
        if (!coverage) throw std::invalid_argument("GlyphAtlas::Add: no pixels");
        for (int row = 0; row < height; ++row) {
            uint8_t* dst = page.pixels.data() +
                           static_cast<size_t>(out.y + row) * static_cast<size_t>(pageSize_) +
                           static_cast<size_t>(out.x);
            // The pitch is signed and may exceed the width; only width bytes of each row are
            // copied.
            std::memcpy(dst, coverage + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<size_t>(width));
        }
        ++page.version;
        ++version_;
    }
    return true;
}

void GlyphAtlas::Clear() {
    pages_.clear();
    // Page versions start again from 0 after this, so the generation is what tells a new page from
    // an old one with the same index and version.
    ++generation_;
    ++version_;
}

long long GlyphAtlas::CoveredPixelCount() const {
    long long n = 0;
    for (const Page& p : pages_)
        n += std::count_if(p.pixels.begin(), p.pixels.end(), [](uint8_t v) { return v > 0; });
    return n;
}

}  // namespace platform
