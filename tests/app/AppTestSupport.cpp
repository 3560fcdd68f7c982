#include "AppTestSupport.h"

#include "AppTypes.h"
#include "Utils/AppFolders.h"

#include <Orvana/Core/Resources.h>
#include <Orvana/Core/TypeRegistry.h>
#include <Orvana/UI/UITypes.h>

#include <fstream>
#include <random>

namespace OrvanaAppTest {

void AppTest::SetUp() {
    Orvana::Runtime::Reset();
    Orvana::RegisterCoreTypes();
    // As the application does: the kit's widgets first, the shipped templates are made of them.
    Orvana::UI::RegisterUITypes();
    Orvana::App::RegisterAppTypes();
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path() / ("orvana-app-test-" + std::to_string(rd()));
    content = base / "content";
    scratch = base / "scratch";
    std::filesystem::create_directories(content / "Resources");
    std::filesystem::create_directories(content / "Scenes");
    std::filesystem::create_directories(scratch);
    Orvana::Resources::SetContentRoot(content);
    Utils::AppFolders::SetDataPath(scratch / "data");
    Utils::AppFolders::SetPersistentDataPath(scratch / "persistent");
    Utils::AppFolders::SetStreamingAssetsPath(scratch / "streaming");
}

void AppTest::TearDown() {
    Orvana::Runtime::Reset();
    Utils::AppFolders::Reset();
    std::error_code ec;
    std::filesystem::remove_all(content.parent_path(), ec);
}

void AppTest::WriteContent(const std::string& relative, const std::string& text) {
    auto path = content / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void AppTest::UseShippedContent() {
    Orvana::Resources::SetContentRoot(ORVANA_CONTENT_DIR);
}

} // namespace OrvanaAppTest
