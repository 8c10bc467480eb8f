/*
 * Turns a recorded Metafile into the bytes of an EMF or a WMF and writes them to a file. The
 * RecordPlayer template walks the recording's records and keeps one pen, one brush and one font
 * selected. Through its derived class (CRTP) it calls the EmfWriter or WmfWriter methods that
 * create, select and delete objects and that write each drawing record. Each writer builds its
 * records with libUEMF constructors and passes every one to its Append, which takes ownership,
 * copies the bytes and clears ok_ on a null record. After the end-of-file record, the writer
 * patches the header counts in place. Play scales recording units into the played rectangle, and
 * WriteMetafile reports an empty encoding as an error.
 */
#include "MetafileWriter.h"

#include <uwmf.h>  // includes uemf.h

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "PathUtilities.h"
#include "SafeSave.h"

namespace Plotting_Module {

namespace {

// Owns what a libUEMF constructor returns.
struct Freer {
    // std::free on a null pointer does nothing, so an Owned that holds a null record is harmless.
    void operator()(void* p) const { std::free(p); }
};
using Owned = std::unique_ptr<char, Freer>;

U_COLORREF ColourRef(MetaColour c) {
    // Red is in the low byte of MetaColour, green in the next and blue in the third: 0x00FF8000
    // gives red 0x00, green 0x80 and blue 0xFF.
    return colorref3_set(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Maps the recording's device units into the played rectangle.
struct Play {
    // A factor of 1 leaves units unchanged; each writer sets both factors in its constructor,
    // before any record is played.
    double sx = 1, sy = 1;
    int32_t X(int32_t x) const { return RoundDevice(x * sx); }
    int32_t Y(int32_t y) const { return RoundDevice(y * sy); }
    // A length has no direction, so it scales by the geometric mean of the two factors and is
    // never below 1: with sx 2 and sy 0.5 the mean is 1, so a width of 3 stays 3 and a width of 0
    // becomes 1.
    int32_t Length(int32_t v) const { return std::max<int32_t>(1, RoundDevice(v * std::sqrt(sx * sy))); }
};

// The description: maker, NUL, program, NUL, NUL, as UTF-16.
std::vector<uint16_t> Description(const MetafileOutput& output) {
    std::vector<uint16_t> d;
    // Each byte is widened on its own and not decoded as UTF-8, so a byte above 0x7F becomes the
    // code point of the same value; maker "A" and program "B" give A, 0, B, 0, 0.
    for (const char c : output.maker) d.push_back(static_cast<unsigned char>(c));
    d.push_back(0);
    for (const char c : output.program) d.push_back(static_cast<unsigned char>(c));
    d.push_back(0);
    d.push_back(0);
    return d;
}

// A DIB of an image: a bottom-up 32-bit bitmap, as both metafile kinds carry pictures.
struct Dib {
    Owned info;
    std::vector<char> pixels;
};
Dib MakeDib(const QImage& image) {
    Dib dib;
    const int w = image.width(), h = image.height();
    // The copy reads w * 4 bytes from each scan line, so the image is expected in a 32-bit format;
    // such a row is always a multiple of four bytes, which a DIB row must be.
    const uint32_t row = static_cast<uint32_t>(w) * 4;
    dib.pixels.resize(static_cast<size_t>(row) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(dib.pixels.data() + static_cast<size_t>(h - 1 - y) * row, image.constScanLine(y), row);
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(w, h, 1, 32, U_BI_RGB, static_cast<uint32_t>(dib.pixels.size()), 0, 0, 0, 0);
    // No colour table is passed, since an uncompressed 32-bit bitmap has none; a null info tells
    // the caller that building the DIB failed.
    dib.info.reset(reinterpret_cast<char*>(bitmapinfo_set(header, nullptr)));
    return dib;
}

// What both writers do alike: one pen, one brush and one font selected at a time, each made when a
// record first needs it and deleted once another has replaced it in the device; the text colour and
// the fill rule set only when they change; each record handed to the writer's own drawing.
template <class Writer>
class RecordPlayer {
  protected:
    // Only a reference is kept, so the Metafile must outlive the player.
    explicit RecordPlayer(const Metafile& m) : m_(m) {}

    // The writer's Write calls this once, after the header and the mode records and before the
    // end-of-file record.
    void PlayRecords() {
        using Kind = MetaRecord::Kind;
        for (const MetaRecord& r : m_.Records()) {
            switch (r.kind) {
                case Kind::Polyline:
                    Select(kPen, r.pen);
                    writer().Polyline(r);
                    break;
                case Kind::Polygon:
                    Select(kPen, r.pen);
                    Select(kBrush, r.brush);
                    // winding_ starts false, which matches the alternate fill mode both writers
                    // set before playing, so a fill-mode record is written only when a polygon
                    // switches mode.
                    if (r.winding != winding_) {
                        writer().Append(writer().SetFillMode(r.winding ? U_WINDING : U_ALTERNATE));
                        winding_ = r.winding;
                    }
                    writer().Polygon(r);
                    break;
                case Kind::Ellipse:
                    Select(kPen, r.pen);
                    Select(kBrush, r.brush);
                    writer().Ellipse(r);
                    break;
                case Kind::Text:
                    Select(kFont, r.font);
                    // colourSet_ makes the first text record always set its colour, because
                    // neither writer sets a text colour before playing.
                    if (!colourSet_ || r.textColour != colour_) {
                        writer().Append(writer().SetTextColour(ColourRef(r.textColour)));
                        colour_ = r.textColour;
                        colourSet_ = true;
                    }
                    writer().Text(r);
                    break;
                case Kind::Image:
                    // Images select no object, so the current pen, brush and font stay as they
                    // are.
                    writer().Image(r);
                    break;
            }
        }
        // Every object still selected at the end is deleted; Release skips slots that never held
        // one.
        for (Selected& s : selected_) Release(s.handle);
    }

    const Metafile& m_;

  private:
    // These values index selected_, so they must stay 0, 1 and 2.
    enum ObjectKind { kPen, kBrush, kFont };
    struct Selected {
        // An index of -1 with a handle of 0 means nothing of this kind has been created yet.
        int32_t index = -1;
        uint32_t handle = 0;
    };

    Writer& writer() { return static_cast<Writer&>(*this); }

    // A negative index means the record uses no object of this kind, and the previous one stays
    // selected; a record that reuses the selected index writes nothing.
    void Select(ObjectKind kind, int32_t index) {
        if (index < 0) return;
        Selected& s = selected_[kind];
        if (index == s.index && s.handle != 0) return;
        uint32_t fresh = 0;
        // The new object is created and selected before the old one is deleted, so the object
        // being deleted is never the one selected in the device.
        writer().Append(kind == kPen     ? writer().CreatePen(m_.Pen(index), &fresh)
                        : kind == kBrush ? writer().CreateBrush(m_.Brush(index), &fresh)
                                         : writer().CreateFont(m_.Font(index), &fresh));
        writer().Append(writer().SelectObject(fresh));
        Release(s.handle);
        s = {index, fresh};
    }

    void Release(uint32_t& handle) {
        if (handle == 0) return;
        // The handle is set to 0 afterwards whatever the constructor does with it, which marks the
        // slot free for Select.
        writer().Append(writer().DeleteObject(&handle));
        handle = 0;
    }

    std::array<Selected, 3> selected_{};
    bool colourSet_ = false;
    MetaColour colour_ = 0;
    bool winding_ = false;
};

uint32_t CapStyle(const MetaPen& p) {
    // Any cap other than Flat or Square becomes round.
    return p.cap == MetaPen::Cap::Flat
               ? U_PS_ENDCAP_FLAT
               : (p.cap == MetaPen::Cap::Square ? U_PS_ENDCAP_SQUARE : U_PS_ENDCAP_ROUND);
}

uint32_t BrushStyle(const MetaBrush& b) {
    // Any style other than None or Hatched becomes solid.
    return b.style == MetaBrush::Style::None
               ? U_BS_NULL
               : (b.style == MetaBrush::Style::Hatched ? U_BS_HATCHED : U_BS_SOLID);
}

// ---- EMF ------------------------------------------------------------------------------------------------

void FillFace(const QString& face, uint16_t (&name)[U_LF_FACESIZE]) {
    // The whole array is zeroed and at most U_LF_FACESIZE - 1 code units are copied, so the name
    // always ends in NUL; a longer face name is cut short.
    std::memset(name, 0, sizeof name);
    const QString f = face.left(U_LF_FACESIZE - 1);
    for (qsizetype i = 0; i < f.size(); ++i) name[i] = f[i].unicode();
}

class EmfWriter : public RecordPlayer<EmfWriter> {
  public:
    EmfWriter(const Metafile& m, const MetafileOutput& out) : RecordPlayer(m), out_(out) {
        // A playWidth of 0 keeps the factor at 1; a recording 1000 units wide with a playWidth of
        // 500 gives sx 0.5.
        play_.sx = out.playWidth > 0 ? double(out.playWidth) / m.Width() : 1.0;
        play_.sy = out.playHeight > 0 ? double(out.playHeight) / m.Height() : 1.0;
        // The handle table must exist before any create, select or delete record is built; the
        // destructor frees it.
        emf_htable_create(128, 128, &handles_);
    }
    ~EmfWriter() { emf_htable_free(&handles_); }
    EmfWriter(const EmfWriter&) = delete;
    EmfWriter& operator=(const EmfWriter&) = delete;

    std::string Write() {
        // The header comes first so that it sits at offset 0, where the end of Write patches it.
        Header();
        // The window and viewport get the same extent, so logical units map one to one onto the
        // played units.
        Append(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
        Append(U_EMRSETWINDOWEXTEX_set(sizel_set(width_, height_)));
        Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(width_, height_)));
        // A transparent background mode keeps text from painting a box behind its glyphs.
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
        // Text is placed by its left baseline point, which is what Text passes as the origin.
        Append(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        // This matches winding_ starting false in RecordPlayer.
        Append(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
        PlayRecords();
        EMFTRACK track{};
        Append(U_EMREOF_set(0, nullptr, &track));
        // One null record anywhere leaves the whole result empty, and WriteMetafile reports that
        // as an error.
        if (!ok_) return {};
        // The header's counts are known only now.
        U_EMRHEADER header;
        // The header is copied out and back with memcpy, because the string's bytes carry no
        // alignment for U_EMRHEADER.
        std::memcpy(&header, bytes_.data(), sizeof header);
        header.nBytes = static_cast<uint32_t>(bytes_.size());
        header.nRecords = records_;
        header.nHandles = static_cast<uint16_t>(handles_->peak + 1);
        header.nPalEntries = 0;
        std::memcpy(bytes_.data(), &header, sizeof header);
        return std::move(bytes_);
    }

    // ---- What the record player asks --------------------------------------------------------------------
    void Append(char* record) {
        // The owner takes the record before the null check, so every record passed in is freed on
        // every path, after its bytes are copied.
        Owned owner(record);
        if (!record) {
            ok_ = false;
            return;
        }
        // nSize is the record's whole length in bytes, its own header included.
        bytes_.append(record, reinterpret_cast<const U_EMR*>(record)->nSize);
        ++records_;
    }
    char* SelectObject(uint32_t handle) { return selectobject_set(handle, handles_); }
    char* DeleteObject(uint32_t* handle) { return deleteobject_set(handle, handles_); }
    char* SetTextColour(U_COLORREF colour) { return U_EMRSETTEXTCOLOR_set(colour); }
    char* SetFillMode(uint32_t mode) { return U_EMRSETPOLYFILLMODE_set(mode); }

    char* CreatePen(const MetaPen& p, uint32_t* ih) {
        // A null pen is still a real object, so selecting it replaces the previous pen; its width
        // and colour draw nothing.
        if (p.none)
            return createpen_set(ih, handles_, logpen_set(U_PS_NULL, point_set(1, 1), ColourRef(p.colour)));
        // Only geometric pens keep their scaled width, cap and join; cosmetic pens would ignore
        // them.
        uint32_t style = U_PS_GEOMETRIC | CapStyle(p);
        style |= p.join == MetaPen::Join::Bevel
                     ? U_PS_JOIN_BEVEL
                     : (p.join == MetaPen::Join::Miter ? U_PS_JOIN_MITER : U_PS_JOIN_ROUND);
        std::vector<U_STYLEENTRY> dashes;
        for (const uint32_t d : p.dashes)
            dashes.push_back(static_cast<U_STYLEENTRY>(play_.Length(static_cast<int32_t>(d))));
        style |= dashes.empty() ? U_PS_SOLID : U_PS_USERSTYLE;
        // A hatch index of 0 or more draws the line with that hatch; the temporary extended pen is
        // freed when elp goes out of scope.
        Owned elp(reinterpret_cast<char*>(extlogpen_set(
            style, static_cast<uint32_t>(play_.Length(p.width)), p.hatch >= 0 ? U_BS_HATCHED : U_BS_SOLID,
            ColourRef(p.colour), p.hatch >= 0 ? static_cast<uint32_t>(p.hatch) : 0,
            static_cast<U_NUM_STYLEENTRY>(dashes.size()), dashes.empty() ? nullptr : dashes.data())));
        // A null here reaches Append through Select, and Append clears ok_.
        if (!elp) return nullptr;
        return extcreatepen_set(ih, handles_, nullptr, 0, nullptr, reinterpret_cast<PU_EXTLOGPEN>(elp.get()));
    }

    char* CreateBrush(const MetaBrush& b, uint32_t* ih) {
        return createbrushindirect_set(ih, handles_,
                                       logbrush_set(BrushStyle(b), ColourRef(b.colour), b.hatch));
    }

    char* CreateFont(const MetaFont& f, uint32_t* ih) {
        uint16_t face[U_LF_FACESIZE];
        FillFace(f.face, face);
        // A negative height asks for that character height, not cell height.
        const U_LOGFONT lf =
            logfont_set(-play_.Length(f.height), 0, f.escapement, f.escapement, f.weight, f.italic ? 1 : 0, 0,
                        0, U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                        U_DEFAULT_PITCH | U_FF_DONTCARE, face);
        // The full and style names stay empty; only the face name picks the font.
        uint16_t fullName[U_LF_FULLFACESIZE] = {};
        uint16_t styleName[U_LF_FACESIZE] = {};
        const U_LOGFONT_PANOSE elf =
            logfont_panose_set(lf, fullName, styleName, 0, panose_set(0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        return extcreatefontindirectw_set(ih, handles_, reinterpret_cast<const char*>(&elf), nullptr);
    }

    void Polyline(const MetaRecord& r) {
        // Points are scaled first, so the choice of 16-bit records is made on played coordinates.
        const std::vector<U_POINTL> pts = Points(r.points);
        const U_RECTL bounds = Bounds(pts);
        const uint32_t n = static_cast<uint32_t>(pts.size());
        // The 16-bit form is used only when every point fits: one point at x 40000 puts the whole
        // line into the 32-bit record.
        if (Fits16(pts)) {
            const std::vector<U_POINT16> p16 = Points16(pts);
            Append(U_EMRPOLYLINE16_set(bounds, n, p16.data()));
        } else {
            Append(U_EMRPOLYLINE_set(bounds, n, pts.data()));
        }
    }

    void Polygon(const MetaRecord& r) {
        const std::vector<U_POINTL> pts = Points(r.points);
        const U_RECTL bounds = Bounds(pts);
        const uint32_t n = static_cast<uint32_t>(pts.size());
        // r.counts holds the points of each sub-polygon in order; one entry writes a plain polygon
        // and more write a polypolygon over the same points.
        const uint32_t polygons = static_cast<uint32_t>(r.counts.size());
        if (Fits16(pts)) {
            const std::vector<U_POINT16> p16 = Points16(pts);
            Append(polygons == 1 ? U_EMRPOLYGON16_set(bounds, n, p16.data())
                                 : U_EMRPOLYPOLYGON16_set(bounds, polygons, r.counts.data(), n, p16.data()));
        } else {
            Append(polygons == 1 ? U_EMRPOLYGON_set(bounds, n, pts.data())
                                 : U_EMRPOLYPOLYGON_set(bounds, polygons, r.counts.data(), n, pts.data()));
        }
    }

    void Ellipse(const MetaRecord& r) {
        // The two corners are scaled like any points, and the ellipse's box is exactly those
        // corners.
        const std::vector<U_POINTL> pts = Points({r.topLeft, r.bottomRight});
        Append(U_EMRELLIPSE_set(U_RECTL{pts[0].x, pts[0].y, pts[1].x, pts[1].y}));
    }

    void Text(const MetaRecord& r) {
        // One extra zero code unit ends the string; the count passed to emrtext_set leaves it out.
        std::vector<uint16_t> text(r.text.size() + 1, 0);
        for (qsizetype i = 0; i < r.text.size(); ++i) text[static_cast<size_t>(i)] = r.text[i].unicode();
        std::vector<uint32_t> dx;
        for (const int32_t a : r.advances)
            dx.push_back(static_cast<uint32_t>(std::max(0, RoundDevice(a * play_.sx))));
        const U_POINTL origin = point32_set(play_.X(r.origin.x), play_.Y(r.origin.y));
        Owned emrtext(emrtext_set(origin, static_cast<U_NUM_STR>(r.text.size()), 2, text.data(), U_ETO_NONE,
                                  U_RECTL{0, 0, -1, -1}, dx.data()));
        if (!emrtext) {
            ok_ = false;
            return;
        }
        // The bounds are a single point at the origin, because the text's extent is not measured
        // here.
        const U_RECTL bounds{origin.x, origin.y, origin.x, origin.y};
        // exScale_ and eyScale_ come from Header, which must run first.
        Append(U_EMREXTTEXTOUTW_set(bounds, U_GM_COMPATIBLE, exScale_, eyScale_,
                                    reinterpret_cast<PU_EMRTEXT>(emrtext.get())));
    }

    void Image(const MetaRecord& r) {
        // An Image record must carry an image; it is dereferenced without a check.
        const QImage& image = *r.image;
        Dib dib = MakeDib(image);
        if (!dib.info) {
            ok_ = false;
            return;
        }
        const std::vector<U_POINTL> pts = Points({r.topLeft, r.bottomRight});
        const U_RECTL bounds{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
        // The destination is the scaled rectangle and the source is the whole image in pixels, so
        // the picture is stretched to fit.
        Append(U_EMRSTRETCHDIBITS_set(bounds, pts[0], point32_set(pts[1].x - pts[0].x, pts[1].y - pts[0].y),
                                      point32_set(0, 0), point32_set(image.width(), image.height()),
                                      U_DIB_RGB_COLORS, U_SRCCOPY,
                                      reinterpret_cast<PU_BITMAPINFO>(dib.info.get()),
                                      static_cast<uint32_t>(dib.pixels.size()), dib.pixels.data()));
    }

  private:
    void Header() {
        width_ = out_.playWidth > 0 ? out_.playWidth : m_.Width();
        height_ = out_.playHeight > 0 ? out_.playHeight : m_.Height();
        std::array<int32_t, 4> frame = out_.frame;
        // An all-zero frame takes the recording's own size: units over dpi is inches, times 2540
        // gives 0.01 mm, so 960 units at 96 dpi become 25400.
        if (frame == std::array<int32_t, 4>{})
            frame = {0, 0, RoundDevice(m_.Width() * 2540.0 / m_.DpiX()),
                     RoundDevice(m_.Height() * 2540.0 / m_.DpiY())};
        // The bounds are inclusive, hence the minus one.
        const U_RECTL bounds{0, 0, width_ - 1, height_ - 1};
        const U_RECTL rclFrame{frame[0], frame[1], frame[2], frame[3]};
        // A reference surface of 254 mm with exactly dpi x 10 pixels keeps the logical units at the
        // recording's resolution: a reader maps units to millimetres by their ratio.
        const int dpiX = static_cast<int>(std::lround(m_.DpiX() * play_.sx));
        const int dpiY = static_cast<int>(std::lround(m_.DpiY() * play_.sy));
        std::vector<uint16_t> description = Description(out_);
        char* header = U_EMRHEADER_set(
            bounds, rclFrame, nullptr, static_cast<U_CBSTR>(description.size()), description.data(),
            sizel_set(std::max(1, dpiX) * 10, std::max(1, dpiY) * 10), sizel_set(254, 254), 0);
        if (header) {
            U_EMRHEADER* h = reinterpret_cast<U_EMRHEADER*>(header);
            // The micrometre size is set only when the record is long enough to hold it; 254000 µm
            // is the same 254 mm.
            if (h->emr.nSize >= sizeof(U_EMRHEADER)) h->szlMicrometers = sizel_set(254000, 254000);
        }
        Append(header);
        // These give 0.01 mm per played unit: at 96 dpi about 26.46; max guards against a dpi of
        // 0.
        exScale_ = static_cast<float>(2540.0 / std::max(1, dpiX));
        eyScale_ = static_cast<float>(2540.0 / std::max(1, dpiY));
    }

    U_RECTL Bounds(const std::vector<U_POINTL>& points) const {
        U_RECTL r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const U_POINTL& p : points) {
            r.left = std::min(r.left, p.x);
            r.top = std::min(r.top, p.y);
            r.right = std::max(r.right, p.x);
            r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    }

    std::vector<U_POINTL> Points(const std::vector<DevicePoint>& points) const {
        std::vector<U_POINTL> out;
        out.reserve(points.size());
        for (const DevicePoint& p : points) out.push_back(point32_set(play_.X(p.x), play_.Y(p.y)));
        return out;
    }

    // An empty list counts as fitting, since all_of is true on an empty range.
    static bool Fits16(const std::vector<U_POINTL>& points) {
        return std::all_of(points.begin(), points.end(), [](const U_POINTL& p) {
            return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
        });
    }
    static std::vector<U_POINT16> Points16(const std::vector<U_POINTL>& points) {
        std::vector<U_POINT16> out;
        out.reserve(points.size());
        for (const U_POINTL& p : points)
            out.push_back(point16_set(static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)));
        return out;
    }

    const MetafileOutput& out_;
    Play play_;
    EMFHANDLES* handles_ = nullptr;
    std::string bytes_;
    uint32_t records_ = 0;
    bool ok_ = true;
    int32_t width_ = 0, height_ = 0;
    float exScale_ = 1, eyScale_ = 1;
};

// ---- WMF ------------------------------------------------------------------------------------------------

constexpr size_t kPlaceableSize = U_SIZE_WMRPLACEABLE;
constexpr uint16_t kMaxChunk = 8000;  // points or polygons per WMF record, well inside its 16-bit counts

class WmfWriter : public RecordPlayer<WmfWriter> {
  public:
    WmfWriter(const Metafile& m, const MetafileOutput& out) : RecordPlayer(m), out_(out) {
        // w and h are the played size before fitting.
        const double w = out.playWidth > 0 ? out.playWidth : m.Width();
        const double h = out.playHeight > 0 ? out.playHeight : m.Height();
        // 16-bit coordinates: a larger picture is scaled down to fit.
        const double fit = std::min(1.0, 32000.0 / std::max({w, h, 1.0}));
        // fit is folded into both factors, so coordinates, pen widths and font heights all shrink
        // together.
        play_.sx = w / m.Width() * fit;
        play_.sy = h / m.Height() * fit;
        width_ = RoundDevice(w * fit);
        height_ = RoundDevice(h * fit);
        wmf_htable_create(128, 128, &handles_);
    }
    ~WmfWriter() { wmf_htable_free(&handles_); }
    WmfWriter(const WmfWriter&) = delete;
    WmfWriter& operator=(const WmfWriter&) = delete;

    std::string Write() {
        // Units per inch of the placeable header: the played units over the frame's width in inches.
        std::array<int32_t, 4> frame = out_.frame;
        // The frame is in 0.01 mm, and 2540 of those make an inch.
        double inchesWide = (frame[2] - frame[0]) / 2540.0;
        // With no frame, or a frame of zero or negative width, the recording's own width in inches
        // is used.
        if (frame == std::array<int32_t, 4>{} || inchesWide <= 0) inchesWide = double(m_.Width()) / m_.DpiX();
        // width_ 1000 over a frame 25400 wide (10 in) gives 100 units per inch, never below 1.
        const unsigned dpi = static_cast<unsigned>(std::max(1L, std::lround(width_ / inchesWide)));
        U_PAIRF size{static_cast<float>(width_) / dpi, static_cast<float>(height_) / dpi};
        Owned header(U_WMRHEADER_set(&size, dpi));
        if (!header) return {};
        // The header buffer holds the placeable header and then the metafile header; without
        // placeable, the first part is skipped.
        skip_ = out_.placeable ? 0 : kPlaceableSize;
        // This appends the metafile header plus the placeable part when it is kept; these bytes
        // skip Append, so largest_ does not count them.
        bytes_.append(header.get() + skip_, kPlaceableSize - skip_ + U_SIZE_WMRHEADER);

        // Anisotropic mapping with origin 0 and an extent equal to the played size lets a reader
        // stretch the picture to any rectangle.
        Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        Append(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
        Append(
            U_WMRSETWINDOWEXT_set(point16_set(static_cast<int16_t>(width_), static_cast<int16_t>(height_))));
        Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
        Append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        Append(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
        PlayRecords();
        Append(U_WMREOF_set());
        if (!ok_) return {};
        // The header's sizes are known only now: words of the metafile (the placeable header is not
        // part of it), objects, and the largest record in words.
        const size_t placeable = kPlaceableSize - skip_;
        char* h = bytes_.data() + placeable;
        // WMF sizes are counted in 16-bit words, without the placeable header.
        const uint32_t words = static_cast<uint32_t>((bytes_.size() - placeable) / 2);
        const uint16_t objects = static_cast<uint16_t>(handles_->peak + 1);
        const uint32_t largest = largest_ / 2;
        // In the metafile header the size in words sits at byte 6, the object count at byte 10 and
        // the largest record at byte 12.
        std::memcpy(h + 6, &words, 4);
        std::memcpy(h + 10, &objects, 2);
        std::memcpy(h + 12, &largest, 4);
        return std::move(bytes_);
    }

    // ---- What the record player asks --------------------------------------------------------------------
    void Append(char* record) {
        Owned owner(record);
        if (!record) {
            ok_ = false;
            return;
        }
        // The size is read from the record itself.
        const uint32_t size = U_wmr_size(reinterpret_cast<const U_METARECORD*>(record));
        bytes_.append(record, size);
        largest_ = std::max(largest_, size);
    }
    char* SelectObject(uint32_t handle) { return wselectobject_set(handle, handles_); }
    char* DeleteObject(uint32_t* handle) { return wdeleteobject_set(handle, handles_); }
    char* SetTextColour(U_COLORREF colour) { return U_WMRSETTEXTCOLOR_set(colour); }
    char* SetFillMode(uint32_t mode) { return U_WMRSETPOLYFILLMODE_set(static_cast<uint16_t>(mode)); }

    char* CreatePen(const MetaPen& p, uint32_t* ih) {
        uint16_t style = U_PS_SOLID;
        // The pen record holds a 16-bit width, so the scaled width is capped at INT16_MAX.
        uint16_t width = static_cast<uint16_t>(std::min<int32_t>(play_.Length(p.width), INT16_MAX));
        if (p.none) {
            style = U_PS_NULL;
        } else if (!p.dashes.empty()) {
            // Every dashed pen gets this one dash style; its own pattern is dropped.
            style = U_PS_DASH;  // styled pens are one unit wide in a WMF
            width = 1;
        } else {
            // Only solid pens carry a cap; no join is set in a WMF pen.
            style |= static_cast<uint16_t>(CapStyle(p));
        }
        return wcreatepenindirect_set(ih, handles_, U_PEN_set(style, width, ColourRef(p.colour)));
    }

    char* CreateBrush(const MetaBrush& b, uint32_t* ih) {
        return wcreatebrushindirect_set(ih, handles_,
                                        U_WLOGBRUSH_set(static_cast<uint16_t>(BrushStyle(b)),
                                                        ColourRef(b.colour), static_cast<uint16_t>(b.hatch)));
    }

    char* CreateFont(const MetaFont& f, uint32_t* ih) {
        // Characters outside Latin-1 become "?", and the name is cut to leave room for its NUL.
        QByteArray face = f.face.left(U_LF_FACESIZE - 1).toLatin1();
        // As in the EMF font, a negative height asks for the character height; it is capped to fit
        // 16 bits.
        const int16_t height = static_cast<int16_t>(-std::min<int32_t>(play_.Length(f.height), INT16_MAX));
        // The escapement is in tenths of a degree, clamped to one full turn either way.
        const int16_t esc = static_cast<int16_t>(std::clamp(f.escapement, -3600, 3600));
        Owned font(reinterpret_cast<char*>(
            U_FONT_set(height, 0, esc, esc, static_cast<int16_t>(f.weight), f.italic ? 1 : 0, 0, 0,
                       U_ANSI_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY,
                       U_DEFAULT_PITCH | U_FF_DONTCARE, face.data())));
        if (!font) return nullptr;
        return wcreatefontindirect_set(ih, handles_, reinterpret_cast<U_FONT*>(font.get()));
    }

    void Polyline(const MetaRecord& r) {
        // Long polylines go in pieces that share their end points.
        for (size_t start = 0; start + 1 < r.points.size(); start += kMaxChunk - 1) {
            const size_t n = std::min<size_t>(kMaxChunk, r.points.size() - start);
            const std::vector<U_POINT16> pts = Points(r.points.data() + start, n);
            Append(U_WMRPOLYLINE_set(static_cast<uint16_t>(n), pts.data()));
        }
    }

    void Polygon(const MetaRecord& r) {
        size_t first = 0;
        for (size_t i = 0; i < r.counts.size();) {
            // As many whole polygons as fit one record.
            std::vector<uint16_t> counts;
            size_t points = 0;
            // A group closes at kMaxChunk polygons or at kMaxChunk * 4 points, whichever comes
            // first.
            while (i < r.counts.size() && counts.size() < kMaxChunk &&
                   points + r.counts[i] <= kMaxChunk * 4) {
                counts.push_back(static_cast<uint16_t>(std::min<uint32_t>(r.counts[i], UINT16_MAX)));
                points += r.counts[i];
                ++i;
            }
            if (counts.empty()) {  // one polygon larger than a record's share: drawn alone, cut short
                counts.push_back(static_cast<uint16_t>(std::min<uint32_t>(r.counts[i], kMaxChunk * 4)));
                // first still moves past all of this polygon's points, so the next group starts at
                // the right place.
                points = r.counts[i];
                ++i;
            }
            const std::vector<U_POINT16> pts = Points(r.points.data() + first, points);
            if (counts.size() == 1)
                Append(U_WMRPOLYGON_set(counts[0], pts.data()));
            else
                Append(U_WMRPOLYPOLYGON_set(static_cast<uint16_t>(counts.size()), counts.data(), pts.data()));
            // first is the offset in r.points where the next group begins.
            first += points;
        }
    }

    void Ellipse(const MetaRecord& r) {
        Append(U_WMRELLIPSE_set(U_RECT16_set(Point(r.topLeft), Point(r.bottomRight))));
    }

    void Text(const MetaRecord& r) {
        // 8-bit characters; those outside Latin-1 become "?".
        QByteArray text = r.text.toLatin1();
        if (text.size() > INT16_MAX) text.truncate(INT16_MAX);
        std::vector<int16_t> dx;
        for (const int32_t a : r.advances)
            dx.push_back(static_cast<int16_t>(std::clamp(RoundDevice(a * play_.sx), 0, INT16_MAX + 0)));
        // dx is padded with zeros or cut to the text's length, so the record has exactly one
        // advance per character.
        dx.resize(static_cast<size_t>(text.size()), 0);
        Append(U_WMREXTTEXTOUT_set(Point(r.origin), static_cast<int16_t>(text.size()), 0, text.constData(),
                                   dx.data(), U_RECT16{0, 0, 0, 0}));
    }

    void Image(const MetaRecord& r) {
        const QImage& image = *r.image;
        Dib dib = MakeDib(image);
        if (!dib.info) {
            ok_ = false;
            return;
        }
        const U_POINT16 a = Point(r.topLeft), b = Point(r.bottomRight);
        // The destination size comes from the clamped corners, and the source size is clamped to
        // 16 bits.
        Append(U_WMRSTRETCHDIB_set(
            a, point16_set(static_cast<int16_t>(b.x - a.x), static_cast<int16_t>(b.y - a.y)),
            point16_set(0, 0),
            point16_set(static_cast<int16_t>(std::min(image.width(), INT16_MAX + 0)),
                        static_cast<int16_t>(std::min(image.height(), INT16_MAX + 0))),
            U_DIB_RGB_COLORS, U_SRCCOPY, reinterpret_cast<const U_BITMAPINFO*>(dib.info.get()),
            static_cast<uint32_t>(dib.pixels.size()), dib.pixels.data()));
    }

  private:
    std::vector<U_POINT16> Points(const DevicePoint* p, size_t n) const {
        std::vector<U_POINT16> out;
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) out.push_back(Point(p[i]));
        return out;
    }
    U_POINT16 Point(DevicePoint p) const {
        // Scaled values outside the 16-bit range are pinned to its edge, not wrapped: a played x
        // of 40000 becomes 32767.
        return point16_set(static_cast<int16_t>(std::clamp(play_.X(p.x), INT16_MIN + 0, INT16_MAX + 0)),
                           static_cast<int16_t>(std::clamp(play_.Y(p.y), INT16_MIN + 0, INT16_MAX + 0)));
    }

    const MetafileOutput& out_;
    Play play_;
    int32_t width_ = 0, height_ = 0;
    WMFHANDLES* handles_ = nullptr;
    std::string bytes_;
    size_t skip_ = 0;  // bytes of the placeable header left out
    // This is the size in bytes of the largest record passed to Append; Write halves it into
    // words.
    uint32_t largest_ = 0;
    bool ok_ = true;
};

}  // namespace

std::string EncodeEmf(const Metafile& metafile, const MetafileOutput& output) {
    // Each call makes its own writer, whose handle table is freed when the statement ends.
    return EmfWriter(metafile, output).Write();
}

std::string EncodeWmf(const Metafile& metafile, const MetafileOutput& output) {
    return WmfWriter(metafile, output).Write();
}

Outcome WriteMetafile(const std::filesystem::path& path, const Metafile& metafile, MetafileFormat format,
                      const MetafileOutput& output) {
    // Any format other than Emf is written as a WMF.
    const std::string bytes =
        format == MetafileFormat::Emf ? EncodeEmf(metafile, output) : EncodeWmf(metafile, output);
    // The encoders return empty only when some record or structure could not be built.
    if (bytes.empty())
        return Outcome::FileError("Couldn't save metafile!  [" + path.string() + "]: out of memory");
    const Outcome written = qx::SaveFile(path, bytes);
    if (!written) return Outcome::FileError("Couldn't save metafile!  " + written.Message());
    return written;
}

}  // namespace Plotting_Module
