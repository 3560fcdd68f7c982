#pragma once
// Lays its shown children out from the top of this object in centred rows, as many to a row as
// its width holds (one row on a wide screen, a column on a narrow one), each child keeping its
// own size.
#include <Orvana/Core/Component.h>

namespace Utils {

class RowOrColumn : public Orvana::Component {
public:
    float Spacing = 20;

    // Places the children now; returns the number of rows.
    int Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

void RegisterRowOrColumnType();

} // namespace Utils
