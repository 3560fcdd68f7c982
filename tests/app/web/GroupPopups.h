#pragma once
// The group area's editing screen with its delete and leave popups, a waiting screen and the
// group list, under one controller, on a canvas (for toasts). Kept apart from the server support
// for the same reason as AccountForm.h; the screens stay inside.
#include "Systems/Web/EntityKeyWrapper.h"

#include <memory>
#include <string>

namespace Orvana {
class Scene;
}
namespace OrvanaWebTest {

struct GroupPopups {
    struct Parts;
    std::shared_ptr<Parts> parts;

    static GroupPopups Build(Orvana::Scene& scene);
    // The list, then the editing screen over it.
    void OpenEditing();
    void ConfirmDelete(const Orvana::Systems::Web::EntityKeyWrapper& group);
    void ConfirmLeave(const Orvana::Systems::Web::EntityKeyWrapper& group);
    // The object name of the screen showing: "GroupList", "GroupEdit", "DeleteGroup",
    // "LeaveGroup" or "Working".
    std::string Current() const;
    std::size_t HistorySize() const;
    // The toast showing, or "".
    static std::string ToastText();
};

} // namespace OrvanaWebTest
