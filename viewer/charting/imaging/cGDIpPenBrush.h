// A set of pens and brushes that the set creates, remembers under their handles and deletes: solid,
// hatch, texture and linear-gradient brushes, and pens of a width in pixels with a dash style and
// caps. The renderer draws with them through `Pen` and `Brush`. Every create and get member needs an
// attached live token and gives 0 or false without one; a texture brush keeps the image copy it was
// made from for as long as the brush lives.
//
// Colours are ARGB (alpha in the top byte) or RGB as the settings store them (red in the low byte).
#pragma once

#include <QBrush>
#include <QColor>
#include <QPen>
#include <cstdint>
#include <map>
#include <memory>

#include "cGDIpToken.h"

class cGDIpImage;

// A brush as the set keeps it.
struct GpBrush {
    enum Type { Solid = 0, Hatch = 1, Texture = 2, PathGradient = 3, LinearGradient = 4 };
    Type Kind = Solid;
    QBrush Brush;
    uint32_t ForeARGB = 0, BackARGB = 0;  // solid and hatch colours; gradient start and end
    int HatchStyle = 0;
    int WrapMode = 0;                   // 0 tile, 1 flip x, 2 flip y, 3 flip both, 4 clamp
    std::shared_ptr<cGDIpImage> Image;  // the texture's image
};

// A pen as the set keeps it.
struct GpPen {
    QPen Pen;
    uint32_t ARGB = 0;
    float Width = 1;
    int DashStyle = 0, DashCap = 0, StartCap = 0, EndCap = 0;
};

class cGDIpPenBrush : public cGDIpTokenUser {
  public:
    cGDIpPenBrush() = default;
    ~cGDIpPenBrush();
    cGDIpPenBrush(const cGDIpPenBrush&) = delete;
    cGDIpPenBrush& operator=(const cGDIpPenBrush&) = delete;

    void AttachTokenClass(const std::shared_ptr<cGDIpToken>& token);

    static uint32_t ARGBtoRGB(uint32_t argb, int& opacity);
    static uint32_t RGBtoARGB(uint32_t rgb, int opacity);
    void Clear() override;

    int CreateBrushFromImage(cGDIpImage& image, bool withImageAttributes, int wrapMode);
    int CreateGradientBrushRect(float left, float top, float width, float height, uint32_t startARGB,
                                uint32_t endARGB, int gradient, int wrapMode);
    int CreateGradientBrushRectAngled(float left, float top, float width, float height, uint32_t startARGB,
                                      uint32_t endARGB, float angle, bool angleIsScalable, int wrapMode);
    int CreateGradientLineBrush(float x1, float y1, float x2, float y2, uint32_t startARGB, uint32_t endARGB,
                                int wrapMode);
    int CreateHatchBrush(int style, uint32_t foreARGB, uint32_t backARGB);
    int CreatePen(uint32_t argb, float width, int penStyle, int dashCapStyle);
    int CreateSolidBrush(uint32_t argb);
    bool DestroyBrush(int handle);
    bool DestroyPen(int handle);

    int GetBrushType(int handle) const;
    bool GetGradientLineBrushColors(int handle, uint32_t& startARGB, uint32_t& endARGB) const;
    bool GetGradientLineBrushWrapMode(int handle, int& wrapMode) const;
    bool GetHatchBrushColors(int handle, uint32_t& foreARGB, uint32_t& backARGB) const;
    int GetHatchStyle(int handle) const;
    bool GetPenProps(int handle, uint32_t& argb, float& width, int& penStyle, int& dashCap, int& endCap,
                     int& startCap) const;
    uint32_t GetSolidBrushColorARGB(int handle) const;

    bool SetGradientColors(int handle, uint32_t startARGB, uint32_t endARGB);
    bool SetGradientWrapMode(int handle, int wrapMode);
    bool SetPenColor(int handle, uint32_t argb);
    bool SetPenWidth(int handle, float width);
    bool SetPenEndCaps(int handle, int whichEnd, int capStyle);

    // The classic system colours by the low byte of the value (0 to 30), as RGB or ARGB.
    static uint32_t SystemColorToRGB(uint32_t sysColorValue);
    static uint32_t SystemColorToARGB(uint32_t sysColorValue, int opacity);

    // What the renderer draws with; null for an unknown handle.
    const GpPen* Pen(int handle) const;
    const GpBrush* Brush(int handle) const;
    int Count() const { return static_cast<int>(pens_.size() + brushes_.size()); }

  private:
    bool Live() const { return IsLive(token_); }
    int Record(GpBrush brush);
    GpBrush* FindBrush(int handle);
    GpPen* FindPen(int handle);

    std::shared_ptr<cGDIpToken> token_;
    int next_ = 0;
    std::map<int, GpPen> pens_;
    std::map<int, GpBrush> brushes_;
};
