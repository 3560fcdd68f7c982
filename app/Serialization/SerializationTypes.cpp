#include "AppTypes.h"

#include "Serialization/DataDeserializer.h"
#include "Serialization/DataSerializer.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::App {

void RegisterSerializationTypes() {
    TypeBuilder<Orvana::Serialization::DataSerializer>("DataSerializer");
    TypeBuilder<Orvana::Serialization::DataDeserializer>("DataDeserializer");
}

} // namespace Orvana::App
