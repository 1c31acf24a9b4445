#pragma once
// The glyph atlas shared by every text: 8-bit coverage bitmaps on square pages. A glyph, once placed, keeps
// its page and rectangle, so layouts stay valid while new glyphs arrive; when a page is full a new page
// starts. Only when the last allowed page is full is everything cleared (a new generation).
//
// For the renderer: one single-channel texture per page (coverage 0..255, row 0 at the top). Re-upload a
// page when its version changed since the last upload; drop all textures when the generation changed.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct AtlasRect {
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

class GlyphAtlas {
  public:
    static constexpr int kDefaultPageSize = 1024;
    static constexpr int kDefaultMaxPages = 8;

    explicit GlyphAtlas(int pageSize = kDefaultPageSize, int maxPages = kDefaultMaxPages);

    int pageSize() const { return pageSize_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int maxPages() const { return maxPages_; }
    // pageSize x pageSize bytes, row-major, row 0 at the top.
    const uint8_t* pixels(int page) const { return pages_.at(static_cast<size_t>(page)).pixels.data(); }
    // Changes whenever a page's pixels change; `version()` changes when any page does.
    uint64_t pageVersion(int page) const { return pages_.at(static_cast<size_t>(page)).version; }
    uint64_t version() const { return version_; }
    // Changes when the atlas was cleared; every rectangle handed out before is gone.
    uint64_t generation() const { return generation_; }

    // Reserves a width x height rectangle (with a blank border around it so filtering does not bleed) and
    // copies the coverage rows in. False when the bitmap can never fit a page, or when every page is
    // full; then the caller may Clear() and try again.
    bool Add(int width, int height, const uint8_t* coverage, int pitch, AtlasRect& out);
    // Empties every page and starts a new generation.
    void Clear();

    // Coverage pixels (> 0) on all pages; for tests and diagnostics.
    long long CoveredPixelCount() const;

  private:
    struct Shelf {
        int y = 0, height = 0, nextX = 0;
    };
    struct Page {
        std::vector<uint8_t> pixels;
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        uint64_t version = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y);

    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    uint64_t version_ = 0;
    uint64_t generation_ = 1;
};

}  // namespace platform
