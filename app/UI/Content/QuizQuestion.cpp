/*
 * Shows a question and manages the answer views under it. AddAnswer takes a view from the pool,
 * places it, optionally shuffles, and begins it with a fresh record; Check combines the answers'
 * results. OnBegin ends leftover answers first, so a reused question starts without them.
 */
#include "UI/Content/QuizQuestion.h"

#include "FactorySystem/MarshallFactory.h"

#include <Orvana/Core/Serialization.h>

#include <random>

namespace Orvana::UI::Content {

namespace {
// One engine, seeded on first use and shared by all questions.
std::mt19937& Random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
} // namespace

void QuizQuestion::OnBegin() {
    DisableAll();
    // The question takes its content's size once it is built, then keeps it.
    if (fitter) {
        fitter->SetEnabled(true);
        // The method is named by a string here and again in its registration below, so a rename
        // must change both.
        Invoke("DisableFitter", 0.2f);
    }
    GetSceneObject()->GetTransform().SetLocalScale({1, 1, 1});
    if (QuestionText) {
        QuestionText->SetText(Properties()->Question);
        QuestionText->SetFontSize(Properties()->FontSize);
    }
}

void QuizQuestion::DisableFitter() {
    if (fitter) fitter->SetEnabled(false);
}

void QuizQuestion::AddAnswer(const std::string& answer, bool correct, bool random) {
    QuizAnswer* view = FactorySystem::MarshallFactory::GetPooledObject(Template.Get());
    if (!view) return;
    SceneObject* object = view->GetSceneObject();
    object->SetParent(GetSceneObject());
    object->SetAsLastSibling();
    // Each added answer shuffles the whole set again, so the order is final only after the last
    // one.
    if (random) RandomizeAnswers();
    auto record = std::make_shared<QuizAnswerProperties>();
    record->Answer = answer;
    record->Reference = this;
    record->Group = Group;
    record->Correct = correct;
    record->FontSize = Properties()->FontSize;
    Ref<QuizAnswer> alive(view);
    view->Begin(record);
    if (!answers) answers.emplace();
    if (alive) answers->push_back(alive);
}

void QuizQuestion::RandomizeAnswers() {
    SceneObject* self = GetSceneObject();
    int n = self->ChildCount();
    if (n >= 2) {
        // Index 0 is left out of the draw to leave the first child in place. With a question text
        // and three answers, n is 4: three times, a child from 1 to 3 is moved to the end.
        std::uniform_int_distribution<int> draw(1, n - 1);
        for (int i = 0; i < n - 1; ++i)
            self->Child(draw(Random()))->SetAsLastSibling();
    }
    // Whatever the draws did, the question text ends up above its answers.
    if (QuestionText) QuestionText->GetSceneObject()->SetAsFirstSibling();
}

bool QuizQuestion::Check() {
    bool all = true;
    if (answers)
        for (auto& a : *answers)
            if (a) all = a->Check() && all;
    return all;
}

void QuizQuestion::DisableAll() {
    if (!answers) answers.emplace();
    // Moved out before ending, so `answers` is empty while the views' own end code runs.
    auto ending = std::move(*answers);
    answers->clear();
    for (auto& a : ending)
        if (a) a->End();
}

const std::vector<Ref<QuizAnswer>>& QuizQuestion::Answers() const {
    // Gives callers a valid empty list to refer to before any answers exist.
    static const std::vector<Ref<QuizAnswer>> none;
    return answers ? *answers : none;
}

void RegisterQuizQuestionType() {
    TypeBuilder<QuizQuestion>("QuizQuestion")
        .Base<Component>()
        .Field("Template", &QuizQuestion::Template)
        .Field("QuestionText", &QuizQuestion::QuestionText)
        .Field("Group", &QuizQuestion::Group)
        .Field("fitter", &QuizQuestion::fitter)
        .Method("DisableFitter", &QuizQuestion::DisableFitter);
}

} // namespace Orvana::UI::Content
