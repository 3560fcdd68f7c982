/*
 * Builds a quiz by reading one translated text line by line. RefreshView ends the old questions,
 * then takes a pooled question for each "#" line and hands the "+" and "-" lines after it to that
 * question. Check asks the questions for their results and turns them into one verdict with its
 * colour. Both work on the list of live questions, which DisableAll empties.
 */
#include "UI/Content/QuizContentView.h"

#include "FactorySystem/MarshallFactory.h"
#include "Utils/GoodBadColors.h"

#include <Orvana/Core/Serialization.h>
#include <Orvana/Localization/LocalizationManager.h>

#include <string_view>

namespace Orvana::UI::Content {

namespace {
// Returns a view into the caller's text, so that text must outlive the result; blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}
} // namespace

void QuizContentView::RefreshView() {
    DisableAll();
    // The answer button stays hidden until Check finds everything right.
    if (AnswerButton) AnswerButton->SetActive(false);
    const auto& record = Properties();
    if (AnswerTooltip) AnswerTooltip->SetTerm(record->AnswerTerm);
    const float size = BaseTextSize() * record->FontSize;
    // The verdict reads at the quiz's own size (the bare factor would make it a speck).
    if (ResponseText) ResponseText->SetFontSize(size);

    std::string text;
    // Without a translation the view stays empty, as the old questions have already ended.
    if (!Localization::LocalizationManager::Shared().TryGetTranslation(record->TextTerm, text)) return;

    QuizQuestion* current = nullptr;
    std::string_view rest(text);
    while (true) {
        size_t end = rest.find('\n');
        // On the last line `end` is npos, and substr then takes all that remains.
        std::string_view line = rest.substr(0, end);
        if (!line.empty()) {
            char kind = line.front();
            // The first character says what the line is; all its repeats go, the rest is trimmed.
            size_t marks = line.find_first_not_of(kind);
            // "## What is 2+2? " becomes "What is 2+2?": only the leading run of marks goes, later
            // ones stay. A line of nothing but marks gives an empty body.
            std::string body(Trim(marks == std::string_view::npos ? std::string_view() : line.substr(marks)));
            if (kind == '#') {
                QuizQuestion* question = FactorySystem::MarshallFactory::GetPooledObject(Template.Get());
                if (question) {
                    SceneObject* object = question->GetSceneObject();
                    object->SetParent(GetSceneObject());
                    // Below the last question, above the bottom block.
                    if (Bottom)
                        object->SetSiblingIndex(Bottom->SiblingIndex());
                    else
                        object->SetAsLastSibling();
                    auto q = std::make_shared<QuizQuestionProperties>();
                    q->Question = body;
                    q->Reference = this;
                    q->FontSize = size;
                    // Begin runs the question's own setup, so the reference is tested afterwards
                    // and only a question that still exists is kept.
                    Ref<QuizQuestion> alive(question);
                    question->Begin(q);
                    if (alive) {
                        _questions.push_back(alive);
                        current = question;
                    }
                }
            } else if ((kind == '+' || kind == '-') && current) {
                current->AddAnswer(body, kind == '+', record->RandomOrder);
            }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
}

void QuizContentView::Check() {
    bool all = true;
    for (auto& q : _questions)
        if (q) all = q->Check() && all;
    auto [good, bad] = ::Utils::GetGoodBadColors();
    if (all) {
        if (ResponseLoc) ResponseLoc->SetTerm(CorrectTerm);
        if (ResponseText) ResponseText->SetColor(good);
        // The explanation is offered only after a fully right result, and only when the record has
        // a term for it.
        if (AnswerButton) AnswerButton->SetActive(Properties() && !Properties()->AnswerTerm.empty());
    } else {
        if (ResponseLoc) ResponseLoc->SetTerm(WrongTerm);
        if (ResponseText) ResponseText->SetColor(bad);
        if (AnswerButton) AnswerButton->SetActive(false);
    }
}

void QuizContentView::DisableAll() {
    // The list is moved out first, so it is already empty while the questions end.
    auto ending = std::move(_questions);
    _questions.clear();
    for (auto& q : ending)
        if (q) q->End();
    // A fully transparent colour hides the old verdict; the next Check gives it a visible one.
    if (ResponseText) ResponseText->SetColor({0, 0, 0, 0});
}

void RegisterQuizContentViewType() {
    TypeBuilder<QuizContentView>("QuizContentView")
        .Base<Component>()
        .Field("Template", &QuizContentView::Template)
        .Field("Bottom", &QuizContentView::Bottom)
        .Field("WrongTerm", &QuizContentView::WrongTerm)
        .Field("CorrectTerm", &QuizContentView::CorrectTerm)
        .Field("ResponseLoc", &QuizContentView::ResponseLoc)
        .Field("ResponseText", &QuizContentView::ResponseText)
        .Field("AnswerButton", &QuizContentView::AnswerButton)
        .Field("AnswerTooltip", &QuizContentView::AnswerTooltip)
        .Method("Check", &QuizContentView::Check);
}

} // namespace Orvana::UI::Content
