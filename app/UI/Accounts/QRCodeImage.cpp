/*
 * Turns a text into a grid of modules with libqrencode and paints the grid into a texture for the
 * RawImage. SetText does the work and keeps the grid, from which IsDark answers both the painting
 * loop and outside callers.
 */
#include "UI/Accounts/QRCodeImage.h"
#include "UI/Menu/Menu.h"
#include "UI/Menu/MenuController.h"

#include <Orvana/Core/Log.h>
#include <Orvana/Core/SceneObject.h>
#include <Orvana/Core/Serialization.h>
#include <qrencode.h>

namespace Orvana::UI::Accounts {

static constexpr int QUIET_ZONE = 4;

bool QRCodeImage::SetText(const std::string& text) {
    // A text already drawn is kept; one that failed before is tried again, as _modules is then 0.
    if (text == _text && _modules > 0) return true;
    _text = text;
    _modules = 0;
    _dark.clear();
    // Version 0 lets the library pick the smallest size that fits; a null result means failure.
    QRcode* code = text.empty() ? nullptr : QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
    Render::Image image;
    if (code) {
        _modules = code->width;
        _dark.resize(static_cast<std::size_t>(_modules) * _modules);
        // Only the lowest bit of a library byte tells dark from light, so the other bits are
        // dropped.
        for (int i = 0; i < _modules * _modules; ++i)
            _dark[i] = (code->data[i] & 1) ? 1 : 0;
        QRcode_free(code);
        int scale = std::max(1, PixelsPerModule);
        // A 21-module code at 8 pixels per module gives (21 + 8) * 8 = 232 pixels a side, and
        // module (0, 0) starts at pixel 32.
        int side = (_modules + 2 * QUIET_ZONE) * scale;
        image = Render::Image::Filled(side, side, Render::Color{255, 255, 255, 255});
        for (int y = 0; y < _modules; ++y)
            for (int x = 0; x < _modules; ++x) {
                if (!IsDark(x, y)) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        image.Set((x + QUIET_ZONE) * scale + dx, (y + QUIET_ZONE) * scale + dy,
                                  Render::Color{0, 0, 0, 255});
            }
    } else if (!text.empty()) {
        Log::Error("The join code cannot be drawn as a QR code", this);
    }
    if (!_texture)
        _texture = std::make_unique<Texture2D>(std::move(image));
    else
        _texture->SetPixels(std::move(image));
    if (auto* raw = GetComponent<RawImage>()) raw->SetTexture(_modules > 0 ? _texture.get() : nullptr);
    return _modules > 0;
}

bool QRCodeImage::IsDark(int x, int y) const {
    // Positions outside the grid, the quiet zone among them, count as light.
    if (x < 0 || y < 0 || x >= _modules || y >= _modules) return false;
    return _dark[static_cast<std::size_t>(y) * _modules + x] != 0;
}

void RegisterQRCodeImageType() {
    TypeBuilder<QRCodeImage>("QRCodeImage")
        .Base<Component>()
        .Field("PixelsPerModule", &QRCodeImage::PixelsPerModule);
}

} // namespace Orvana::UI::Accounts
