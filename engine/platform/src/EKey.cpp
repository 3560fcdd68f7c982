#include "Orvana/Platform/EKey.h"

#include <array>
#include <string>

namespace Orvana::Platform {

std::string_view KeyName(EKey key) {
    static const std::array<std::string, 26> letters = [] {
        std::array<std::string, 26> names;
        for (int i = 0; i < 26; ++i)
            names[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        return names;
    }();
    static const std::array<std::string, 10> digits = [] {
        std::array<std::string, 10> names;
        for (int i = 0; i < 10; ++i)
            names[static_cast<size_t>(i)] = std::string(1, static_cast<char>('0' + i));
        return names;
    }();
    static const std::array<std::string, 12> functionKeys = [] {
        std::array<std::string, 12> names;
        for (int i = 0; i < 12; ++i)
            names[static_cast<size_t>(i)] = "F" + std::to_string(i + 1);
        return names;
    }();
    const int value = static_cast<int>(key);
    if (key >= EKey::A && key <= EKey::Z)
        return letters[static_cast<size_t>(value - static_cast<int>(EKey::A))];
    if (key >= EKey::Num0 && key <= EKey::Num9)
        return digits[static_cast<size_t>(value - static_cast<int>(EKey::Num0))];
    if (key >= EKey::F1 && key <= EKey::F12)
        return functionKeys[static_cast<size_t>(value - static_cast<int>(EKey::F1))];
    switch (key) {
    case EKey::Tab:
        return "Tab";
    case EKey::Return:
        return "Return";
    case EKey::KeypadEnter:
        return "KeypadEnter";
    case EKey::Escape:
        return "Escape";
    case EKey::Backspace:
        return "Backspace";
    case EKey::Delete:
        return "Delete";
    case EKey::Insert:
        return "Insert";
    case EKey::Space:
        return "Space";
    case EKey::Left:
        return "Left";
    case EKey::Right:
        return "Right";
    case EKey::Up:
        return "Up";
    case EKey::Down:
        return "Down";
    case EKey::Home:
        return "Home";
    case EKey::End:
        return "End";
    case EKey::PageUp:
        return "PageUp";
    case EKey::PageDown:
        return "PageDown";
    case EKey::LeftCtrl:
        return "LeftCtrl";
    case EKey::RightCtrl:
        return "RightCtrl";
    case EKey::LeftShift:
        return "LeftShift";
    case EKey::RightShift:
        return "RightShift";
    case EKey::LeftAlt:
        return "LeftAlt";
    case EKey::RightAlt:
        return "RightAlt";
    case EKey::LeftGui:
        return "LeftGui";
    case EKey::RightGui:
        return "RightGui";
    default:
        return "Unknown";
    }
}

} // namespace Orvana::Platform
