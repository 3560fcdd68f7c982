// Values the models carry: dates, endpoints, and the typed remote configuration.

#include "FakeBackend.h"

#include <PlayFab/SharedModels.h>

#include <gtest/gtest.h>

namespace PlayFabTest {
namespace {

using namespace PlayFab;
using namespace std::chrono;

// Pins down how text from the service becomes values the client can use. Date parsing and base-URL
// choice are plain calls, while the remote configuration travels through a PlayFabClient whose
// requests a FakeBackend answers with canned JSON. An answer is registered before each fetch, and
// the fetched value is asserted to be present before it is read.
TEST(DateTimes, ReadTheProtocolsFormsAndRejectOthers) {
    // Input beside its normalised form, which has three fraction digits and a Z. Extra digits are
    // cut, so .1234567 gives .123. An offset is taken off: 01:30+02:00 on 1 March is 23:30 the day
    // before, 29 February in a leap year. No zone means UTC.
    const std::vector<std::pair<const char*, const char*>> valid = {
        {"2017-12-31T11:59:59Z", "2017-12-31T11:59:59.000Z"},
        {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.000Z"},
        {"9999-12-31T23:59:59.999Z", "9999-12-31T23:59:59.999Z"},
        {"2024-02-29T10:00:00.1234567Z", "2024-02-29T10:00:00.123Z"},
        {"2024-03-01T01:30:00+02:00", "2024-02-29T23:30:00.000Z"},
        {"2024-03-01T01:30:00", "2024-03-01T01:30:00.000Z"},
    };
    for (const auto& [text, normalised] : valid) {
        const auto time = ParseDateTime(text);
        ASSERT_TRUE(time) << text;
        EXPECT_EQ(FormatDateTime(*time), normalised);
    }
    for (const char* text :
         {"", "2017-12-31", "2023-02-29T00:00:00Z", "2017-13-01T00:00:00Z", "2017-12-31T24:00:00Z",
          "2017-12-31T11:59:59Zjunk", "yesterday", "2017-12-31T11:59:59."})
        EXPECT_FALSE(ParseDateTime(text)) << text;
}

TEST(Endpoints, ResolveToTheBaseUrlOfTheCalls) {
    PlayFabApiSettings settings;
    settings.TitleId = "AB12";
    EXPECT_EQ(settings.GetBaseUrl(), "https://AB12.playfabapi.com");
    // An explicit Endpoint wins over the TitleId still set above, and loses its trailing slash.
    settings.Endpoint = "https://school.example.org/";
    EXPECT_EQ(settings.GetBaseUrl(), "https://school.example.org");
    // EMBEDDED is a marker, not an address: the result is then EmbeddedUrl, and empty while that
    // is unset.
    settings.Endpoint = std::string(PlayFabApiSettings::EMBEDDED);
    EXPECT_EQ(settings.GetBaseUrl(), "");
    settings.EmbeddedUrl = "http://127.0.0.1:40123";
    EXPECT_EQ(settings.GetBaseUrl(), "http://127.0.0.1:40123");
}

TEST(RemoteConfig, FetchReadsEachValueByItsStatedType) {
    FakeBackend backend;
    // "huge" is a valid JSON number but above 2147483647, the largest 32-bit int.
    backend.AnswerData("/RemoteConfig/Fetch", json::parse(R"({"Status":"Success","Config":{
      "flag":{"Type":"bool","Value":true},
      "speed":{"Type":"float","Value":2.5},
      "count":{"Type":"int","Value":7},
      "huge":{"Type":"int","Value":9999999999},
      "title":{"Type":"string","Value":"Hello"},
      "liar":{"Type":"int","Value":"7"},
      "odd":{"Type":"colour","Value":"red"},
      "broken":"not an entry"}})"));
    PlayFabClient client(SettingsFor(backend));
    const auto fetched = Await<RemoteConfigModels::FetchConfigResult>(
        client, [&](auto ok, auto err) { client.FetchConfig({}, ok, err); });
    ASSERT_TRUE(fetched.Value);
    // Nobody has signed in on this client, so the fetch must work without a session header.
    EXPECT_FALSE(backend.Seen().at(0).Has("X-Authorization"));
    const auto& r = *fetched.Value;
    EXPECT_EQ(r.Status, RemoteConfigModels::ConfigRequestStatus::Success);
    const auto& config = r.Config;
    EXPECT_TRUE(config.GetBool("flag", false));
    EXPECT_FLOAT_EQ(config.GetFloat("speed", 0), 2.5f);
    EXPECT_EQ(config.GetInt("count", 0), 7);
    EXPECT_FLOAT_EQ(config.GetFloat("count", 0), 7.0f); // an int also reads as a float
    EXPECT_EQ(config.GetString("title", ""), "Hello");
    // Wrong type asked, value not of its stated type, out of range, unknown type, missing key.
    EXPECT_EQ(config.GetInt("speed", -1), -1);
    EXPECT_EQ(config.GetString("count", "fb"), "fb");
    EXPECT_EQ(config.GetInt("huge", -1), -1);
    EXPECT_EQ(config.GetInt("liar", -1), -1);
    EXPECT_EQ(config.GetString("odd", "fb"), "fb");
    EXPECT_EQ(config.GetBool("missing", true), true);
    // HasKey reports presence, not readability: "liar" exists although GetInt falls back.
    EXPECT_TRUE(config.HasKey("liar"));
    EXPECT_TRUE(config.HasKey("broken"));
    EXPECT_FALSE(config.HasKey("missing"));

    // A "Failed" status still arrives as a result, and the absent Config reads as an empty one.
    backend.AnswerData("/RemoteConfig/Fetch", json::parse(R"({"Status":"Failed"})"));
    const auto failed = Await<RemoteConfigModels::FetchConfigResult>(
        client, [&](auto ok, auto err) { client.FetchConfig({}, ok, err); });
    ASSERT_TRUE(failed.Value);
    EXPECT_EQ(failed.Value->Status, RemoteConfigModels::ConfigRequestStatus::Failed);
    EXPECT_EQ(failed.Value->Config.Size(), 0u);
}

} // namespace
} // namespace PlayFabTest
