#include "Data/Content/QuizContent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterQuizContentType() {
    TypeBuilder<QuizContent>("QuizContent")
        .Base<ContentComponent>()
        .Field("Content", &QuizContent::Content)
        .Field("Answer", &QuizContent::Answer)
        .Field("FontSize", &QuizContent::FontSize)
        .Field("RandomOrder", &QuizContent::RandomOrder);
}

} // namespace Orvana::Data::Content
