// The image object of the image layer: one decoded image (a bitmap, or the current frame of an
// animated GIF, a multi-page TIFF, an icon or a cursor), its display attributes, and its encoding
// into the bytes of BMP, PNG, JPEG and TIFF files.
//
// Slots: slot 0 holds the loaded image; slot 1 a derived copy of the current frame of a multi-frame
// image, made when mirroring or attributes apply to it, which then is current. What a frame is
// decoded from stays with the object: the decoded multi-frame image (which holds the file's bytes)
// or the icon file's bytes.
//
// Attributes: a grey-scale preset, a lightness offset and a transparency become a 5 x 5 colour
// matrix (rows red, green, blue, alpha inputs and the translation row; columns the red, green, blue
// and alpha outputs and a fifth column), and a colour made transparent becomes a colour key; both
// live in the attributes object (`ImageAttributesHandle`, null when nothing needs one). Mirroring is
// applied to the stored pixels (the mirror flip is a rotate-flip type, 2, 4 or 6, which composes with
// another by exclusive-or); the rotation only when the image is rendered with its attributes.
//
// Rotate-flip types: the low two bits turn the image clockwise by that many right angles, bit 4 then
// flips it left to right (6 is thus a flip top to bottom).
//
// Loads need a live token (cGDIpToken) and register the object with the first one; a failed load
// keeps the previous image, its type and attributes. Loads and saves report through Outcome.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"
#include "PixelFormat.h"
#include "cGDIpMultiImage.h"
#include "cGDIpToken.h"

// The colour matrix and colour key applied when an image is drawn or saved with its attributes.
struct ImageAttributes {
    bool HasMatrix = false;
    std::array<float, 25> Matrix{};  // row-major, [input row][output column]
    bool HasColorKey = false;
    uint32_t ColorKey = 0;  // ARGB; pixels of this red, green and blue become transparent

    // The image with the matrix and the key applied, as 32-bit ARGB.
    QImage Apply(const QImage& image) const;
};

// Turns and flips a copy of the image by a rotate-flip type (0 to 7).
QImage RotateFlip(const QImage& image, int type);

class cGDIpImage : public cGDIpTokenUser {
  public:
    enum ImageTypes {
        TypeNone = 0,
        TypeBitmap = 1,
        TypeGif = 2,
        TypeJpeg = 3,
        TypeMetafile = 4,
        TypeEnhancedMetafile = 5,
        TypeIcon = 6,
        TypePng = 7,
        TypeTiff = 8,
        TypeExif = 9,
        TypeCursor = 10,
        PngEntry = 32,  // added to TypeIcon or TypeCursor while the frame is a PNG entry
    };
    // Lock modes of LockImageBits.
    enum LockModes { LockRead = 1, LockWrite = 2 };

    cGDIpImage() = default;
    ~cGDIpImage();
    cGDIpImage(const cGDIpImage&) = delete;
    cGDIpImage& operator=(const cGDIpImage&) = delete;

    // Releases everything.
    void Clear() override;

    // ---- Loading ----
    Outcome LoadPicture_FileName(const std::filesystem::path& fileName,
                                 const std::shared_ptr<cGDIpToken>& token, bool clearAttributes);
    Outcome LoadPicture_Stream(std::string_view bytes, const std::shared_ptr<cGDIpToken>& token,
                               bool clearAttributes);
    // An image in memory (a bitmap handed over by drawing code).
    Outcome LoadPicture_DIBhandle(const QImage& bitmap, const std::shared_ptr<cGDIpToken>& token,
                                  bool clearAttributes);
    // A picture object: here the same as a bitmap in memory.
    Outcome LoadPicture_stdPicture(const QImage& picture, const std::shared_ptr<cGDIpToken>& token,
                                   bool clearAttributes);

    // ---- The image ----
    const QImage* handle() const;  // the current slot's image; null when empty
    int Width() const;
    int Height() const;
    int ImageType() const { return imageType_; }
    PixelFormat ColorFormat() const { return colorFormat_; }
    cGDIpMultiImage& MultiImageInfo();
    // Sets the current image's resolution; 0 on success, the status code 2 (invalid parameter)
    // with no image or a resolution not above 0.
    int SetResolution(float xdpi, float ydpi);

    // ---- Attributes, mirroring, cloning ----
    int GrayScale() const { return grayScale_; }
    void SetGrayScale(int value);
    float GlobalLightnessPct() const { return lightness_; }
    void SetGlobalLightnessPct(float value);
    float GlobalTransparencyPct() const { return transparency_; }
    void SetGlobalTransparencyPct(float value);
    uint32_t ExtraTransparentColor() const { return transparentColor_; }
    void SetExtraTransparentColor(uint32_t argb);
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    int Mirrored() const { return mirrorFlip_ / 2; }
    void SetMirrored(int value);
    const ImageAttributes* ImageAttributesHandle() const { return attributes_.get(); }
    void ResetImageAttributes();

    // Renders this image (with its attributes and rotation, or as plain pixels) into `dest` at the
    // size (0 or less: the image's own).
    bool cloneImage(cGDIpImage& dest, int width, int height, bool withAttributes);
    bool GetScaledImageSizes(int destWidth, int destHeight, int& scaledWidth, int& scaledHeight,
                             bool canScaleUp) const;

    // ---- Pixels ----
    uint32_t GetPixel(int x, int y) const;  // ARGB, 0 with no image or outside it
    bool SetPixel(int x, int y, uint32_t argb);
    // Locks a rectangle of the current image in a 32-bit or 24-bit format (ARGB32, PARGB32, RGB32,
    // RGB24; Undefined takes the image's own when it is one of these, else ARGB32) and returns its
    // first scan line; the format, width, height and stride come back. Null with no image, a
    // rectangle outside the image or while a lock is held.
    uchar* LockImageBits(int lockMode, PixelFormat& format, int x, int y, int& width, int& height,
                         int& stride);
    // Ends the lock; a lock taken for writing copies the rows back into the image.
    bool UnLockImageBits(PixelFormat format, int width, int height, int stride, uchar* scan);

    // ---- Saving (the bytes of a whole file) ----
    Outcome SaveAsBMP(std::string& out, bool applyImageAttributes);
    Outcome SaveAsPNG(std::string& out, bool applyImageAttributes);
    // JPEG is always written at quality 100, whatever `qualityPct` holds.
    Outcome SaveAsJPG(std::string& out, int qualityPct, bool applyImageAttributes);
    // Pages from `pages` (null entries skipped), or this image alone when none are given.
    // colorDepth: 0 each page's own, 1 24-bit, any other 32-bit.
    Outcome SaveAsTIFF(std::string& out, const std::vector<cGDIpImage*>* pages, bool useCompression,
                       int colorDepth, bool applyImageAttributes);
    // The bytes the image was loaded from, when the object keeps them; otherwise encoded again in the
    // format of its type (BMP, JPEG, PNG, TIFF).
    Outcome SaveAsOriginalFormat(std::string& out);

  private:
    enum ClearFlags { kDerived = 1, kAttributes = 2, kImage = 4, kFrameList = 8, kAll = -1 };

    bool TakeToken(const std::shared_ptr<cGDIpToken>& token);
    void ClearWithFlags(int& flags);
    bool RefreshCurrentFrame(int index, int flags);
    bool LoadIconEntry(int index, int flags);
    void BuildImageAttributes();
    void StoreImage(const QImage& image, int flags, int type, PixelFormat format);
    QImage Unmirrored() const;
    // The image a save encodes, or a null image when there is none.
    QImage ImageToSave(bool applyImageAttributes);
    Outcome SaveAs(std::string& out, int format, bool applyImageAttributes);
    // 24 for a GIF frame without a transparent entry, 32 for other GIF frames, icons and cursors; 0
    // when the pixel format decides.
    int FrameBits();
    int TiffDepthOf(int colorDepth);

    std::shared_ptr<cGDIpToken> token_;
    std::array<QImage, 2> slot_;
    int current_ = 0;
    std::shared_ptr<MultiFrameImage> multi_;  // the decoded GIF or TIFF whose frames slot 0 shows
    std::string iconBytes_;                   // an icon or cursor file's bytes
    std::unique_ptr<cGDIpMultiImage> frames_;
    std::unique_ptr<ImageAttributes> attributes_;
    float transparency_ = 0, lightness_ = 0, rotation_ = 0;
    uint32_t transparentColor_ = 0;
    int grayScale_ = 0;
    int mirrorFlip_ = 0;
    int imageType_ = TypeNone;
    PixelFormat colorFormat_ = PixelFormat::Undefined;

    struct Lock {
        bool Held = false;
        int Mode = 0;
        QRect Rect;
        QImage Buffer;
    } lock_;
};
