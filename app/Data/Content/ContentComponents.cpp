#include "Data/Content/ArtContent.h"
#include "Data/Content/ContentComponent.h"
#include "Data/Content/ContentViewSource.h"
#include "Data/Content/CustomContent.h"
#include "Data/Content/DownloadFileContent.h"
#include "Data/Content/EquationContent.h"
#include "Data/Content/MultiArtContent.h"
#include "Data/Content/QuizContent.h"
#include "Data/Content/TextContent.h"
#include "Data/Content/TitleContent.h"
#include "Data/Content/VideoContent.h"
#include "FactorySystem/MarshallFactory.h"

#include <Orvana/Core/Component.h>

namespace Orvana::Data::Content {

namespace {
ContentViewSource viewSource = nullptr;

// Begin may run handlers that destroy the view; a view that is gone is not handed out.
FactorySystem::IPooledObject* Started(FactorySystem::IPooledObject* view,
                                      std::shared_ptr<FactorySystem::IPooledObjectProperties> record) {
    Ref<Component> alive(view->behaviour());
    view->Begin(std::move(record));
    return alive ? view : nullptr;
}
} // namespace

void SetContentViewSource(ContentViewSource source) {
    viewSource = source;
}

FactorySystem::IPooledObject* GetContentView(EContentComponent kind) {
    return viewSource ? viewSource(kind) : nullptr;
}

std::shared_ptr<TextContent::TextContentProperties> TextContent::GetProperties() {
    auto p = std::make_shared<TextContentProperties>();
    p->Reference = this;
    p->FontSize = FontSize;
    p->TextTerm = Content;
    p->HasTooltip = false;
    return p;
}
FactorySystem::IPooledObject* TextContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    return Started(view, GetProperties());
}

std::shared_ptr<TextContent::TextContentProperties> TitleContent::GetProperties() {
    auto p = TextContent::GetProperties();
    p->HasTooltip = HasTooltip;
    p->TooltipContent = TooltipContent;
    return p;
}

FactorySystem::IPooledObject* ArtContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    auto p = std::make_shared<ArtContentProperties>();
    p->Reference = this;
    p->Image = ImageReference;
    p->Text = Text;
    return Started(view, std::move(p));
}

FactorySystem::IPooledObject* VideoContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    auto p = std::make_shared<VideoContentProperties>();
    p->Reference = this;
    p->Clip = Clip;
    return Started(view, std::move(p));
}

FactorySystem::IPooledObject* MultiArtContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    auto p = std::make_shared<MultiArtContentProperties>();
    p->Reference = this;
    p->Images.reserve(References.size());
    for (auto& r : References)
        p->Images.emplace_back(r.Art, r.TextTerm);
    p->Text = Text;
    return Started(view, std::move(p));
}

FactorySystem::IPooledObject* QuizContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    auto p = std::make_shared<QuizContentProperties>();
    p->Reference = this;
    p->TextTerm = Content;
    p->AnswerTerm = Answer;
    p->FontSize = FontSize;
    p->RandomOrder = RandomOrder;
    return Started(view, std::move(p));
}

FactorySystem::IPooledObject* EquationContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    auto p = std::make_shared<EquationContentProperties>();
    p->Reference = this;
    p->FontSize = FontSize;
    p->TextTerm = Content;
    return Started(view, std::move(p));
}

std::shared_ptr<DownloadFileContent::DownloadFileContentProperties> DownloadFileContent::GetProperties() {
    auto p = std::make_shared<DownloadFileContentProperties>();
    p->Reference = this;
    p->TextTerm = Text;
    p->UrlTerm = Url;
    p->FontSize = FontSize;
    return p;
}
FactorySystem::IPooledObject* DownloadFileContent::GetObject() {
    FactorySystem::IPooledObject* view = GetContentView(ContentTemplate());
    if (!view) return nullptr;
    return Started(view, GetProperties());
}

FactorySystem::IPooledObject* CustomContent::GetObject() {
    FactorySystem::IPooledObject* view = FactorySystem::MarshallFactory::GetPooledObject(Template);
    if (!view) return nullptr;
    return Started(view, std::make_shared<EmptyProperties>());
}

} // namespace Orvana::Data::Content
