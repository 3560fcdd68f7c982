#include "TestSupport.h"

#include "Orvana/Core/Resources.h"
#include "Orvana/Core/Serialization.h"

#include <fstream>

#include <unistd.h>

namespace OrvanaTest {

std::vector<std::string> g_calls;

void RegisterTestTypes() {
    Orvana::RegisterCoreTypes();
    Orvana::TypeBuilder<Recorder>("Recorder")
        .Base<Orvana::Component>()
        .Field("Value", &Recorder::Value)
        .Field("Label", &Recorder::Label)
        .Field("Other", &Recorder::Other)
        .Field("Target", &Recorder::Target)
        .Field("Peers", &Recorder::Peers)
        .Field("Changed", &Recorder::Changed)
        .Method("Ping", &Recorder::Ping)
        .Method("SetValue", &Recorder::SetValue);
}

void RuntimeTest::SetUp() {
    Orvana::Runtime::Reset();
    RegisterTestTypes();
    g_calls.clear();
    content = std::filesystem::temp_directory_path() /
              ("orvana-core-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content / "Resources");
    std::filesystem::create_directories(content / "Scenes");
    Orvana::Resources::SetContentRoot(content);
}

void RuntimeTest::TearDown() {
    Orvana::Runtime::Reset();
    std::filesystem::remove_all(content);
}

void RuntimeTest::WriteFile(const std::string& relative, const std::string& text) {
    auto p = content / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

} // namespace OrvanaTest
