#pragma once
// A content item of a page (text, picture, quiz, ...). Items are plain objects stored in their
// page's Layout and owned by the page asset. GetObject turns an item into a started view taken
// from a pool; the caller places it and later ends it, which returns it to the pool.
#include "FactorySystem/IPooledObject.h"
#include "FactorySystem/IPooledObjectProperties.h"

#include <Orvana/Core/Reflected.h>

namespace Orvana::Data::Content {

class ContentComponent : public Orvana::Reflected {
public:
    // The kind of view that shows an item; selects the template in the content factory.
    enum class EContentComponent : int {
        TextContent = 0,
        ArtContent = 1,
        VideoContent = 2,
        MultiArtContent = 3,
        TitleContent = 4,
        QuizContent = 5,
        EquationContent = 6,
        DownloadFileContent = 7,
    };

    // The base of the records views are begun with. Reference is the item that made it.
    class ContentProperties : public FactorySystem::IPooledObjectProperties {
    public:
        ContentComponent* Reference = nullptr;
    };

    virtual EContentComponent ContentTemplate() const = 0;
    // A started view for the item, or null if its template is unusable (the factory logs why).
    virtual FactorySystem::IPooledObject* GetObject() = 0;
};

using EContentComponent = ContentComponent::EContentComponent;

void RegisterContentComponentType();

} // namespace Orvana::Data::Content
