#include "Serialization/SerializationTypes.h"

#include "Serialization/DataDeserializer.h"
#include "Serialization/DataSerializer.h"

namespace Orvana::App {

// One line per class, bases first.
void RegisterSerializationTypes() {
    Orvana::Serialization::RegisterDataSerializerType();
    Orvana::Serialization::RegisterDataDeserializerType();
}

} // namespace Orvana::App
