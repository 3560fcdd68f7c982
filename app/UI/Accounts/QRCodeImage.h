#pragma once
// Draws a text as a QR code into the raw image on the same object: black modules on white with
// the standard four-module quiet zone, each module a square of whole pixels so that it stays
// sharp on a projector.
#include <Orvana/Core/Component.h>
#include <Orvana/UI/Graphics.h>

#include <memory>
#include <string>

namespace Orvana::UI::Accounts {

class QRCodeImage : public Component {
public:
    int PixelsPerModule = 8;

    // False (and an empty picture) when the text cannot be encoded.
    bool SetText(const std::string& text);
    const std::string& Text() const { return _text; }
    // Modules per side, quiet zone excluded; 0 before a text was set.
    int ModuleCount() const { return _modules; }
    // Whether the module at (x, y), counted from the top-left, is dark.
    bool IsDark(int x, int y) const;

private:
    std::string _text;
    int _modules = 0;
    std::string _dark; // _modules * _modules bytes, 1 for dark
    std::unique_ptr<Texture2D> _texture;
};

void RegisterQRCodeImageType();

} // namespace Orvana::UI::Accounts
