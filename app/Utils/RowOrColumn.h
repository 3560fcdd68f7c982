#pragma once
// Lays its shown children out along the top of this object: in a centred row while the row fits
// its width, in a column otherwise (portrait phones), each child keeping its own size.
#include <Orvana/Core/Component.h>

namespace Utils {

class RowOrColumn : public Orvana::Component {
public:
    float Spacing = 30;

    // Places the children now; true when they form a row.
    bool Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

void RegisterRowOrColumnType();

} // namespace Utils
