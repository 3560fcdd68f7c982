#include "Data/Content/ContentComponent.h"

#include "Data/AssetReferenceSerde.h"

#include <Orvana/Core/Serialization.h>

namespace Orvana::Data::Content {

void RegisterContentComponentType() {
    RegisterEnum<EContentComponent>({{"TextContent", 0},
                                     {"ArtContent", 1},
                                     {"VideoContent", 2},
                                     {"MultiArtContent", 3},
                                     {"TitleContent", 4},
                                     {"QuizContent", 5},
                                     {"EquationContent", 6},
                                     {"DownloadFileContent", 7}});
    TypeBuilder<ContentComponent>("ContentComponent");
}

} // namespace Orvana::Data::Content
