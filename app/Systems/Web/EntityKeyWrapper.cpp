#include "Systems/Web/EntityKeyWrapper.h"

namespace Orvana::Systems::Web {

const std::string& EntityKeyWrapper::IDText() const {
    static const std::string none;
    return ID ? *ID : none;
}

} // namespace Orvana::Systems::Web
